// The decimal number syntax shared by the raw data reader and the lenient
// reading of the guided fields: an optional sign, digits with an optional
// decimal point, and an exponent (E, e, D or d, an optional sign, digits).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace korvel {

struct NumberScan {
    std::string canonical;   // the number in the form strtod reads ("-1.5e3")
    std::size_t digits = 0;  // mantissa digits; 0 means there is no number
    std::size_t end = 0;     // where the number ends in the text scanned
};

// Scans the number at the start of `s`. An exponent mark that no digit
// follows is not part of the number: the scan ends before it.
NumberScan scanNumber(std::string_view s);

// The value of a canonical text, read with "." as the decimal point
// whatever the user's locale; inf when it is beyond a double.
double canonicalValue(const std::string& canonical);

}  // namespace korvel
