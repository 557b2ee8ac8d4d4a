// 16-bit conversion, checked arithmetic, bounds-checked arrays and resetAll.
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <optional>

#include "common/case_printer.h"
#include "model/array.h"
#include "model/errors.h"
#include "model/frame.h"
#include "model/numeric.h"
#include "report/report.h"

namespace korvel {
namespace {

using test::PrintTo;

struct Int16Case {
    const char* name;
    double in;
    int out;
};
class ToInt16 : public testing::TestWithParam<Int16Case> {};
// toInt16 rounds halves to the even neighbour, so 2.5 gives 2 and 3.5 gives 4; the second argument
// is only a label.
TEST_P(ToInt16, RoundsHalfToEven) { EXPECT_EQ(toInt16(GetParam().in, "x"), GetParam().out); }
INSTANTIATE_TEST_SUITE_P(Cases, ToInt16,
                         testing::Values(Int16Case{"half_down_to_even", 2.5, 2},
                                         Int16Case{"half_up_to_even", 3.5, 4},
                                         Int16Case{"negative_half", -2.5, -2},
                                         Int16Case{"above_half", 2.500001, 3},
                                         Int16Case{"upper_limit", 32767.0, 32767},
                                         Int16Case{"lower_limit", -32768.0, -32768},
                                         Int16Case{"rounds_into_range", 32767.4, 32767}),
                         [](const auto& info) { return std::string(info.param.name); });

// Rounding comes before the range check, so 32767.4 passes but 32767.5 becomes 32768 and
// overflows; NaN raises its own error type, not an overflow.
TEST(ToInt16, OutOfRangeAndNaNThrow) {
    EXPECT_THROW(toInt16(32767.5, "x"), OverflowError);  // rounds to 32768
    EXPECT_THROW(toInt16(-32769.0, "x"), OverflowError);
    EXPECT_THROW(toInt16(1e300, "x"), OverflowError);
    EXPECT_THROW(toInt16(std::nan(""), "x"), NotANumberError);
}

// 0/0 is reported as a division by zero, not as NaN. A finite quotient too large for a double,
// 1e300/1e-300, is an OverflowError.
TEST(CheckedArithmetic, DivisionAndNonFiniteResults) {
    EXPECT_DOUBLE_EQ(checkedDiv(1.0, 4.0, "x"), 0.25);
    EXPECT_THROW(checkedDiv(1.0, 0.0, "x"), DivisionByZeroError);
    EXPECT_THROW(checkedDiv(0.0, 0.0, "x"), DivisionByZeroError);
    EXPECT_THROW(checkedDiv(1e300, 1e-300, "x"), OverflowError);
    EXPECT_THROW(checkedFinite(std::numeric_limits<double>::infinity(), "x"), OverflowError);
    EXPECT_THROW(checkedFinite(std::nan(""), "x"), NotANumberError);
}

// A whole number read from a field rounds as nearbyint does (halves to
// even), up to the largest whole number a double holds exactly.
TEST(WholeIndex, RoundsAsNearbyintDoes) {
    // The list covers halves of both signs, a value just below 2.5 that must round down, and
    // values around 2^52, at and above which every double is already whole.
    const double big = 4503599627370496.0;  // 2^52
    for (const double x : {0.0,
                           -0.0,
                           0.3,
                           0.5,
                           1.5,
                           2.5,
                           -0.5,
                           -1.5,
                           -2.5,
                           2.4999999999999996,
                           7.0,
                           -7.0,
                           12345.5,
                           32767.49,
                           big - 0.5,
                           big - 1.5,
                           -(big - 0.5),
                           big,
                           big + 1,
                           2 * big,
                           9007199254740992.0,
                           -9007199254740992.0}) {
        const std::optional<long> got = wholeIndex(x);
        ASSERT_TRUE(got.has_value()) << x;
        EXPECT_EQ(*got, static_cast<long>(std::nearbyint(x))) << std::setprecision(17) << x;
    }
    // 2^53 is still accepted above, while 2^54 is refused here, along with both infinities and
    // NaN.
    for (const double x :
         {1.8014398509481984e16, std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        EXPECT_FALSE(wholeIndex(x).has_value()) << x;
}

TEST(Array, SubscriptOutsideAllocationThrowsWithLabel) {
    // A fresh array has upper 0. allocate(3) makes 1 to 3 valid; 4 and -1 throw an IndexError
    // whose message carries the array's label.
    Array1<double> a("X坐标");
    EXPECT_EQ(a.upper(), 0);
    a.allocate(3);
    a[3] = 1.5;
    EXPECT_EQ(a[3], 1.5);
    try {
        a[4] = 0;
        FAIL() << "no error";
    } catch (const IndexError& e) {
        EXPECT_NE(std::string(e.what()).find("X坐标"), std::string::npos) << e.what();
    }
    EXPECT_THROW(a[-1], IndexError);
    a.allocate(2);
    // Allocating again, even to a smaller size, starts from zeroes, so the 1.5 stored before is
    // not kept.
    EXPECT_EQ(a[2], 0.0) << "re-allocation zeroes";

    // Each subscript is checked against its own bound: row 7 of 6 and column 3 of 2 both throw.
    Array2<double> m("固端力");
    m.allocate(6, 2);
    m(6, 2) = 7;
    EXPECT_EQ(m(6, 2), 7);
    EXPECT_THROW(m(7, 1), IndexError);
    EXPECT_THROW(m(1, 3), IndexError);
}

TEST(Value, TextFieldFailsWhenUsedAndNamesItsPlace) {
    // The text is kept as it is and no error is raised until num() is asked for; the message then
    // names the stored place and the text.
    const Value v = Value::fromText("abc", "第 7 行第 2 个字段");
    try {
        (void)v.num();
        FAIL() << "no error";
    } catch (const NotANumberError& e) {
        EXPECT_STREQ(e.what(), "第 7 行第 2 个字段的“abc”不是数字");
    }
    EXPECT_EQ(Value(2.5).num(), 2.5);
}

TEST(ResetAll, EmptiesCountsAndArrays) {
    Frame f;
    f.elementCount = 3;
    f.nodeX.allocate(4);
    f.locationVectors.allocate(6, 3);
    f.globalStiffness.allocate(9);
    f.failedPivot = 4;
    f.headingTexts[0] = "题名";
    // resetAll zeroes the counts, failedPivot and every array size, but leaves headingTexts as
    // they were.
    resetAll(f);
    EXPECT_EQ(f.elementCount, 0);
    EXPECT_EQ(f.nodeX.upper(), 0);
    EXPECT_EQ(f.locationVectors.rows(), 0);
    EXPECT_EQ(f.locationVectors.cols(), 0);
    EXPECT_EQ(f.globalStiffness.upper(), 0);
    EXPECT_EQ(f.failedPivot, 0);
    EXPECT_EQ(f.headingTexts[0], "题名") << "the heading texts belong to the window";
}

TEST(ReportBuffer, DisplayAppendsCrLfAndEnforcesTheCap) {
    // The cap of 20 covers the whole text: the 6 bytes held plus the 16-character line and its CR
    // LF come to 24, so that display throws and the text stays as it was.
    Report r(20);
    r.display("A");
    r.display("B");
    EXPECT_EQ(r.text(), "A\r\nB\r\n");
    EXPECT_EQ(r.lineCount(), 2u);
    EXPECT_THROW(r.display("0123456789abcdef"), ReportTooLargeError);
    EXPECT_EQ(r.text(), "A\r\nB\r\n") << "the failing line is not half written";
}

}  // namespace
}  // namespace korvel
