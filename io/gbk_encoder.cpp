#include "io/gbk_encoder.h"

#include <cstring>

#include "io/codec.h"

namespace korvel {

namespace {

// Length of the run of ASCII bytes at the start of `text`, eight bytes at a time.
std::size_t asciiPrefix(std::string_view text) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080U;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        if ((word & kHighBits) != 0) break;
    }
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
    return i;
}

}  // namespace

const std::string& GbkEncoder::character(std::string_view utf8) {
    // A key of up to four bytes: a byte that starts no sequence stands alone,
    // and its key (below 0x100) differs from that of any longer sequence.
    std::uint32_t key = 0;
    for (const char c : utf8) key = (key << 8) | static_cast<unsigned char>(c);
    const auto found = cache_.find(key);
    if (found != cache_.end()) return found->second;
    return cache_.emplace(key, encodeGbk(utf8)).first->second;
}

void GbkEncoder::append(std::string_view utf8, std::string& out) {
    while (!utf8.empty()) {
        const std::size_t ascii = asciiPrefix(utf8);
        out.append(utf8.data(), ascii);
        utf8.remove_prefix(ascii);
        if (utf8.empty()) break;
        const std::size_t len =
            utf8Length(reinterpret_cast<const unsigned char*>(utf8.data()), utf8.size());
        const std::size_t take = len == 0 ? 1 : len;
        out += character(utf8.substr(0, take));
        utf8.remove_prefix(take);
    }
}

}  // namespace korvel
