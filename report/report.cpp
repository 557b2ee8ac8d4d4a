#include "report/report.h"

#include "model/errors.h"

namespace korvel {

void Report::display(std::string_view line) {
    const std::size_t add = line.size() + 2;
    if (size_ + add > maxBytes_) {
        throw ReportTooLargeError("计算书超过 " + std::to_string(maxBytes_ >> 20) +
                                  " MB 的上限（第 " + std::to_string(lines_ + 1) + " 行）");
    }
    if (chunks_.empty() || chunks_.back().size() + add > chunks_.back().capacity()) {
        chunks_.emplace_back();
        chunks_.back().reserve(add > kChunkBytes ? add : kChunkBytes);
    }
    std::string& chunk = chunks_.back();
    chunk.append(line);
    chunk.append("\r\n", 2);
    size_ += add;
    ++lines_;
}

std::string Report::text() const {
    std::string all;
    all.reserve(size_);
    for (const std::string& c : chunks_) all += c;
    return all;
}

void Report::clear() {
    std::vector<std::string>().swap(chunks_);
    size_ = 0;
    lines_ = 0;
}

}  // namespace korvel
