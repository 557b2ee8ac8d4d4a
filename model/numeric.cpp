/*
 * Implements the shared number conversions and checks: rounding to 16-bit values and to
 * subscripts, and division and finiteness checks that throw typed errors. Each error's reason
 * starts with the caller's name for the value, `what`. The file also builds reason text for a
 * degree of freedom and for out-of-range subscripts, and holds the out-of-line parts of Value.
 */
#include "model/numeric.h"

#include <cmath>
#include <string>

#include "model/array.h"
#include "model/dof.h"
#include "model/errors.h"
#include "model/value.h"

namespace korvel {

namespace {
std::string named(std::string_view what) { return std::string(what); }
}  // namespace

std::int16_t toInt16(double value, std::string_view what) {
    if (std::isnan(value)) throw NotANumberError(named(what) + "不是数字");
    // With half to even, 2.5 becomes 2 and 3.5 becomes 4, so 32767.5 rounds to 32768 and is
    // rejected below.
    const double r = std::nearbyint(value);  // the default rounding mode: half to even
    if (r < -32768.0 || r > 32767.0) {
        // The rounded value is clamped to ±9e18 before the cast to long long, so a huge or
        // infinite value still gives a defined number in the reason.
        throw OverflowError(
            named(what) + "的值 " +
            std::to_string(static_cast<long long>(std::fmax(std::fmin(r, 9e18), -9e18))) +
            " 超出 16 位整数范围 -32768..32767");
    }
    return static_cast<std::int16_t>(r);
}

long roundIndex(double value, std::string_view what) {
    if (std::isnan(value)) throw NotANumberError(named(what) + "不是数字");
    const double r = std::nearbyint(value);
    if (std::fabs(r) > kMaxExactWhole) throw IndexError(named(what) + "的下标超出范围");
    return static_cast<long>(r);
}

// Below 2^52 in magnitude, adding and taking away 2^52 (with the value's
// sign) rounds to the nearest whole number, halves to even, exactly as
// nearbyint does in the default rounding mode, without a library call:
// the computation asks this for every node and element number it reads.
std::optional<long> wholeIndex(double value) {
    constexpr double kTwo52 = 4503599627370496.0;
    double r = 0;
    if (std::fabs(value) < kTwo52) {
        const double shift = std::copysign(kTwo52, value);
        // For example, 2.5 + 2^52 lies halfway between 2^52+2 and 2^52+3 and goes to the even one,
        // so taking 2^52 away leaves 2; -2.5 uses -2^52 and gives -2.
        r = (value + shift) - shift;
    } else {
        r = std::nearbyint(value);
    }
    // The negated comparison also sends NaN to nullopt, because every comparison with NaN is
    // false.
    if (!(std::fabs(r) <= kMaxExactWhole)) return std::nullopt;
    return static_cast<long>(r);
}

double checkedDiv(double a, double b, std::string_view what) {
    // Only an exact zero is refused here. A tiny divisor passes, and an overflowing quotient is
    // reported by checkedFinite as OverflowError.
    if (b == 0.0) throw DivisionByZeroError(named(what) + "：除数为零");
    return checkedFinite(a / b, what);
}

double checkedFinite(double x, std::string_view what) {
    if (std::isnan(x)) throw NotANumberError(named(what) + "的结果不是数字");
    if (std::isinf(x)) throw OverflowError(named(what) + "的结果超出双精度数范围");
    return x;
}

std::string dofName(long dof) {
    static const char* const kDirection[] = {"", " X 方向", " Y 方向", "转角"};
    const Dof d = Dof::of(dof);
    return "结点 " + std::to_string(d.node) + " 的" + kDirection[digit(d.direction)];
}

void throwSubscript(const char* label, long index, long upper) {
    // An upper bound below 1 is reported as an empty array rather than as the range "1..0".
    throw IndexError(std::string("“") + label + "”的下标 " + std::to_string(index) + " 超出范围 " +
                     (upper >= 1 ? "1.." + std::to_string(upper) : "（数组为空）"));
}

void throwSubscript2(const char* label, long row, long col, long rows, long cols) {
    throw IndexError(std::string("“") + label + "”的下标 (" + std::to_string(row) + ", " +
                     std::to_string(col) + ") 超出范围 (1.." + std::to_string(rows) + ", 1.." +
                     std::to_string(cols) + ")");
}

void Value::throwNotANumber() const {
    throw NotANumberError(read_->where + "的“" + read_->text + "”不是数字",
                          ErrorPlace::atField(read_->line, read_->field));
}

const std::string& Value::noText() {
    // A function-local static, so that text() and where() of a number return a reference that
    // stays valid.
    static const std::string empty;
    return empty;
}

}  // namespace korvel
