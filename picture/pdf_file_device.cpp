/*
 * Passes the bytes a PDF writer produces into an atomic file, buffering them and writing each time
 * a megabyte has gathered. On the way, any write that begins like a text map is run through
 * mendRadicals, which swaps CJK radicals for the ideographs that share their glyph while keeping
 * the length. A failure is kept rather than thrown, so every later write returns -1 and commit
 * throws it before the file is renamed over its target.
 */
#include "picture/pdf_file_device.h"

#include <QChar>
#include <QFont>
#include <QList>
#include <QRawFont>
#include <QString>
#include <cstdio>
#include <string_view>
#include <unordered_map>

#include "model/errors.h"

namespace korvel {

namespace {

// Buffered bytes go to the file once they reach 1 MiB (2^20).
constexpr std::size_t kChunk = std::size_t{1} << 20;
constexpr std::string_view kCMapStart = "/CIDInit /ProcSet findresource begin";

bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The ideograph that each CJK radical (U+2E80..U+2FDF) stands for: the
// unified ideograph that the CJK face draws with the same glyph. The
// simplified radicals (⻚ U+2EDA for 页) have no decomposition to find it by.
const std::unordered_map<char16_t, char16_t>& radicalIdeographs() {
    // Built once, on the first call. Each unified ideograph U+4E00..U+9FFF is first keyed by its
    // glyph; emplace keeps the first, so a glyph shared by several ideographs points to the
    // lowest. A radical then maps to the ideograph with its glyph, e.g. U+2F00 to U+4E00. Glyph 0
    // means no glyph and is skipped on both sides, so a radical the face cannot draw stays out of
    // the table.
    static const std::unordered_map<char16_t, char16_t> table = [] {
        QFont face(QStringLiteral("Noto Sans CJK SC"));
        face.setPixelSize(32);
        const QRawFont raw = QRawFont::fromFont(face);
        std::unordered_map<quint32, char16_t> ideographOfGlyph;
        QString ideographs;
        for (char16_t c = 0x4E00; c <= 0x9FFF; ++c) ideographs += QChar(c);
        const QList<quint32> glyphs = raw.glyphIndexesForString(ideographs);
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            if (glyphs[i] != 0) ideographOfGlyph.emplace(glyphs[i], ideographs.at(i).unicode());
        }
        std::unordered_map<char16_t, char16_t> out;
        for (char16_t r = 0x2E80; r <= 0x2FDF; ++r) {
            const QList<quint32> g = raw.glyphIndexesForString(QString(QChar(r)));
            if (g.size() != 1 || g.front() == 0) continue;
            const auto found = ideographOfGlyph.find(g.front());
            if (found != ideographOfGlyph.end()) out.emplace(r, found->second);
        }
        return out;
    }();
    return table;
}

char16_t ideographOf(char16_t radical) {
    // Code points outside the radical blocks return before the table is touched, so the face is
    // loaded only once a radical actually occurs.
    if (radical < 0x2E80 || radical > 0x2FDF) return 0;
    const auto found = radicalIdeographs().find(radical);
    return found == radicalIdeographs().end() ? 0 : found->second;
}

}  // namespace

// Each line of a range section reads "<first> <last> <code>" or
// "<first> <last> [<code> <code> ...]": glyph numbers first, then code points.
void mendRadicals(std::string& cmap) {
    std::size_t at = cmap.find("beginbfrange");
    const std::size_t end = cmap.find("endbfrange");
    if (at == std::string::npos || end == std::string::npos) return;
    int token = 0;
    // Stops five bytes short of endbfrange so that cmap[at + 5] stays in range. token counts the
    // four-digit numbers on the current line and restarts at each newline.
    for (; at + 5 < end; ++at) {
        if (cmap[at] == '\n') token = 0;
        if (cmap[at] != '<' || cmap[at + 5] != '>') continue;
        if (!isHex(cmap[at + 1]) || !isHex(cmap[at + 2]) || !isHex(cmap[at + 3]) ||
            !isHex(cmap[at + 4]))
            continue;
        // The first two numbers of a line are the glyph range; only the later ones, the code
        // points, are mended. E.g. in "<0012> <0012> <2F00>" only <2F00> becomes <4E00>.
        if (token++ < 2) continue;
        const auto code = static_cast<char16_t>(std::stoul(cmap.substr(at + 1, 4), nullptr, 16));
        if (const char16_t ideograph = ideographOf(code)) {
            char hex[5];
            // The ideograph is at most U+FFFF, so exactly four digits replace four and no later
            // offset moves.
            std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(ideograph));
            cmap.replace(at + 1, 4, hex);
        }
        // Together with the loop's ++at, this skips past the closing '>' of this token.
        at += 5;
    }
}

PdfFileDevice::PdfFileDevice(const std::string& path, OutputWait wait) : file_(path, wait) {
    // Opened write-only so that QIODevice::write accepts bytes; readData always refuses.
    open(QIODevice::WriteOnly);
}

// The writer hands over each text map in one piece.
qint64 PdfFileDevice::writeData(const char* data, qint64 length) {
    // After a failed flush every write fails, so the writer sees the error at once.
    if (error_) return -1;
    const std::string_view bytes(data, static_cast<std::size_t>(length));
    const std::size_t before = buffer_.size();
    // A text map is recognised only by its opening words at the very start of a write, which holds
    // because the writer hands each map over in one write.
    if (bytes.substr(0, kCMapStart.size()) == kCMapStart) {
        std::string cmap(bytes);
        mendRadicals(cmap);
        buffer_ += cmap;
    } else {
        buffer_ += bytes;
    }
    // Appending from `before` copies only the bytes this call added, after mending, which is
    // exactly what the file gets.
    if (copy_ != nullptr) copy_->append(buffer_, before);
    if (buffer_.size() >= kChunk) flushBuffer();
    // flushBuffer may have just failed, in which case this write is reported as failed too.
    return error_ ? -1 : length;
}

void PdfFileDevice::flushBuffer() {
    if (error_ || buffer_.empty()) return;
    try {
        file_.write(buffer_);
    } catch (const FileError& e) {
        // The error is kept and reported through writeData's return value and through commit; the
        // buffer is dropped either way.
        error_ = e.what();
    }
    buffer_.clear();
}

void PdfFileDevice::commit() {
    flushBuffer();
    // The kept error is thrown before file_.commit(), so a failed write never replaces the target.
    if (error_) throw FileError(*error_);
    file_.commit();
}

}  // namespace korvel
