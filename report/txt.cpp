#include "report/txt.h"

namespace korvel {

std::size_t charCount(std::string_view utf8) {
    // Every UTF-8 code point has exactly one byte that is not a continuation
    // byte (10xxxxxx), so counting those counts characters.
    std::size_t count = 0;
    for (const char c : utf8) {
        if ((static_cast<unsigned char>(c) & 0xC0U) != 0x80U) ++count;
    }
    return count;
}

void appendTXT(std::string& line, std::string_view text, long width) {
    line.append(text);
    if (width <= 0) return;
    const std::size_t length = charCount(text);
    const auto w = static_cast<std::size_t>(width);
    if (length < w) line.append(w - length, ' ');
}

std::string TXT(std::string_view text, long width) {
    std::string out;
    appendTXT(out, text, width);
    return out;
}

}  // namespace korvel
