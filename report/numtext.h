// Number texts of the report and of the raw data writer.
//
// Number text: a blank for a value >= 0, "-" otherwise; at most 15
// significant digits, shortest form, "." as separator; positional for
// 1E-4 <= |x| < 1E15, else exponent form with at least two exponent digits
// (" 0.5", "-0.25", " 1.5E-05", " 1E+22"). Fixed-3 text: three decimals,
// halves away from zero, never "-0.000". Neither ever shows inf or NaN:
// a value that is not finite throws.
#pragma once

#include <cstddef>
#include <string>

namespace korvel {

// Buffer size that every formatter below fits in, fixed-3 of 1E+308 included.
inline constexpr std::size_t kNumberBufferSize = 400;

// Writes the number text of x into buf; returns its length.
std::size_t formatNumber(double x, char* buf);
std::string numText(double x);

// The number text without its leading blank (raw data writer).
std::string rawNumText(double x);

// Writes the fixed-3 text of x into buf; returns its length.
std::size_t formatFixed3(double x, char* buf);
// The fixed-3 text as a string (the picture's value labels).
std::string fixed3Text(double x);

// TXT of the number text / fixed-3 text of x, appended to `line` through a
// stack buffer: the report's per-cell path, without a temporary string.
void appendNumberCell(std::string& line, double x, long width);
void appendFixed3Cell(std::string& line, double x, long width);

}  // namespace korvel
