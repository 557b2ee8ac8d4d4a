#include "report/numtext.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "model/errors.h"

namespace korvel {

namespace {

// A report (and a raw data text) never shows inf or NaN.
void requireFinite(double x) {
    if (std::isnan(x)) throw NotANumberError("数值不是数字（NaN），不能写成文字");
    if (std::isinf(x)) throw OverflowError("数值超出双精度数范围（无穷大），不能写成文字");
}

// ---- fixed-3 text ---------------------------------------------------------

// Writes m thousandths as "d.ddd" (at least one digit before the point).
std::size_t writeThousandths(std::uint64_t m, char* out) {
    char digits[24] = {'0', '0', '0'};  // leading zeros for m < 1000: 63 -> "0063"
    char* const first = digits + 3;
    const char* const last = std::to_chars(first, digits + sizeof digits, m).ptr;
    const char* const start = std::min<const char*>(first, last - 4);
    const auto whole = static_cast<std::size_t>(last - 3 - start);
    std::memcpy(out, start, whole);
    out[whole] = '.';
    std::memcpy(out + whole + 1, last - 3, 3);
    return whole + 4;
}

// The magnitude a rounded to three decimals, halves away from zero, exactly:
// with a = M * 2^-s (M the 53-bit significand), a * 1000 = M * 1000 / 2^s,
// and M * 1000 < 2^63 fits in 64 bits, so the quotient and the remainder
// decide the rounding without any decimal conversion of the binary value.
std::size_t writeFixed3Magnitude(double a, char* out, char* end) {
    const auto bits = std::bit_cast<std::uint64_t>(a);
    const auto biased = static_cast<int>(bits >> 52);  // sign bit is 0 for a magnitude
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased >= 1075) {  // a >= 2^52: a whole number, nothing to round
        const auto res = std::to_chars(out, end, a, std::chars_format::fixed, 3);
        return static_cast<std::size_t>(res.ptr - out);
    }
    // Subnormals and everything below 2^-11 are below 0.0005 and round to 0.
    const int shift = biased == 0 ? 64 : 1075 - biased;
    if (shift >= 64) return writeThousandths(0, out);
    const std::uint64_t n = ((std::uint64_t{1} << 52) | fraction) * 1000U;
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    const std::uint64_t remainder = n & ((half << 1) - 1);
    return writeThousandths((n >> shift) + (remainder >= half ? 1U : 0U), out);
}

}  // namespace

std::size_t formatNumber(double x, char* buf) {
    requireFinite(x);
    buf[0] = x < 0.0 ? '-' : ' ';  // -0 compares equal to 0 and gets the blank
    // General format with 15 significant digits: the exact binary value
    // rounded to 15 digits, trailing zeros dropped, exponent form when the
    // decimal exponent after rounding is below -4 or at least 15, exponent
    // with a sign and at least two digits. Locale-independent.
    const auto res = std::to_chars(buf + 1, buf + kNumberBufferSize, std::fabs(x),
                                   std::chars_format::general, 15);
    const auto n = static_cast<std::size_t>(res.ptr - buf);
    for (std::size_t i = n; i-- > 1;) {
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
    const bool roundsToZero = n == 5 && std::memcmp(buf + 1, "0.000", 5) == 0;
    if (x < 0.0 && !roundsToZero) {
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

namespace {

// TXT of an ASCII text: its length in characters is its length in bytes.
void appendAsciiCell(std::string& line, const char* text, std::size_t length, long width) {
    line.append(text, length);
    if (width > 0 && length < static_cast<std::size_t>(width))
        line.append(static_cast<std::size_t>(width) - length, ' ');
}

}  // namespace

void appendNumberCell(std::string& line, double x, long width) {
    char buf[kNumberBufferSize];
    appendAsciiCell(line, buf, formatNumber(x, buf), width);
}

void appendFixed3Cell(std::string& line, double x, long width) {
    char buf[kNumberBufferSize];
    appendAsciiCell(line, buf, formatFixed3(x, buf), width);
}

}  // namespace korvel
