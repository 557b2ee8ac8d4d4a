// The report for standard output: UTF-8 with LF line ends, held back until
// the computation has succeeded, so a failed one prints nothing of it.
// Up to kMemoryBytes (or the size given) stay in memory; a longer report goes on into an
// unnamed temporary file ($TMPDIR, else /tmp), so memory stays flat
// whatever its size. writeTo() then copies it out in large blocks.
// Where standard output is a regular file that the report only extends,
// streamInto() writes the blocks straight into it instead, and a report
// that is not committed is cut off again, so the file ends as it began.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "report/report_sink.h"

namespace korvel {

class ReportSpool : public ReportSink {
  public:
    static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
    static constexpr std::size_t kMemoryBytes = std::size_t{8} << 20;

    explicit ReportSpool(std::size_t memoryBytes = kMemoryBytes) : memoryBytes_(memoryBytes) {}
    ~ReportSpool() override;
    ReportSpool(const ReportSpool&) = delete;
    ReportSpool& operator=(const ReportSpool&) = delete;

    // Writes the report's blocks straight into `fd` as they are produced
    // when fd is a regular file positioned at its end, not opened for
    // appending (another writer's lines could follow ours) and not also
    // standard error (an error message must not land inside the report).
    // Returns whether it does; writeTo(fd) then commits what was written,
    // and discard() or destruction without it cuts the file back.
    bool streamInto(int fd);

    void display(std::string_view line) override;
    void discard() override;
    std::size_t lineCount() const override { return lines_; }

    // Copies the whole report to `fd`. Throws FileError when the temporary
    // file failed; returns false with errno set when writing to fd fails.
    bool writeTo(int fd);

  private:
    void endBlock();
    void spill(std::string_view bytes);
    void closeTemp();
    void cutBack();

    std::size_t memoryBytes_;
    std::vector<std::string> held_;  // whole blocks kept in memory
    std::string block_;              // the block being filled
    std::size_t heldBytes_ = 0;
    int temp_ = -1;              // the temporary file once the report outgrew memory
    int direct_ = -1;            // the destination written as the report goes
    long long directStart_ = 0;  // where the report began in it
    bool committed_ = false;     // whether writeTo() took what was written
    std::string tempFolder_;
    std::string error_;  // the first error of the temporary file
    std::size_t lines_ = 0;
};

}  // namespace korvel
