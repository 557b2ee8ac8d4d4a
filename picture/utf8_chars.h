// Reading a UTF-8 text one character at a time.
#pragma once

#include <string_view>

namespace korvel {

inline constexpr char32_t kNotAChar = 0xFFFD;

// The character at `at`, moving `at` past it. A malformed sequence reads as
// U+FFFD and moves one byte.
inline char32_t nextChar(std::string_view s, std::size_t& at) {
    const auto b = static_cast<unsigned char>(s[at++]);
    if (b < 0x80) return b;
    const int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (more < 0 || b > 0xF4 || at + static_cast<std::size_t>(more) > s.size()) return kNotAChar;
    char32_t c = b & (0x3F >> more);
    for (int i = 0; i < more; ++i) {
        const auto t = static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
        if ((t & 0xC0) != 0x80) return kNotAChar;
        c = c << 6 | (t & 0x3F);
    }
    at += static_cast<std::size_t>(more);
    return c;
}

}  // namespace korvel
