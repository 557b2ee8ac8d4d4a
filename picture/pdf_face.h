// A face's font file, read directly for writing into a PDF: its glyphs,
// its metrics and a subset of its compact (CFF) outlines holding only the
// glyphs a document uses.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct hb_blob_t;
struct hb_face_t;
struct hb_font_t;

namespace korvel {

class PdfFace {
  public:
    // The file the system's font configuration gives for `family`, when it
    // is a face of that family with compact outlines keyed by CID (as the
    // CJK faces are); null otherwise.
    static std::unique_ptr<PdfFace> open(const std::string& family);
    ~PdfFace();
    PdfFace(const PdfFace&) = delete;
    PdfFace& operator=(const PdfFace&) = delete;

    // The face's glyph for `ch`, 0 when it has none.
    std::uint32_t glyph(char32_t ch) const;
    // The glyph's advance in units of the em.
    int advance(std::uint32_t glyph) const;
    // The compact outlines of `glyphs` (and of glyph 0), in the face's
    // glyph numbers as CIDs. Throws FileError when they cannot be made.
    std::string subset(const std::vector<std::uint32_t>& glyphs) const;

    std::string postscriptName;
    int unitsPerEm = 1000;
    int ascent = 0, descent = 0;  // in units of the em
    int box[4] = {0, 0, 0, 0};    // the face's bounding box, likewise

  private:
    PdfFace() = default;
    hb_blob_t* blob_ = nullptr;
    hb_face_t* face_ = nullptr;
    hb_font_t* font_ = nullptr;
};

}  // namespace korvel
