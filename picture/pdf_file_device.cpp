#include "picture/pdf_file_device.h"

#include <QChar>
#include <QString>
#include <cstdio>
#include <string_view>

#include "model/errors.h"

namespace korvel {

namespace {

constexpr std::size_t kChunk = std::size_t{1} << 20;
constexpr std::string_view kCMapStart = "/CIDInit /ProcSet findresource begin";

bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The ideograph of a Kangxi radical or a radical supplement, by its
// compatibility decomposition; 0 for any other code point.
char16_t ideographOf(char16_t radical) {
    if (radical < 0x2E80 || radical > 0x2FDF) return 0;
    const QString mapped = QString(QChar(radical)).normalized(QString::NormalizationForm_KC);
    if (mapped.size() != 1 || mapped.at(0).unicode() == radical) return 0;
    return mapped.at(0).unicode();
}

}  // namespace

// Each line of a range section reads "<first> <last> <code>" or
// "<first> <last> [<code> <code> ...]": glyph numbers first, then code points.
void mendRadicals(std::string& cmap) {
    std::size_t at = cmap.find("beginbfrange");
    const std::size_t end = cmap.find("endbfrange");
    if (at == std::string::npos || end == std::string::npos) return;
    int token = 0;
    for (; at + 5 < end; ++at) {
        if (cmap[at] == '\n') token = 0;
        if (cmap[at] != '<' || cmap[at + 5] != '>') continue;
        if (!isHex(cmap[at + 1]) || !isHex(cmap[at + 2]) || !isHex(cmap[at + 3]) ||
            !isHex(cmap[at + 4]))
            continue;
        if (token++ < 2) continue;
        const auto code = static_cast<char16_t>(std::stoul(cmap.substr(at + 1, 4), nullptr, 16));
        if (const char16_t ideograph = ideographOf(code)) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(ideograph));
            cmap.replace(at + 1, 4, hex);
        }
        at += 5;
    }
}

PdfFileDevice::PdfFileDevice(const std::string& path) : file_(path) { open(QIODevice::WriteOnly); }

// The writer hands over each text map in one piece.
qint64 PdfFileDevice::writeData(const char* data, qint64 length) {
    if (error_) return -1;
    const std::string_view bytes(data, static_cast<std::size_t>(length));
    if (bytes.substr(0, kCMapStart.size()) == kCMapStart) {
        std::string cmap(bytes);
        mendRadicals(cmap);
        buffer_ += cmap;
    } else {
        buffer_ += bytes;
    }
    if (buffer_.size() >= kChunk) flushBuffer();
    return error_ ? -1 : length;
}

void PdfFileDevice::flushBuffer() {
    if (error_ || buffer_.empty()) return;
    try {
        file_.write(buffer_);
    } catch (const FileError& e) {
        error_ = e.what();
    }
    buffer_.clear();
}

void PdfFileDevice::commit() {
    flushBuffer();
    if (error_) throw FileError(*error_);
    file_.commit();
}

}  // namespace korvel
