/*
 * Writes hand-made Type 0 fonts into a PDF update, compressing their streams with libdeflate in
 * zlib format. A PdfFont hands out codes lazily as text is appended: each new character gets a
 * code and an entry holding its glyph, in first-use order. reserve must take the font's six object
 * numbers before object() or write is used, since the code map's name and the subset tag come from
 * the first. write, after the last text, emits the six objects, deflating the outline subset and
 * both code maps.
 */
#include "picture/pdf_font.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "model/errors.h"
#include "picture/pdf_face.h"
#include "picture/pdf_update.h"
#include "picture/utf8_chars.h"

namespace korvel {

namespace {

// The quickest level, which on report text already takes a page's content
// to under a fifth.
constexpr int kDeflateLevel = 1;
// Declares the CIDs as an Identity collection, used by both the CID font and the code map, since
// the CIDs here are the face's own glyph numbers.
constexpr std::string_view kIdentity = "/Registry (Adobe) /Ordering (Identity) /Supplement 0";

std::string hex(unsigned value, int digits) {
    char buf[16];
    // digits sets the zero-padded width inside angle brackets, e.g. hex(0x4E00, 4) gives "<4E00>".
    std::snprintf(buf, sizeof buf, "<%0*X>", digits, value);
    return buf;
}

// Two digits for one-byte codes and four for two-byte ones, matching the code space ranges
// <00>-<7F> and <8000>-<FFFF>: 'A' gives <41>, 0x8001 gives <8001>.
std::string codeHex(std::uint16_t code) { return hex(code, code < 0x80 ? 2 : 4); }

// The leading space lets it follow a key directly: ref(12) is " 12 0 R".
std::string ref(int object) { return ' ' + std::to_string(object) + " 0 R"; }

// A byte that needs no escape inside a PDF string.
bool plain(unsigned byte) {
    return byte != '\n' && byte != '\r' && byte != '(' && byte != ')' && byte != '\\';
}

}  // namespace

Deflater::Deflater() : compressor_(libdeflate_alloc_compressor(kDeflateLevel)) {
    // A null compressor means libdeflate could not allocate one; the error is raised here rather
    // than on the first stream.
    if (compressor_ == nullptr) throw FileError("无法压缩 PDF 内容");
}

Deflater::~Deflater() { libdeflate_free_compressor(compressor_); }

std::string_view Deflater::operator()(std::string_view data) {
    // out_ is grown to the worst-case size for this input and reused between calls, which is why
    // the returned view is valid only until the next call.
    out_.resize(libdeflate_zlib_compress_bound(compressor_, data.size()));
    const std::size_t n =
        libdeflate_zlib_compress(compressor_, data.data(), data.size(), out_.data(), out_.size());
    // Zero means the output did not fit the buffer, which is treated as failure.
    if (n == 0) throw FileError("无法压缩 PDF 内容");
    return std::string_view(out_.data(), n);
}

PdfFont::PdfFont(const PdfFace& face, std::function<Glyph(char32_t)> lookup)
    : face_(face), lookup_(std::move(lookup)), codeOf_(0x10000, 0) {}

void PdfFont::append(std::string& out, char32_t ch) {
    // Characters beyond the basic plane have no slot in codeOf_ and all share the code of
    // kNotAChar.
    if (ch >= 0x10000) ch = kNotAChar;
    std::uint16_t& code = codeOf_[ch];
    if (code == 0) code = assign(ch);
    if (code < 0x80) {
        // A one-byte code is printable ASCII, so only '(', ')' and '\' get a backslash.
        if (!plain(code)) out += '\\';
        out += static_cast<char>(code);
    } else {
        // High byte first; it is at least 0x80, and assign chose the low byte to need no escape,
        // so neither byte is escaped.
        out += static_cast<char>(code >> 8);
        out += static_cast<char>(code & 0xFF);
    }
}

void PdfFont::appendString(std::string& out, std::string_view utf8) {
    out += '(';
    // at is advanced only by nextChar, which the loop relies on to end.
    for (std::size_t at = 0; at < utf8.size();) append(out, nextChar(utf8, at));
    out += ')';
}

// Printable ASCII is its own code: the text goes in as it is, but for the
// escapes, once each of its characters has its code.
void PdfFont::appendAscii(std::string& out, std::string_view ascii) {
    std::size_t from = 0;
    for (std::size_t i = 0; i < ascii.size(); ++i) {
        const auto c = static_cast<unsigned char>(ascii[i]);
        // Every character gets its entry even though its byte is copied in bulk below, so the code
        // and text maps list it.
        if (codeOf_[c] == 0) codeOf_[c] = assign(c);
        if (plain(c)) continue;
        // Copies the run before the special character, then a backslash; the character itself
        // starts the next run, so "f(x)" comes out as "f\(x\)". Only 0x20..0x7E may be passed,
        // since each byte goes out as its own one-byte code.
        out.append(ascii, from, i - from);
        out += '\\';
        from = i;
    }
    out.append(ascii, from, ascii.size() - from);
}

// A printable ASCII character is its own code; anything else takes the
// next two-byte code whose low byte needs no escape.
std::uint16_t PdfFont::assign(char32_t ch) {
    auto code = static_cast<std::uint16_t>(ch);
    if (ch < 0x20 || ch > 0x7E) {
        while (!plain(next_ & 0xFF)) ++next_;
        // next_ is an unsigned, so running past 0xFFFF is seen here before the cast would truncate
        // it into a code.
        if (next_ > 0xFFFF) throw FileError("PDF 中的字符过多");
        code = static_cast<std::uint16_t>(next_++);
    }
    // The glyph is looked up once per character, when its code is first made.
    entries_.push_back({code, ch, lookup_(ch)});
    return code;
}

void PdfFont::reserve(PdfUpdate& update) {
    // Must run before object(), codeMap() or write, which all read these numbers.
    for (int& n : objects_) n = update.reserve();
}

// A code map with the two code ranges and one line per code, in blocks of
// at most 100 as the format allows.
std::string PdfFont::codeMap(bool toUnicode) const {
    std::string out = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n";
    out += "/CIDSystemInfo << " + std::string(kIdentity) + " >> def\n";
    // The code map's name, KORVEL- plus the Type 0 font's number, matches the /CMapName that write
    // puts in the encoding stream's dictionary.
    out += toUnicode
               ? "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
               : "/CMapName /KORVEL-" + std::to_string(objects_[0]) + " def\n/CMapType 1 def\n";
    // Two code spaces, single bytes 00-7F and pairs 8000-FFFF, let a reader tell from a string's
    // first byte whether a code is one byte or two.
    out += "2 begincodespacerange\n<00> <7F>\n<8000> <FFFF>\nendcodespacerange\n";
    const char* begin = toUnicode ? "beginbfchar" : "begincidchar";
    const char* end = toUnicode ? "endbfchar" : "endcidchar";
    // E.g. 250 entries make blocks of 100, 100 and 50.
    for (std::size_t i = 0; i < entries_.size(); i += 100) {
        const std::size_t n = std::min<std::size_t>(100, entries_.size() - i);
        out += std::to_string(n) + ' ' + begin + '\n';
        for (std::size_t k = i; k < i + n; ++k) {
            out += codeHex(entries_[k].code) + ' ';
            // The text map gives the character as four hex digits, which fits because characters
            // above U+FFFF became kNotAChar; the code map gives the glyph number in decimal as the
            // CID.
            out += toUnicode ? hex(entries_[k].ch, 4) : std::to_string(entries_[k].glyph.glyph);
            out += '\n';
        }
        out += std::string(end) + '\n';
    }
    out += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return out;
}

std::string PdfFont::widths() const {
    std::vector<std::pair<std::uint32_t, int>> glyphs;
    for (const Entry& e : entries_) glyphs.emplace_back(e.glyph.glyph, e.glyph.width);
    // Several characters can share a glyph, so pairs are sorted by glyph and duplicates dropped:
    // glyphs 5/500, 3/600, 5/500 give "[3 [600] 5 [500] ]".
    std::sort(glyphs.begin(), glyphs.end());
    glyphs.erase(std::unique(glyphs.begin(), glyphs.end()), glyphs.end());
    std::string out = "[";
    for (const auto& [glyph, width] : glyphs)
        out += std::to_string(glyph) + " [" + std::to_string(width) + "] ";
    out += "]";
    return out;
}

void PdfFont::write(PdfUpdate& update, Deflater& deflate) const {
    const auto [type0, cidFont, descriptor, file, encoding, toUnicode] = objects_;
    std::vector<std::uint32_t> glyphs;
    // One glyph per entry, duplicates included, all passed to subset.
    for (const Entry& e : entries_) glyphs.push_back(e.glyph.glyph);
    // A subset's name: six capitals of its own, then the face's.
    std::string tag = "KAAAAA+";
    // Index 0 stays 'K' and five letters come from the Type 0 object number in base 26, last digit
    // last: object 27 gives KAAABB+.
    for (int i = 5, n = type0; i > 0; --i, n /= 26) tag[static_cast<std::size_t>(i)] = 'A' + n % 26;
    const std::string name = "/" + tag + face_.postscriptName;
    const auto em = [this](int units) {
        // Font units to thousandths of the em, widened to long so the product cannot overflow an
        // int: with 2048 units per em, 1024 becomes 500.
        return std::to_string(static_cast<long>(units) * 1000 / face_.unitsPerEm);
    };
    update.write(type0, "<< /Type /Font /Subtype /Type0 /BaseFont " + name + " /Encoding" +
                            ref(encoding) + " /DescendantFonts [" + ref(cidFont) + " ] /ToUnicode" +
                            ref(toUnicode) + " >>");
    update.write(cidFont, "<< /Type /Font /Subtype /CIDFontType0 /BaseFont " + name +
                              " /CIDSystemInfo << " + std::string(kIdentity) +
                              " >> /FontDescriptor" + ref(descriptor) + " /DW 1000 /W " + widths() +
                              " >>");
    update.write(descriptor, "<< /Type /FontDescriptor /FontName " + name +
                                 " /Flags 4 /FontBBox [" + em(face_.box[0]) + ' ' +
                                 em(face_.box[1]) + ' ' + em(face_.box[2]) + ' ' +
                                 em(face_.box[3]) + "] /ItalicAngle 0 /Ascent " + em(face_.ascent) +
                                 " /Descent " + em(face_.descent) + " /CapHeight " +
                                 em(face_.ascent) + " /StemV 50 /FontFile3" + ref(file) + " >>");
    // FontFile3 with subtype CIDFontType0C carries the bare compact outlines. Each deflate result
    // is consumed by writeStream before the next deflate call, as the returned view requires.
    update.writeStream(file, " /Subtype /CIDFontType0C /Filter /FlateDecode",
                       deflate(face_.subset(glyphs)));
    update.writeStream(encoding,
                       " /Type /CMap /CMapName /KORVEL-" + std::to_string(type0) +
                           " /CIDSystemInfo << " + std::string(kIdentity) +
                           " >> /Filter /FlateDecode",
                       deflate(codeMap(false)));
    update.writeStream(toUnicode, " /Filter /FlateDecode", deflate(codeMap(true)));
}

}  // namespace korvel
