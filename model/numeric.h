// Number conversions shared by the whole core: 16-bit values, array
// subscripts taken from numbers, and checks that keep inf and NaN out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvel {

// 2^53: every whole number up to it is exact in a double, so a subscript
// taken from a number is whole and exact only within it.
inline constexpr double kMaxExactWhole = 9007199254740992.0;

// Rounds half to even and converts to a 16-bit signed integer.
// Throws OverflowError outside -32768..32767, NotANumberError for NaN.
// `what` names the value in the reason, e.g. "单元 3 的末端号".
std::int16_t toInt16(double value, std::string_view what);

// Rounds half to even to a whole number usable as a subscript.
// Throws NotANumberError for NaN and IndexError for a magnitude beyond 2^53.
long roundIndex(double value, std::string_view what);

// The same rounding without a reason of its own: nullopt for NaN or a
// magnitude beyond 2^53, so that the caller names the place in its reason.
std::optional<long> wholeIndex(double value);

// Returns a / b; throws DivisionByZeroError when b is exactly zero and
// OverflowError / NotANumberError when the quotient is not finite.
double checkedDiv(double a, double b, std::string_view what);

// Returns x when finite; otherwise throws OverflowError (inf) or NotANumberError (NaN).
double checkedFinite(double x, std::string_view what);

// Node and direction of degree of freedom `dof` (from 1), as a reason
// fragment: "结点 5 的 Y 方向".
std::string dofName(long dof);

}  // namespace korvel
