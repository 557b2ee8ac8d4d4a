// The report written into a file as the analysis produces it, as the
// program saves a report: GBK with CR LF, in blocks of about a megabyte,
// through an AtomicFile (io/atomic_file.h): into a temporary file
// beside the target that commit() renames over it, or held back for a
// device or a named pipe until commit() writes it in. A computation that
// fails (discard) leaves no file and the old one as it was, and gives a
// pipe's reader nothing. A file error is kept and thrown by commit(), so
// it never turns into a failed computation.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "io/atomic_file.h"
#include "io/gbk_encoder.h"
#include "report/report_sink.h"

namespace korvel {

class ReportFile : public ReportSink {
  public:
    static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

    explicit ReportFile(std::string path, OutputWait wait = OutputWait::Never);

    void display(std::string_view line) override;
    // Removes the temporary file; nothing more is written, commit() saves nothing.
    void discard() override;
    std::size_t lineCount() const override { return lines_; }

    // Writes the rest and saves the file (AtomicFile::commit); throws
    // FileError with the first error met on the way.
    void commit();

  private:
    void flush();

    std::string path_;
    std::unique_ptr<AtomicFile> file_;
    std::string error_;  // the first file error, reported by commit()
    bool discarded_ = false;
    GbkEncoder gbk_;
    std::string block_;
    std::size_t lines_ = 0;
};

}  // namespace korvel
