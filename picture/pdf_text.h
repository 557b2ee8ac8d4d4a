// The text of a whole PDF file that Qt's PDF writer made, mended so that
// every character extracts as itself. The writer maps each glyph of an
// embedded face back to the lowest code point the face maps to it, and the
// CJK faces give a radical the glyph of its ideograph (U+2F00 ⼀ and
// U+4E00 一), so "受拉一侧" would not be found in the file. Every text map
// (the writer leaves them uncompressed) is mended in place with
// mendRadicals, in the same number of bytes, so no offset of the file moves.
#pragma once

#include <string>

namespace korvel {

void mendPdfText(std::string& pdf);

}  // namespace korvel
