// The report's face read for the sheet's own PDF writer: found by family,
// its glyphs, and a cut of its outlines.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "picture/pdf_face.h"

namespace korvel {
namespace {

TEST(PdfFace, AFamilyTheSystemLacksGivesNoFace) {
    EXPECT_EQ(PdfFace::open("KORVEL No Such Family"), nullptr)
        << "fontconfig's fallback face must not be taken for the family asked for";
}

TEST(PdfFace, TheReportsFaceGivesGlyphsAndACutOfItsOutlines) {
    const std::unique_ptr<PdfFace> face = PdfFace::open("Noto Sans Mono CJK SC");
    ASSERT_NE(face, nullptr);
    const std::uint32_t zero = face->glyph(U'0'), area = face->glyph(U'面');
    EXPECT_NE(zero, 0u);
    EXPECT_NE(area, 0u);
    EXPECT_EQ(face->glyph(U'\u0E01'), 0u) << "no Thai in the CJK face";
    EXPECT_EQ(face->advance(area), 2 * face->advance(zero)) << "CJK two columns, digits one";
    const std::string cut = face->subset({zero, area});
    ASSERT_GE(cut.size(), 4u);
    EXPECT_EQ(cut[0], 1) << "compact outlines, version 1";
    const std::string more = face->subset({zero, area, face->glyph(U'积'), face->glyph(U'结')});
    EXPECT_GT(more.size(), cut.size()) << "the cut holds only the glyphs asked for";
}

}  // namespace
}  // namespace korvel
