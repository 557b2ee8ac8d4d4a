#include "model/lenient_number.h"

#include <locale.h>
#include <stdlib.h>

#include <cmath>
#include <string>

namespace korvel {

namespace {

bool isIgnored(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isExponentMark(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

// The "C" locale, so that the decimal point is "." whatever the user's locale.
locale_t cLocale() {
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

std::size_t copyDigits(const std::string& s, std::size_t& i, std::string& out) {
    const std::size_t start = i;
    while (i < s.size() && isDigit(s[i])) out += s[i++];
    return i - start;
}

// The exponent part from s[i] on ("E", "D+05"); an exponent mark without
// digits is no exponent, and reading stops before it.
void copyExponent(const std::string& s, std::size_t& i, std::string& out) {
    if (i >= s.size() || !isExponentMark(s[i])) return;
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
    if (copyDigits(s, j, exponent) == 0) return;
    out += exponent;
    i = j;
}

}  // namespace

LenientNumber readLenient(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (char c : text) {
        if (!isIgnored(c)) s += c;
    }
    LenientNumber result;
    std::string canonical;  // the number part in the form strtod reads
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') canonical += '-';
        ++i;
    }
    std::size_t digits = copyDigits(s, i, canonical);
    if (i < s.size() && s[i] == '.') {
        canonical += '.';
        ++i;
        digits += copyDigits(s, i, canonical);
    }
    if (digits == 0) return result;
    copyExponent(s, i, canonical);
    result.hasNumber = true;
    result.wholeText = i == s.size();
    const double x = ::strtod_l(canonical.c_str(), nullptr, cLocale());
    if (std::isinf(x)) {
        result.outOfRange = true;
        return result;
    }
    result.value = x;  // a value too small for a double reads as 0 or a subnormal
    return result;
}

double lenientNumber(std::string_view text) { return readLenient(text).value; }

}  // namespace korvel
