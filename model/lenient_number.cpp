/*
 * Reads a number leniently: strips blanks, tabs and line feeds, scans the leading number, and
 * reports whether that number covered the stripped text and whether it overflowed a double.
 */
#include "model/lenient_number.h"

#include <cmath>
#include <string>

#include "model/number_scan.h"

namespace korvel {

namespace {

bool isIgnored(char c) { return c == ' ' || c == '\t' || c == '\n'; }

}  // namespace

LenientNumber readLenient(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (char c : text) {
        if (!isIgnored(c)) s += c;
    }
    LenientNumber result;
    const NumberScan scan = scanNumber(s);
    if (scan.digits == 0) return result;
    // Compared against the stripped text, so "3 " counts as whole while "12abc" does not.
    result.wholeText = scan.end == s.size();
    const double x = canonicalValue(scan.canonical);
    if (std::isinf(x)) {
        result.outOfRange = true;
        return result;
    }
    result.value = x;  // a value too small for a double reads as 0 or a subnormal
    return result;
}

double lenientNumber(std::string_view text) { return readLenient(text).value; }

}  // namespace korvel
