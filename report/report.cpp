/*
 * Holds the report as chunks of whole lines: display checks the byte cap through
 * requireReportRoom, then appends the line and "\r\n" to the last chunk or a new one; text joins
 * the chunks, and takeChunks moves them out and resets through clear.
 */
#include "report/report.h"

#include "model/errors.h"

namespace korvel {

namespace {
constexpr std::size_t kMiB = std::size_t{1} << 20;
}  // namespace

void requireReportRoom(std::size_t size, std::size_t add, std::size_t lines, std::size_t maxBytes) {
    if (size + add <= maxBytes) return;
    // The cap in whole megabytes when it is one, else in bytes.
    const bool megabytes = maxBytes >= kMiB && maxBytes % kMiB == 0;
    const std::string cap =
        megabytes ? std::to_string(maxBytes / kMiB) + " MB " : std::to_string(maxBytes) + " 字节";
    throw ReportTooLargeError("计算书超过 " + cap + "的上限（第 " + std::to_string(lines + 1) +
                              " 行）");
}

void Report::display(std::string_view line) {
    const std::size_t add = line.size() + 2;
    requireReportRoom(size_, add, lines_, maxBytes_);
    // A new chunk opens once the line would pass the last chunk's reserved capacity, so a chunk
    // never reallocates and always ends with a whole line.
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
    // Swapping with an empty vector gives the chunks' memory back, which chunks_.clear() would
    // keep.
    std::vector<std::string>().swap(chunks_);
    size_ = 0;
    lines_ = 0;
}

std::vector<std::string> Report::takeChunks() {
    std::vector<std::string> out = std::move(chunks_);
    clear();
    return out;
}

}  // namespace korvel
