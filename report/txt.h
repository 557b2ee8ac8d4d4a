// Fixed-width report columns.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace korvel {

// Number of characters of a UTF-8 text (a Chinese character counts one).
std::size_t charCount(std::string_view utf8);

// The text followed by (width - length) blanks when it is shorter than
// width, otherwise unchanged. Nothing is ever cut.
std::string TXT(std::string_view text, long width);

// The same, appended to `line` without a temporary (the report's hot path).
void appendTXT(std::string& line, std::string_view text, long width);

}  // namespace korvel
