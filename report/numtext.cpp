#include "report/numtext.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "model/errors.h"
#include "report/txt.h"

namespace korvel {

namespace {

// A report (and a raw data text) never shows inf or NaN.
void requireFinite(double x) {
    if (std::isnan(x)) throw NotANumberError("数值不是数字（NaN），不能写成文字");
    if (std::isinf(x)) throw OverflowError("数值超出双精度数范围（无穷大），不能写成文字");
}

// Writes m thousandths as "d.ddd" (at least one digit before the point).
std::size_t writeThousandths(std::uint64_t m, char* out) {
    char digits[24];
    const auto res = std::to_chars(digits, digits + sizeof digits, m);
    std::size_t d = static_cast<std::size_t>(res.ptr - digits);
    char padded[24] = {'0', '0', '0', '0'};
    const std::size_t lead = d < 4 ? 4 - d : 0;
    std::memcpy(padded + lead, digits, d);
    d += lead;
    std::memcpy(out, padded, d - 3);
    out[d - 3] = '.';
    std::memcpy(out + d - 2, padded + d - 3, 3);
    return d + 1;
}

// The magnitude a rounded to three decimals, halves away from zero.
std::size_t writeFixed3Magnitude(double a, char* out, char* end) {
    // to_chars rounds the exact binary value, so only exact halves (a * 2000
    // an odd whole number) need their own rule: it would round them to even.
    const double t = std::nearbyint(a * 2000.0);
    if (t < 9007199254740992.0 && std::fmod(t, 2.0) == 1.0 && std::fma(a, 2000.0, -t) == 0.0) {
        return writeThousandths(static_cast<std::uint64_t>((t + 1.0) / 2.0), out);
    }
    const auto res = std::to_chars(out, end, a, std::chars_format::fixed, 3);
    return static_cast<std::size_t>(res.ptr - out);
}

bool allZeroDigits(const char* s, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        if (s[i] != '0' && s[i] != '.') return false;
    }
    return true;
}

}  // namespace

std::size_t formatNumber(double x, char* buf) {
    requireFinite(x);
    buf[0] = x < 0.0 ? '-' : ' ';  // -0 compares equal to 0 and gets the blank
    // General format with 15 significant digits: trailing zeros dropped,
    // exponent form when the decimal exponent is below -4 or at least 15
    // (after rounding), exponent with a sign and at least two digits.
    const auto res = std::to_chars(buf + 1, buf + kNumberBufferSize, std::fabs(x),
                                   std::chars_format::general, 15);
    const auto n = static_cast<std::size_t>(res.ptr - buf);
    for (std::size_t i = 1; i < n; ++i) {
        if (buf[i] == 'e') {
            buf[i] = 'E';
            break;
        }
    }
    return n;
}

std::string numText(double x) {
    char buf[kNumberBufferSize];
    return std::string(buf, formatNumber(x, buf));
}

std::string rawNumText(double x) {
    char buf[kNumberBufferSize];
    const std::size_t n = formatNumber(x, buf);
    return buf[0] == ' ' ? std::string(buf + 1, n - 1) : std::string(buf, n);
}

std::size_t formatFixed3(double x, char* buf) {
    requireFinite(x);
    const std::size_t n = writeFixed3Magnitude(std::fabs(x), buf + 1, buf + kNumberBufferSize);
    if (x < 0.0 && !allZeroDigits(buf + 1, n)) {
        buf[0] = '-';
        return n + 1;
    }
    std::memmove(buf, buf + 1, n);
    return n;
}

std::string fixed3Text(double x) {
    char buf[kNumberBufferSize];
    return std::string(buf, formatFixed3(x, buf));
}

void appendNumberCell(std::string& line, double x, long width) {
    char buf[kNumberBufferSize];
    appendTXT(line, std::string_view(buf, formatNumber(x, buf)), width);
}

void appendFixed3Cell(std::string& line, double x, long width) {
    char buf[kNumberBufferSize];
    appendTXT(line, std::string_view(buf, formatFixed3(x, buf)), width);
}

}  // namespace korvel
