// GBK on disk, UTF-8 in the program, through glibc iconv.
//
// Both directions convert long runs in one iconv call and fall back to a
// single character only where the fast converter stops: reading tries GBK
// first (it knows the single byte 0x80 as the euro sign) and GB18030 for
// the sequences GBK lacks; writing tries GBK first and GB18030 for the
// characters outside GBK, so every character survives a write and a read.
#include "io/codec.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>

namespace korvel {

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD in UTF-8
constexpr char kBom[] = "\xEF\xBB\xBF";

class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(::iconv_open(to, from)) {}
    ~Converter() {
        if (ok()) ::iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much of [in, in + len) as it can, appending to out.
    // Returns the number of bytes consumed; stops at an invalid or
    // incomplete sequence (errno EILSEQ / EINVAL) or at the end.
    std::size_t run(const char* in, std::size_t len, std::string& out) {
        if (!ok()) return 0;
        ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* ip = const_cast<char*>(in);  // iconv's signature; the input is not written
        std::size_t left = len;
        // A small output buffer keeps the cost of a call proportional to
        // what it converts, so a text full of fallbacks stays linear.
        char buf[8192];
        for (;;) {
            char* op = buf;
            std::size_t opLeft = sizeof buf;
            const std::size_t r = ::iconv(cd_, &ip, &left, &op, &opLeft);
            const int err = errno;
            out.append(buf, static_cast<std::size_t>(op - buf));
            if (r != static_cast<std::size_t>(-1) || left == 0 || err != E2BIG) break;
        }
        return len - left;
    }

    // Converts exactly the one character [in, in + len); false if it is not one.
    bool one(const char* in, std::size_t len, std::string& out) {
        const std::size_t before = out.size();
        if (run(in, len, out) == len) return true;
        out.resize(before);
        return false;
    }

  private:
    iconv_t cd_;
};

bool isValidUtf8(std::string_view bytes) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        if (s[i] < 0x80) {
            ++i;
            continue;
        }
        const std::size_t len = utf8Length(s + i, n - i);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

// UTF-8 with every byte that starts no well-formed sequence replaced by U+FFFD.
std::string repairUtf8(std::string_view bytes) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t len = utf8Length(s + i, bytes.size() - i);
        if (len == 0) {
            out += kReplacement;
            ++i;
        } else {
            out.append(bytes.data() + i, len);
            i += len;
        }
    }
    return out;
}

std::string decodeGbk(std::string_view bytes) {
    Converter gbk("UTF-8", "GBK");
    Converter gb18030("UTF-8", "GB18030");
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    std::size_t i = 0;
    while (i < bytes.size()) {
        i += gbk.run(bytes.data() + i, bytes.size() - i, out);
        if (i >= bytes.size()) break;
        // GB18030 sequences that GBK lacks: four bytes with a digit second
        // byte, or one of the few two-byte codes GB18030 added.
        const std::size_t left = bytes.size() - i;
        const bool fourByte = left >= 4 && s[i + 1] >= 0x30 && s[i + 1] <= 0x39;
        const std::size_t len = fourByte ? 4 : 2;
        if (left >= len && gb18030.one(bytes.data() + i, len, out)) {
            i += len;
        } else {
            out += kReplacement;
            ++i;
        }
    }
    return out;
}

// Appends the GB18030 form of the UTF-8 character at [in, in + len); a
// character that no converter knows (a few private-use code points) or a
// byte that is not UTF-8 is written as the GB18030 form of U+FFFD.
void appendGb18030(Converter& gb18030, const char* in, std::size_t len, std::string& out) {
    if (len == 0 || !gb18030.one(in, len, out)) out += "\x84\x31\xA4\x37";
}

// GBK's converter drops the tag characters U+E0000..U+E0FFF silently
// instead of refusing them, so they are cut out and sent to GB18030.
std::size_t nextTagCharacter(std::string_view utf8, std::size_t from) {
    for (std::size_t i = from; i + 1 < utf8.size(); ++i) {
        const void* hit = std::memchr(utf8.data() + i, 0xF3, utf8.size() - i);
        if (hit == nullptr) break;
        i = static_cast<std::size_t>(static_cast<const char*>(hit) - utf8.data());
        if (i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) == 0xA0) return i;
    }
    return utf8.size();
}

// glibc first turns the whole input of a call into UCS-4 before GBK sees
// it, so a call that stops early has paid for all of it. The input is
// therefore fed in windows that start small after a fallback and double
// while GBK converts them whole: linear for any mix of characters.
void encodeRun(Converter& gbk, Converter& gb18030, std::string_view run, std::string& out) {
    constexpr std::size_t kMinWindow = 64, kMaxWindow = std::size_t{1} << 16;
    const auto* s = reinterpret_cast<const unsigned char*>(run.data());
    std::size_t window = kMinWindow;
    std::size_t i = 0;
    while (i < run.size()) {
        std::size_t end = std::min(run.size(), i + window);
        while (end < run.size() && end > i + 1 && (s[end] & 0xC0) == 0x80)
            --end;  // whole characters
        i += gbk.run(run.data() + i, end - i, out);
        if (i == end) {
            window = std::min(window * 2, kMaxWindow);
            continue;
        }
        const std::size_t len = utf8Length(s + i, run.size() - i);
        appendGb18030(gb18030, run.data() + i, len, out);
        i += len == 0 ? 1 : len;
        window = kMinWindow;
    }
}

}  // namespace

std::size_t utf8Length(const unsigned char* s, std::size_t left) {
    const unsigned c = s[0];
    if (c < 0x80) return 1;
    std::size_t len = 0;
    unsigned lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        if (c == 0xE0) lo = 0xA0;  // no overlong forms
        if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (left < len || s[1] < lo || s[1] > hi) return 0;
    for (std::size_t i = 2; i < len; ++i) {
        if ((s[i] & 0xC0) != 0x80) return 0;
    }
    return len;
}

std::string decodeText(std::string_view bytes) {
    const bool bom = bytes.substr(0, 3) == kBom;
    if (bom) bytes.remove_prefix(3);
    if (isValidUtf8(bytes)) return std::string(bytes);
    // A byte order mark says UTF-8 even when some bytes are damaged.
    if (bom) return repairUtf8(bytes);
    return decodeGbk(bytes);
}

std::string encodeGbk(std::string_view utf8) {
    Converter gbk("GBK", "UTF-8");
    Converter gb18030("GB18030", "UTF-8");
    std::string out;
    out.reserve(utf8.size() + 16);
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::size_t tag = nextTagCharacter(utf8, i);
        encodeRun(gbk, gb18030, utf8.substr(i, tag - i), out);
        if (tag >= utf8.size()) break;
        const std::size_t len = utf8Length(
            reinterpret_cast<const unsigned char*>(utf8.data()) + tag, utf8.size() - tag);
        appendGb18030(gb18030, utf8.data() + tag, len, out);
        i = tag + (len == 0 ? 1 : len);
    }
    return out;
}

std::string toCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16 + 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += "\r\n";
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

std::string toLf(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Whole runs up to each CR at once: a report of tens of megabytes is
    // converted at copying speed.
    for (std::size_t cr; (cr = text.find('\r')) != std::string_view::npos;) {
        out.append(text.data(), cr);
        out += '\n';
        text.remove_prefix(cr + 1);
        if (!text.empty() && text.front() == '\n') text.remove_prefix(1);
    }
    out.append(text);
    return out;
}

}  // namespace korvel
