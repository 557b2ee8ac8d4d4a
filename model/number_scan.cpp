#include "model/number_scan.h"

#include <locale.h>
#include <stdlib.h>

namespace korvel {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isExponentMark(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

// Copies a run of digits from s[i] on into out; returns how many.
std::size_t copyDigits(std::string_view s, std::size_t& i, std::string& out) {
    const std::size_t start = i;
    while (i < s.size() && isDigit(s[i])) out += s[i++];
    return i - start;
}

// The exponent part from s[i] on; copied only when digits follow the mark.
void copyExponent(std::string_view s, std::size_t& i, std::string& out) {
    if (i >= s.size() || !isExponentMark(s[i])) return;
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
    if (copyDigits(s, j, exponent) == 0) return;
    out += exponent;
    i = j;
}

// The "C" locale, so that the decimal point is "." whatever the user's locale.
locale_t cLocale() {
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

}  // namespace

NumberScan scanNumber(std::string_view s) {
    NumberScan scan;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') scan.canonical += '-';
        ++i;
    }
    scan.digits = copyDigits(s, i, scan.canonical);
    if (i < s.size() && s[i] == '.') {
        scan.canonical += '.';
        ++i;
        scan.digits += copyDigits(s, i, scan.canonical);
    }
    if (scan.digits == 0) return scan;
    copyExponent(s, i, scan.canonical);
    scan.end = i;
    return scan;
}

double canonicalValue(const std::string& canonical) {
    return ::strtod_l(canonical.c_str(), nullptr, cLocale());
}

}  // namespace korvel
