#include "picture/pdf_face.h"

#include <fontconfig/fontconfig.h>
#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include <algorithm>
#include <cctype>

#include "model/errors.h"

namespace korvel {

namespace {

struct FaceFile {
    std::string path;
    int index = 0;
};

// The file fontconfig chooses for `family`, when its family is `family`.
bool findFace(const std::string& family, FaceFile& out) {
    // The configuration the toolkit has loaded already, when it has.
    if (FcInit() == FcFalse) return false;
    FcConfig* config = nullptr;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    bool found = false;
    if (match != nullptr) {
        FcChar8* name = nullptr;
        FcChar8* file = nullptr;
        int index = 0;
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
            found = found || family == reinterpret_cast<const char*>(name);
        }
        found = found && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
        if (found) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            out = {reinterpret_cast<const char*>(file), index};
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

// A name fit for /BaseFont: letters, digits and '-'.
std::string postscriptNameOf(hb_face_t* face) {
    char name[128] = {};
    unsigned size = sizeof name;
    hb_ot_name_get_utf8(face, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &size, name);
    std::string out;
    for (const char* c = name; *c != '\0'; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c)) || *c == '-') out += *c;
    }
    return out.empty() ? "KorvelFace" : out;
}

// Whether the compact outlines are keyed by CID: their top dictionary
// begins with the ROS operator (12 30). The glyphs of such a face are cut
// with their CIDs kept, which is what the PDF's font reads; the faces
// looked for here (Adobe-Identity-0) number their CIDs as their glyphs.
bool cidKeyed(const unsigned char* d, std::size_t n) {
    if (n < 4) return false;
    std::size_t at = d[2];  // past the header: the name index
    const auto skipIndex = [&](std::size_t& p) -> bool {
        if (p + 2 > n) return false;
        const unsigned count = d[p] << 8 | d[p + 1];
        if (count == 0) return (p += 2), true;
        if (p + 3 > n) return false;
        const unsigned size = d[p + 2];
        const std::size_t offsets = p + 3, last = offsets + count * size;
        if (size < 1 || size > 4 || last + size > n) return false;
        std::size_t end = 0;
        for (unsigned i = 0; i < size; ++i) end = end << 8 | d[last + i];
        p = last + size - 1 + end;
        return p <= n;
    };
    if (!skipIndex(at) || at + 3 > n) return false;
    // The top dictionary index: its first entry's data follows the offsets.
    const unsigned count = d[at] << 8 | d[at + 1], size = d[at + 2];
    if (count == 0 || size < 1 || size > 4) return false;
    std::size_t p = at + 3 + (count + 1) * size;
    for (int operands = 0; p < n && operands < 48; ++operands) {
        const unsigned b = d[p];
        if (b <= 21) return b == 12 && p + 1 < n && d[p + 1] == 30;
        if (b == 28)
            p += 3;
        else if (b == 29)
            p += 5;
        else if (b == 30) {
            ++p;
            while (p < n && (d[p] & 0x0F) != 0x0F && (d[p] & 0xF0) != 0xF0) ++p;
            ++p;
        } else if (b >= 247 && b <= 254)
            p += 2;
        else
            p += 1;
    }
    return false;
}

int int16At(const char* data, unsigned length, unsigned at) {
    if (at + 2 > length) return 0;
    const auto* b = reinterpret_cast<const unsigned char*>(data + at);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[0] << 8 | b[1]));
}

}  // namespace

std::unique_ptr<PdfFace> PdfFace::open(const std::string& family) {
    FaceFile file;
    if (!findFace(family, file)) return nullptr;
    std::unique_ptr<PdfFace> face(new PdfFace);
    face->blob_ = hb_blob_create_from_file_or_fail(file.path.c_str());
    if (face->blob_ == nullptr) return nullptr;
    face->face_ = hb_face_create(face->blob_, static_cast<unsigned>(file.index));
    face->font_ = hb_font_create(face->face_);
    hb_blob_t* cff = hb_face_reference_table(face->face_, HB_TAG('C', 'F', 'F', ' '));
    unsigned cffLength = 0;
    const char* cffData = hb_blob_get_data(cff, &cffLength);
    const bool compact =
        cffData != nullptr && cidKeyed(reinterpret_cast<const unsigned char*>(cffData), cffLength);
    hb_blob_destroy(cff);
    if (!compact) return nullptr;

    face->postscriptName = postscriptNameOf(face->face_);
    face->unitsPerEm = static_cast<int>(hb_face_get_upem(face->face_));
    hb_font_extents_t extents{};
    hb_font_get_h_extents(face->font_, &extents);
    face->ascent = static_cast<int>(extents.ascender);
    face->descent = static_cast<int>(extents.descender);
    hb_blob_t* head = hb_face_reference_table(face->face_, HB_TAG('h', 'e', 'a', 'd'));
    unsigned length = 0;
    const char* data = hb_blob_get_data(head, &length);
    for (unsigned i = 0; i < 4; ++i) face->box[i] = int16At(data, length, 36 + 2 * i);
    hb_blob_destroy(head);
    return face;
}

PdfFace::~PdfFace() {
    hb_font_destroy(font_);
    hb_face_destroy(face_);
    hb_blob_destroy(blob_);
}

std::uint32_t PdfFace::glyph(char32_t ch) const {
    hb_codepoint_t g = 0;
    return hb_font_get_nominal_glyph(font_, ch, &g) ? g : 0;
}

int PdfFace::advance(std::uint32_t glyph) const {
    return static_cast<int>(hb_font_get_glyph_h_advance(font_, glyph));
}

// Only the outlines are wanted: the layout tables are dropped (which also
// spares working out what they would pull in), and the outlines are
// written without subroutines or hints, the quickest form to cut.
std::string PdfFace::subset(const std::vector<std::uint32_t>& glyphs) const {
    hb_subset_input_t* input = hb_subset_input_create_or_fail();
    if (input == nullptr) throw FileError("无法为 PDF 准备字体");
    hb_set_t* kept = hb_subset_input_glyph_set(input);
    hb_set_add(kept, 0);
    for (const std::uint32_t g : glyphs) hb_set_add(kept, g);
    hb_set_t* dropped = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (const char* tag : {"GSUB", "GPOS", "GDEF", "BASE", "JSTF", "vhea", "vmtx", "VORG", "cmap",
                            "name", "post", "OS/2", "DSIG"})
        hb_set_add(dropped, hb_tag_from_string(tag, 4));
    hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_DESUBROUTINIZE | HB_SUBSET_FLAGS_NO_HINTING);
    hb_face_t* cut = hb_subset_or_fail(face_, input);
    hb_subset_input_destroy(input);
    if (cut == nullptr) throw FileError("无法为 PDF 截取字体");
    hb_blob_t* cff = hb_face_reference_table(cut, HB_TAG('C', 'F', 'F', ' '));
    unsigned length = 0;
    const char* data = hb_blob_get_data(cff, &length);
    std::string out(data == nullptr ? "" : std::string(data, length));
    hb_blob_destroy(cff);
    hb_face_destroy(cut);
    if (out.empty()) throw FileError("无法为 PDF 截取字体");
    return out;
}

}  // namespace korvel
