// Text codec of the files: GBK on disk, UTF-8 in the program.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace korvel {

// Bytes of a file to UTF-8: as UTF-8 when the bytes are valid UTF-8, else
// as GBK. Undecodable bytes become U+FFFD; never throws on bad input.
std::string decodeText(std::string_view bytes);

// UTF-8 to GBK bytes. A character outside GBK is written in its GB18030
// form (a superset of GBK), so nothing is lost.
std::string encodeGbk(std::string_view utf8);

// Length of the well-formed UTF-8 sequence at s (at most `left` bytes,
// left > 0), or 0 when s starts none.
std::size_t utf8Length(const unsigned char* s, std::size_t left);

// Line ends: every CR LF, lone CR and lone LF to CR LF, or to LF.
std::string toCrLf(std::string_view text);
std::string toLf(std::string_view text);

}  // namespace korvel
