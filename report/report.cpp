#include "report/report.h"

#include "model/errors.h"

namespace korvel {

void Report::display(std::string_view line) {
    if (text_.size() + line.size() + 2 > maxBytes_) {
        throw ReportTooLargeError("计算书超过 " + std::to_string(maxBytes_ >> 20) +
                                  " MB 的上限（第 " + std::to_string(lines_ + 1) + " 行）");
    }
    text_.append(line);
    text_.append("\r\n", 2);
    ++lines_;
}

void Report::clear() {
    std::string().swap(text_);
    lines_ = 0;
}

}  // namespace korvel
