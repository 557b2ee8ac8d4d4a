// The report held in memory: the sink of the window, which mirrors it into
// the panes Tsend and Tsend1 when a computation ends, and of the tests.
//
// The text is kept in chunks of whole lines, so a report of tens of
// megabytes grows without copying itself and is read out chunk by chunk.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "report/report_sink.h"

namespace korvel {

// Throws ReportTooLargeError when one more line of `add` bytes (its line
// end included) would take a report of `size` bytes and `lines` lines
// beyond `maxBytes`.
void requireReportRoom(std::size_t size, std::size_t add, std::size_t lines, std::size_t maxBytes);

class Report : public ReportSink {
  public:
    // A report larger than this fails the computation (ReportTooLargeError)
    // instead of exhausting memory: 256 MiB of text, over a million lines.
    static constexpr std::size_t kMaxBytes = std::size_t{256} << 20;
    // Size of one chunk; a longer line gets a chunk of its own.
    static constexpr std::size_t kChunkBytes = std::size_t{1} << 20;

    explicit Report(std::size_t maxBytes = kMaxBytes) : maxBytes_(maxBytes) {}

    // Appends one line and the line end "\r\n".
    void display(std::string_view line) override;
    // Empties the buffer and gives its memory back.
    void discard() override { clear(); }

    // The whole text, every line ended by "\r\n".
    std::string text() const;
    // The same text in pieces that each end with a whole line.
    const std::vector<std::string>& chunks() const { return chunks_; }
    // The pieces, moved out: the report is empty afterwards.
    std::vector<std::string> takeChunks();

    std::size_t size() const { return size_; }
    std::size_t lineCount() const override { return lines_; }
    void clear();

  private:
    std::size_t maxBytes_;
    std::vector<std::string> chunks_;
    std::size_t size_ = 0;
    std::size_t lines_ = 0;
};

}  // namespace korvel
