// Small text helpers for the reasons of analysis errors: numbers as the
// user typed them ("7", "2.5"), and the place of a node's degrees of freedom.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

namespace korvel {

// A number for an error reason: whole numbers without a decimal point,
// others with up to 15 significant digits.
inline std::string reasonNumber(double x) {
    if (std::isfinite(x) && x == std::floor(x) && std::fabs(x) < 1e15) {
        return std::to_string(static_cast<long long>(x));
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", x);
    return buf;
}

}  // namespace korvel
