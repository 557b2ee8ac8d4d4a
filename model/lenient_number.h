// The lenient number reading of the guided input's fields.
//
// Blanks, tabs and line feeds anywhere in the text are ignored. Then an
// optional sign, digits with an optional decimal point and an optional
// exponent (E or D in either case, an optional sign, digits) are read;
// reading stops at the first other character. A text without a leading
// number reads as 0: "2.1e8" is 2.1E+08, "102e-4" is 0.0102, "3 " is 3,
// "12abc" is 12, "abc" is 0, "1 2" is 12.
#pragma once

#include <string_view>

namespace korvel {

struct LenientNumber {
    double value = 0;         // the number read; 0 without one or when out of range
    bool wholeText = false;   // the text is that number and nothing else
    bool outOfRange = false;  // the number is too large for a double (1E+400)
};

LenientNumber readLenient(std::string_view text);

// readLenient(text).value
double lenientNumber(std::string_view text);

}  // namespace korvel
