#include "ui/pane_text.h"

#include <sys/mman.h>

#include <QStringDecoder>
#include <cstdint>
#include <cstring>

#include "report/report.h"

namespace korvel {

namespace {

// Whether the 8 bytes at `p` are ASCII without a CR (copied as they are).
bool plainAscii8(const char* p) {
    std::uint64_t w = 0;
    std::memcpy(&w, p, sizeof w);
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
    const std::uint64_t cr = w ^ (kOnes * '\r');  // a zero byte where a CR was
    return (w & kHigh) == 0 && ((cr - kOnes) & ~cr & kHigh) == 0;
}

// A text of tens of megabytes is written once from end to end: backed by
// the system's large pages (where it offers them on request), it is faulted
// in by the two megabytes rather than by the four kilobytes.
void backWithLargePages(void* data, std::size_t bytes) {
    constexpr std::uintptr_t kLarge = std::uintptr_t{2} << 20;
    if (bytes < 4 * kLarge) return;
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + kLarge - 1) & ~(kLarge - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(kLarge - 1);
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace

// The report is nearly all ASCII, copied unit by unit; the runs of other
// bytes go to the decoder
// (a run holds whole characters, since no byte of a multi-byte one is ASCII).
QChar* appendPaneText(QChar* out, std::string_view bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p < end) {
        if (end - p >= 8 && plainAscii8(p)) {
            for (int i = 0; i < 8; ++i) out[i] = QLatin1Char(p[i]);
            out += 8;
            p += 8;
            continue;
        }
        const auto byte = static_cast<unsigned char>(*p);
        if (byte < 0x80) {
            if (byte != '\r' || p + 1 == end || p[1] != '\n') *out++ = QLatin1Char(*p);
            ++p;
            continue;
        }
        const char* const run = p;
        while (p < end && static_cast<unsigned char>(*p) >= 0x80) ++p;
        out = decoder.appendToBuffer(out, QByteArrayView(run, p - run));
    }
    return out;
}

QString paneText(const std::string& text) {
    QString pane(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    pane.truncate(appendPaneText(pane.data(), text) - pane.constData());
    return pane;
}

namespace {

// Straight into the text the pane takes, chunk by chunk (each chunk ends
// with a whole line, so no line end is split).
template <class Chunks>
QString joinedPaneText(const Chunks& chunks, std::size_t bytes) {
    QString pane(static_cast<qsizetype>(bytes), Qt::Uninitialized);
    backWithLargePages(pane.data(), static_cast<std::size_t>(pane.size()) * sizeof(QChar));
    QChar* out = pane.data();
    for (const std::string& chunk : chunks) out = appendPaneText(out, chunk);
    pane.truncate(out - pane.constData());
    return pane;
}

}  // namespace

QString paneText(const Report& report) { return joinedPaneText(report.chunks(), report.size()); }

QString paneText(const std::deque<std::string>& chunks, std::size_t bytes) {
    return joinedPaneText(chunks, bytes);
}

}  // namespace korvel
