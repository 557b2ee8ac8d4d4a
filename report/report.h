// The report buffer that `display` writes into. The GUI mirrors it into the
// panes Tsend and Tsend1 when a computation ends; korvel-batch prints it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace korvel {

class Report {
public:
    // A report larger than this fails the computation (ReportTooLargeError)
    // instead of exhausting memory: 256 MiB of text, over a million lines.
    static constexpr std::size_t kMaxBytes = std::size_t{256} << 20;

    explicit Report(std::size_t maxBytes = kMaxBytes) : maxBytes_(maxBytes) {}

    // Appends one line and the line end "\r\n".
    void display(std::string_view line);

    const std::string& text() const { return text_; }
    std::size_t lineCount() const { return lines_; }
    bool empty() const { return text_.empty(); }
    void clear();

private:
    std::size_t maxBytes_;
    std::string text_;
    std::size_t lines_ = 0;
};

}  // namespace korvel
