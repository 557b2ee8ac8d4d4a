#include "report/numtext.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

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

namespace {

// The general format with 15 significant digits of |x|, by the slow road:
// the exact binary value rounded to 15 digits.
std::size_t generalExact(double a, char* out, char* end) {
    const auto res = std::to_chars(out, end, a, std::chars_format::general, 15);
    for (char* c = out; c != res.ptr; ++c) {
        if (*c == 'e') *c = 'E';
    }
    return static_cast<std::size_t>(res.ptr - out);
}

// Writes the significant digits d[0..n) with decimal exponent e (of d[0]) in
// the general format: fixed from 1E-4 up to below 1E15, else d.dddE+xx.
std::size_t writeGeneral(const char* d, int n, int e, char* out) {
    char* o = out;
    if (e < -4 || e >= 15) {
        *o++ = d[0];
        if (n > 1) {
            *o++ = '.';
            o = std::copy(d + 1, d + n, o);
        }
        *o++ = 'E';
        *o++ = e < 0 ? '-' : '+';
        const int a = e < 0 ? -e : e;
        if (a >= 100) *o++ = static_cast<char>('0' + a / 100);
        *o++ = static_cast<char>('0' + a / 10 % 10);
        *o++ = static_cast<char>('0' + a % 10);
    } else if (e < 0) {
        *o++ = '0';
        *o++ = '.';
        o = std::fill_n(o, -e - 1, '0');
        o = std::copy(d, d + n, o);
    } else {
        const int whole = e + 1;
        o = std::copy(d, d + std::min(n, whole), o);
        if (n < whole) o = std::fill_n(o, whole - n, '0');
        if (n > whole) {
            *o++ = '.';
            o = std::copy(d + whole, d + n, o);
        }
    }
    return static_cast<std::size_t>(o - out);
}

// The same text by the quick road, from the shortest digits that read back
// as the same double (S). Rounding S to 15 digits gives what rounding the
// exact value would, except when S is a 16-digit number ending in 5 (a
// halfway point of the 15-digit grid that the exact value may lie on
// either side of): no other halfway point can lie between the value and S,
// or the shortest digits would be that point's. Returns 0 for that case.
std::size_t generalQuick(double a, char* out) {
    char sci[32];
    const auto res = std::to_chars(sci, sci + sizeof sci, a, std::chars_format::scientific);
    char d[20];
    int n = 0;
    const char* c = sci;
    for (; c != res.ptr && *c != 'e'; ++c) {
        if (*c != '.') d[n++] = *c;
    }
    int e = 0;
    for (const char* x = c + 2; x < res.ptr; ++x) e = 10 * e + (*x - '0');
    if (c[1] == '-') e = -e;
    if (n > 15) {
        if (n == 16 && d[15] == '5') return 0;
        const bool up = d[15] >= '5';
        n = 15;
        if (up) {
            int i = n - 1;
            while (i >= 0 && d[i] == '9') d[i--] = '0';
            if (i < 0) {
                d[0] = '1';
                ++e;
            } else {
                ++d[i];
            }
        }
    }
    while (n > 1 && d[n - 1] == '0') --n;
    return writeGeneral(d, n, e, out);
}

}  // namespace

std::size_t formatNumber(double x, char* buf) {
    requireFinite(x);
    buf[0] = x < 0.0 ? '-' : ' ';  // -0 compares equal to 0 and gets the blank
    // General format with 15 significant digits: the exact binary value
    // rounded to 15 digits, trailing zeros dropped, exponent form when the
    // decimal exponent after rounding is below -4 or at least 15, exponent
    // with a sign and at least two digits. Locale-independent.
    const double a = std::fabs(x);
    // Below the normal range a double has fewer digits than 15, and its
    // shortest digits say less than its exact value.
    std::size_t n =
        a == 0.0 || a >= std::numeric_limits<double>::min() ? generalQuick(a, buf + 1) : 0;
    if (n == 0) n = generalExact(a, buf + 1, buf + kNumberBufferSize);
    return n + 1;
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
