// The lenient number reading of the guided input's fields.
#include <gtest/gtest.h>

#include <string>

#include "common/case_printer.h"
#include "model/lenient_number.h"

namespace korvel {
namespace {

using test::PrintTo;

// One case: the text, the value expected, and whether the whole text was taken as the number
// rather than only a leading part of it.
struct LenientCase {
    const char* name;
    const char* text;
    double value;
    bool wholeText;
};
std::string caseName(const testing::TestParamInfo<LenientCase>& info) { return info.param.name; }

class Lenient : public testing::TestWithParam<LenientCase> {};

// Each case is read twice, in full and through lenientNumber, and both must give the same value.
// No case here is out of range; 1e-400 underflows to 0 without the flag.
TEST_P(Lenient, ReadsTheLeadingNumber) {
    const LenientCase& c = GetParam();
    const LenientNumber n = readLenient(c.text);
    EXPECT_DOUBLE_EQ(n.value, c.value);
    EXPECT_EQ(n.wholeText, c.wholeText);
    EXPECT_FALSE(n.outOfRange);
    EXPECT_DOUBLE_EQ(lenientNumber(c.text), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Lenient,
    testing::Values(
        LenientCase{"modulus", "2.1e8", 2.1e8, true}, LenientCase{"area", "102e-4", 0.0102, true},
        LenientCase{"inertia", "32240e-8", 32240e-8, true},
        LenientCase{"negative", "-20", -20, true}, LenientCase{"plus_sign", "+7", 7, true},
        LenientCase{"trailing_blank", "3 ", 3, true},
        LenientCase{"blanks_tabs_line_feeds_inside", " 1\t2\n.5 ", 12.5, true},
        LenientCase{"d_exponent", "1.5D3", 1500, true},
        LenientCase{"upper_e_signed_exponent", "4E+2", 400, true},
        LenientCase{"point_first", ".25", 0.25, true}, LenientCase{"trailing_point", "5.", 5, true},
        LenientCase{"number_then_letters", "12abc", 12, false},
        LenientCase{"second_point_stops", "1.2.3", 1.2, false},
        LenientCase{"exponent_without_digits", "3e", 3, false},
        LenientCase{"exponent_sign_without_digits", "3e+x", 3, false},
        LenientCase{"letters_only", "abc", 0, false}, LenientCase{"empty", "", 0, false},
        LenientCase{"sign_only", "-", 0, false}, LenientCase{"point_only", ".", 0, false},
        LenientCase{"comma_is_no_point", "2,5", 2, false},
        LenientCase{"tiny_reads_zero", "1e-400", 0, true}),
    caseName);

// A magnitude beyond a double's range, of either sign and even with a huge exponent, sets
// outOfRange and reads as exactly 0.
TEST(Lenient, NumberTooLargeForADoubleIsFlaggedAndReadsZero) {
    for (const char* text : {"1e400", "-1e400", "9e999999999999"}) {
        const LenientNumber n = readLenient(text);
        EXPECT_TRUE(n.outOfRange) << text;
        EXPECT_EQ(n.value, 0.0) << text;
    }
}

}  // namespace
}  // namespace korvel
