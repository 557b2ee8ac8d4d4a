// A font written into a PDF by hand: a face's glyphs under codes of our
// own, one byte for printable ASCII and two for anything else, so that a
// text string is about as long as its UTF-8. The font object is a Type 0
// font over the face's compact outlines cut to the glyphs used, with its
// own code map (to the face's glyph numbers as CIDs) and a text map back
// to Unicode, so every text stays selectable and searchable.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct libdeflate_compressor;

namespace korvel {

class PdfFace;
class PdfUpdate;

// Compresses PDF streams (zlib format, as /FlateDecode reads them).
class Deflater {
  public:
    Deflater();
    ~Deflater();
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;
    // The compressed bytes, valid until the next call.
    std::string_view operator()(std::string_view data);

  private:
    libdeflate_compressor* compressor_;
    std::string out_;
};

class PdfFont {
  public:
    struct Glyph {
        std::uint32_t glyph = 0;
        int width = 0;  // in thousandths of the em
    };
    // `lookup` gives the glyph of a character of the basic plane (one the
    // face has: a character without a glyph is never shown).
    PdfFont(const PdfFace& face, std::function<Glyph(char32_t)> lookup);

    // Appends the string's code of `ch` to `out`, escaped as a PDF string
    // in parentheses needs.
    void append(std::string& out, char32_t ch);
    // Appends "(<codes of the UTF-8 text>)".
    void appendString(std::string& out, std::string_view utf8);
    // Appends the codes of a text of printable ASCII only (no parentheses).
    void appendAscii(std::string& out, std::string_view ascii);

    // The object number of the font, for the pages' resources.
    int object() const { return objects_[0]; }
    void reserve(PdfUpdate& update);
    // Writes the font's objects; after the last text that uses it.
    void write(PdfUpdate& update, Deflater& deflate) const;

  private:
    struct Entry {
        std::uint16_t code;
        char32_t ch;
        Glyph glyph;
    };
    std::uint16_t assign(char32_t ch);
    std::string codeMap(bool toUnicode) const;
    std::string widths() const;

    const PdfFace& face_;
    std::function<Glyph(char32_t)> lookup_;
    std::vector<std::uint16_t> codeOf_;  // 0: none yet
    std::vector<Entry> entries_;
    unsigned next_ = 0x8000;
    int objects_[6] = {};  // Type 0 font, CID font, descriptor, outlines, code map, text map
};

}  // namespace korvel
