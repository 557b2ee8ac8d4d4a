// UTF-8 to GBK for text that is mostly ASCII and repeats a few Chinese
// characters, as the report does: ASCII is copied, and every other
// character is converted once by encodeGbk and then taken from a cache.
// The bytes are exactly those of encodeGbk on the same text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace korvel {

class GbkEncoder {
  public:
    // Appends the GBK bytes of `utf8` to `out`.
    void append(std::string_view utf8, std::string& out);

  private:
    // The GBK (or GB18030) bytes of one character, its UTF-8 bytes as the key.
    const std::string& character(std::string_view utf8);

    std::unordered_map<std::uint32_t, std::string> cache_;
};

}  // namespace korvel
