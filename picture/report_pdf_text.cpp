#include "picture/report_pdf_text.h"

#include <libdeflate.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "model/errors.h"
#include "picture/pdf_face.h"
#include "picture/pdf_update.h"
#include "picture/sheet_report.h"
#include "picture/utf8_chars.h"

namespace korvel {

namespace {

// Compression: the quickest level, which on report text already takes a
// page's content to under a fifth.
constexpr int kDeflateLevel = 1;
constexpr std::string_view kFontResource = "/KR";
constexpr std::string_view kCMapName = "KORVEL-Report-H";
constexpr std::string_view kIdentity = "/Registry (Adobe) /Ordering (Identity) /Supplement 0";

// The font's codes: a printable ASCII character is its own one-byte code,
// anything else gets the next two-byte code from 0x8000 whose low byte
// needs no escape in a PDF string.
class FontCodes {
  public:
    struct Entry {
        std::uint16_t code;
        char32_t ch;
        std::uint32_t glyph;
        int columns;
    };

    explicit FontCodes(const ReportPages& report) : report_(report), codeOf_(0x10000, 0) {}

    // Appends the code of `ch` (of the basic plane) to `out`.
    void append(std::string& out, char32_t ch) {
        std::uint16_t& code = codeOf_[ch];
        if (code == 0) code = assign(ch);
        if (code < 0x80) {
            if (code == '(' || code == ')' || code == '\\') out += '\\';
            out += static_cast<char>(code);
        } else {
            out += static_cast<char>(code >> 8);
            out += static_cast<char>(code & 0xFF);
        }
    }
    const std::vector<Entry>& entries() const { return entries_; }

  private:
    static bool plain(unsigned byte) {
        return byte != '\n' && byte != '\r' && byte != '(' && byte != ')' && byte != '\\';
    }
    std::uint16_t assign(char32_t ch) {
        auto code = static_cast<std::uint16_t>(ch);
        if (ch < 0x20 || ch > 0x7E) {
            while (!plain(next_ & 0xFF)) ++next_;
            if (next_ > 0xFFFF) throw FileError("图文计算书的字符过多");
            code = static_cast<std::uint16_t>(next_++);
        }
        entries_.push_back({code, ch, report_.glyphOf(ch), report_.columnsOf(ch)});
        return code;
    }

    const ReportPages& report_;
    std::vector<std::uint16_t> codeOf_;  // 0: none yet
    std::vector<Entry> entries_;
    unsigned next_ = 0x8000;
};

void appendNumber(std::string& out, double value) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 3);
    out.append(buf, r.ptr);
    out += ' ';
}

// One page's lines: the font, the leading, the first baseline, then each
// line shown on the next (an empty one, or one drawn as text, skipped).
std::string pageContent(const ReportPages& report, int page, const ReportTextPage& where,
                        const PageMapping& m, FontCodes& codes) {
    const auto [begin, end] = report.linesOf(page);
    std::string out = "BT\n";
    out += kFontResource;
    out += ' ';
    appendNumber(out, report.pointSize());
    out += "Tf\n";
    appendNumber(out, report.lineHeight() * m.scale);
    out += "TL\n";
    appendNumber(out, m.scale * (where.x + m.left));
    appendNumber(out, m.height - m.scale * (where.y + report.ascent() + m.top));
    out += "Td\n";
    for (std::size_t i = begin; i < end; ++i) {
        std::string_view line = report.lineText(i);
        while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
        if (i > begin) out += "T*\n";
        if (line.empty() || report.drawnAsText(i)) continue;
        out += '(';
        for (std::size_t at = 0; at < line.size();) codes.append(out, nextChar(line, at));
        out += ")Tj\n";
    }
    out += "ET\n";
    return out;
}

class Deflater {
  public:
    Deflater() : compressor_(libdeflate_alloc_compressor(kDeflateLevel)) {
        if (compressor_ == nullptr) throw FileError("无法压缩图文计算书");
    }
    ~Deflater() { libdeflate_free_compressor(compressor_); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    std::string_view operator()(std::string_view data) {
        out_.resize(libdeflate_zlib_compress_bound(compressor_, data.size()));
        const std::size_t n = libdeflate_zlib_compress(compressor_, data.data(), data.size(),
                                                       out_.data(), out_.size());
        if (n == 0) throw FileError("无法压缩图文计算书");
        return std::string_view(out_.data(), n);
    }

  private:
    libdeflate_compressor* compressor_;
    std::string out_;
};

std::string hex(unsigned value, int digits) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "<%0*X>", digits, value);
    return buf;
}

std::string codeHex(std::uint16_t code) { return hex(code, code < 0x80 ? 2 : 4); }

// A CMap with the two code ranges and one line per code, in blocks of at
// most 100 as the format allows.
std::string cmap(const std::vector<FontCodes::Entry>& entries, bool toUnicode) {
    std::string out = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n";
    out += "/CIDSystemInfo << " + std::string(kIdentity) + " >> def\n";
    out += toUnicode ? "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     : "/CMapName /" + std::string(kCMapName) + " def\n/CMapType 1 def\n";
    out += "2 begincodespacerange\n<00> <7F>\n<8000> <FFFF>\nendcodespacerange\n";
    const char* begin = toUnicode ? "beginbfchar" : "begincidchar";
    const char* end = toUnicode ? "endbfchar" : "endcidchar";
    for (std::size_t i = 0; i < entries.size(); i += 100) {
        const std::size_t n = std::min<std::size_t>(100, entries.size() - i);
        out += std::to_string(n) + ' ' + begin + '\n';
        for (std::size_t k = i; k < i + n; ++k) {
            out += codeHex(entries[k].code) + ' ';
            out += toUnicode ? hex(entries[k].ch, 4) : std::to_string(entries[k].glyph);
            out += '\n';
        }
        out += std::string(end) + '\n';
    }
    out += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return out;
}

