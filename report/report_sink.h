// Where the report's lines go as the analysis writes them: the window's
// buffer (Report), a GBK file or standard output. `display` appends one
// line; the sink adds the line end of its destination.
#pragma once

#include <cstddef>
#include <string_view>

namespace korvel {

class ReportSink {
  public:
    virtual ~ReportSink() = default;

    // Appends one line; the sink ends it ("\r\n" in the report's own form).
    virtual void display(std::string_view line) = 0;
    // The error path of a computation: everything written so far is dropped.
    virtual void discard() = 0;
    // Lines written since the last discard.
    virtual std::size_t lineCount() const = 0;
    bool empty() const { return lineCount() == 0; }
};

}  // namespace korvel