// Each glyph's width: half an em to the column, so every glyph lands on
// the report's column grid.
std::string widths(const std::vector<FontCodes::Entry>& entries) {
    std::vector<std::pair<std::uint32_t, int>> glyphs;
    for (const auto& e : entries) glyphs.emplace_back(e.glyph, e.columns * 500);
    std::sort(glyphs.begin(), glyphs.end());
    glyphs.erase(std::unique(glyphs.begin(), glyphs.end()), glyphs.end());
    std::string out = "[";
    for (const auto& [glyph, width] : glyphs)
        out += std::to_string(glyph) + " [" + std::to_string(width) + "] ";
    out += "]";
    return out;
}

struct FontObjects {
    int type0, cidFont, descriptor, file, encoding, toUnicode;
};

std::string em(int units, const PdfFace& face) {
    return std::to_string(static_cast<long>(units) * 1000 / face.unitsPerEm);
}

void writeFont(PdfUpdate& update, const FontObjects& n, const PdfFace& face,
               const std::vector<FontCodes::Entry>& entries, Deflater& deflate) {
    std::vector<std::uint32_t> glyphs;
    for (const auto& e : entries) glyphs.push_back(e.glyph);
    const std::string name = "/KRVLAA+" + face.postscriptName;
    const auto ref = [](int object) { return ' ' + std::to_string(object) + " 0 R"; };
    update.write(n.type0, "<< /Type /Font /Subtype /Type0 /BaseFont " + name + " /Encoding" +
                              ref(n.encoding) + " /DescendantFonts [" + ref(n.cidFont) +
                              " ] /ToUnicode" + ref(n.toUnicode) + " >>");
    update.write(n.cidFont, "<< /Type /Font /Subtype /CIDFontType0 /BaseFont " + name +
                                " /CIDSystemInfo << " + std::string(kIdentity) +
                                " >> /FontDescriptor" + ref(n.descriptor) + " /DW 1000 /W " +
                                widths(entries) + " >>");
    update.write(n.descriptor, "<< /Type /FontDescriptor /FontName " + name +
                                   " /Flags 5 /FontBBox [" + em(face.box[0], face) + ' ' +
                                   em(face.box[1], face) + ' ' + em(face.box[2], face) + ' ' +
                                   em(face.box[3], face) + "] /ItalicAngle 0 /Ascent " +
                                   em(face.ascent, face) + " /Descent " + em(face.descent, face) +
                                   " /CapHeight " + em(face.ascent, face) +
                                   " /StemV 50 /FontFile3" + ref(n.file) + " >>");
    update.writeStream(n.file, " /Subtype /CIDFontType0C /Filter /FlateDecode",
                       deflate(face.subset(glyphs)));
    update.writeStream(n.encoding,
                       " /Type /CMap /CMapName /" + std::string(kCMapName) + " /CIDSystemInfo << " +
                           std::string(kIdentity) + " >> /Filter /FlateDecode",
                       deflate(cmap(entries, false)));
    update.writeStream(n.toUnicode, " /Filter /FlateDecode", deflate(cmap(entries, true)));
}

// The page with the toolkit's content wrapped in q ... Q (so that its
// graphic state ends with it) and the lines after it.
std::string pageWithText(std::string_view page, int save, int restore, int text) {
    const std::string key = "/Contents";
    const std::size_t at = page.find(key);
    const int old = referenceAfter(page, key);
    if (at == std::string_view::npos || old == 0) throw FileError("无法读取生成的 PDF：/Contents");
    std::size_t end = page.find('R', at);
    std::string out(page.substr(0, at));
    out += key + " [" + std::to_string(save) + " 0 R " + std::to_string(old) + " 0 R " +
           std::to_string(restore) + " 0 R " + std::to_string(text) + " 0 R]";
    out += page.substr(end + 1);
    return out;
}

std::string resourcesWithFont(std::string_view resources, int font) {
    const std::string entry = std::string(kFontResource) + ' ' + std::to_string(font) + " 0 R\n";
    std::string out(resources);
    const std::size_t fonts = out.find("/Font");
    const std::size_t open = fonts == std::string::npos ? std::string::npos : out.find("<<", fonts);
    if (open != std::string::npos) return out.insert(open + 2, "\n" + entry);
    const std::size_t dict = out.find("<<");
    if (dict == std::string::npos) throw FileError("无法读取生成的 PDF：/Resources");
    return out.insert(dict + 2, "\n/Font << " + entry + ">>\n");
}

}  // namespace

void writeReportText(PdfUpdate& update, const ReportPages& report, const PdfFace& face,
                     const PageMapping& mapping, const std::vector<ReportTextPage>& pages) {
    FontCodes codes(report);
    Deflater deflate;
    FontObjects font{};
    for (int* n : {&font.type0, &font.cidFont, &font.descriptor, &font.file, &font.encoding,
                   &font.toUnicode})
        *n = update.reserve();
    const int save = update.reserve(), restore = update.reserve();
    update.writeStream(save, "", "q\n");
    update.writeStream(restore, "", "Q\n");
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::string_view page = update.object(pages[p].object);
        const int resources = referenceAfter(page, "/Resources");
        if (resources == 0) throw FileError("无法读取生成的 PDF：/Resources");
        const int text = update.reserve();
        update.writeStream(
            text, " /Filter /FlateDecode",
            deflate(pageContent(report, static_cast<int>(p), pages[p], mapping, codes)));
        update.write(pages[p].object, pageWithText(page, save, restore, text));
        update.write(resources, resourcesWithFont(update.object(resources), font.type0));
    }
    writeFont(update, font, face, codes.entries(), deflate);
}

}  // namespace korvel
