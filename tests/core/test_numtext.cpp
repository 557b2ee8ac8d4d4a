// Number texts of the report: the general number text and the fixed-3 text.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "common/case_printer.h"
#include "model/errors.h"
#include "report/numtext.h"

namespace korvel {
namespace {

using test::PrintTo;

// One input and its expected text, shared by the general and fixed-3 suites.
struct NumCase {
    const char* name;
    double in;
    const char* expected;
};
std::string caseName(const testing::TestParamInfo<NumCase>& info) { return info.param.name; }

class NumberText : public testing::TestWithParam<NumCase> {};

// The string form and the buffer form must give the same bytes; formatNumber returns the length it
// wrote.
TEST_P(NumberText, MatchesGeneralFormat) {
    EXPECT_EQ(numText(GetParam().in), GetParam().expected);
    char buf[kNumberBufferSize];
    const std::size_t n = formatNumber(GetParam().in, buf);
    EXPECT_EQ(std::string(buf, n), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberText,
    testing::Values(NumCase{"zero", 0.0, " 0"}, NumCase{"negative_zero", -0.0, " 0"},
                    NumCase{"three", 3.0, " 3"}, NumCase{"minus_twenty", -20.0, "-20"},
                    NumCase{"modulus", 2.1e8, " 210000000"}, NumCase{"area", 102e-4, " 0.0102"},
                    NumCase{"half", 0.5, " 0.5"}, NumCase{"minus_quarter", -0.25, "-0.25"},
                    NumCase{"small_exponent", 1.5e-5, " 1.5E-05"},
                    NumCase{"negative_small_exponent", -1.5e-5, "-1.5E-05"},
                    NumCase{"large_number", 1e22, " 1E+22"},
                    NumCase{"three_digit_exponent", 1e300, " 1E+300"},
                    NumCase{"tiny_three_digit_exponent", -2.5e-300, "-2.5E-300"},
                    NumCase{"lowest_positional", 1e-4, " 0.0001"},
                    NumCase{"below_lowest_positional", 9.9e-5, " 9.9E-05"},
                    NumCase{"rounds_up_to_positional", 0.00009999999999999999, " 0.0001"},
                    NumCase{"largest_positional_whole", 999999999999999.0, " 999999999999999"},
                    NumCase{"first_exponent_whole", 1e15, " 1E+15"},
                    NumCase{"rounds_up_to_exponent", 999999999999999.9, " 1E+15"},
                    NumCase{"sixteen_digits", 1234567890123456.0, " 1.23456789012346E+15"},
                    NumCase{"fifteen_digit_rounding", 123456789012345.6, " 123456789012346"},
                    NumCase{"carry_through_nines", 99999.99999999999, " 100000"},
                    NumCase{"third", 1.0 / 3.0, " 0.333333333333333"},
                    NumCase{"two_thirds_negative", -2.0 / 3.0, "-0.666666666666667"},
                    NumCase{"binary_noise_dropped", 0.1 + 0.2, " 0.3"},
                    NumCase{"tiny_support_residue", -4.76190476190476e-20,
                            "-4.76190476190476E-20"}),
    caseName);

// Same digits as numText, but a non-negative value loses its blank while the minus sign stays.
TEST(RawNumberText, DropsOnlyTheLeadingBlank) {
    EXPECT_EQ(rawNumText(3), "3");
    EXPECT_EQ(rawNumText(0), "0");
    EXPECT_EQ(rawNumText(-0.0), "0");
    EXPECT_EQ(rawNumText(-20), "-20");
    EXPECT_EQ(rawNumText(0.0102), "0.0102");
    EXPECT_EQ(rawNumText(210000000), "210000000");
    EXPECT_EQ(rawNumText(1e22), "1E+22");
}

class Fixed3Text : public testing::TestWithParam<NumCase> {};

// fixed3Text and formatFixed3 must agree byte for byte.
TEST_P(Fixed3Text, RoundsToThreeDecimals) {
    EXPECT_EQ(fixed3Text(GetParam().in), GetParam().expected);
    char buf[kNumberBufferSize];
    const std::size_t n = formatFixed3(GetParam().in, buf);
    EXPECT_EQ(std::string(buf, n), GetParam().expected);
}

// Exact halves round away from zero: 0.0625 gives 0.063 and -0.0625 gives -0.063. 2^-11 =
// 0.00048828125 is under half a thousandth, so it gives 0.000, while 2^-10 = 0.0009765625 gives
// 0.001. A negative value that rounds to zero prints with no sign. 4503599627370495.5 still shows
// its half as .500.
INSTANTIATE_TEST_SUITE_P(
    Cases, Fixed3Text,
    testing::Values(NumCase{"twelve_and_a_half", 12.5, "12.500"}, NumCase{"zero", 0.0, "0.000"},
                    NumCase{"negative_zero", -0.0, "0.000"},
                    NumCase{"minus_pi", -3.14159, "-3.142"}, NumCase{"thirty", 30.0, "30.000"},
                    NumCase{"minus_thirty", -30.0, "-30.000"}, NumCase{"below_one", 0.25, "0.250"},
                    NumCase{"exact_half_up", 0.0625, "0.063"},  // to_chars alone gives 0.062
                    NumCase{"exact_half_negative", -0.0625, "-0.063"},
                    NumCase{"exact_half_above_one", -2.0625, "-2.063"},
                    NumCase{"exact_half_large", 1099511627776.0625, "1099511627776.063"},
                    NumCase{"exact_half_beyond_2_pow_42", 17592186044416.0625,
                            "17592186044416.063"},
                    NumCase{"largest_with_a_fraction", 4503599627370495.5, "4503599627370495.500"},
                    NumCase{"two_pow_minus_11_rounds_down", 0.00048828125, "0.000"},
                    NumCase{"two_pow_minus_10_rounds_up", 0.0009765625, "0.001"},
                    NumCase{"smallest_subnormal", -4.9406564584124654e-324, "0.000"},
                    NumCase{"exact_half_rounding_to_even_digit", 0.1875, "0.188"},
                    NumCase{"negative_rounds_to_zero", -0.0004, "0.000"},
                    NumCase{"tiny_negative", -1e-12, "0.000"},
                    NumCase{"negative_rounds_to_one_thousandth", -0.0006, "-0.001"},
                    NumCase{"rounds_up_a_digit", 9.9996, "10.000"},
                    NumCase{"no_thousands_separator", 1234567.891, "1234567.891"},
                    NumCase{"large_whole", 1e15, "1000000000000000.000"}),
    caseName);

// The text is the exact binary value rounded to 15 digits, as the C
// library's %.15G writes it: on random bit patterns, on random values of
// every size, and on values next to the halfway points of the 15-digit
// grid (16-digit decimals ending in 5), where a quick road from the
// shortest digits would round the wrong way.
TEST(NumberText, AgreesWithTheCLibrarysGeneralFormat) {
    // A fixed seed makes a failing value repeat on every run.
    std::mt19937_64 rng(2024);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-320, 305);
    std::uniform_int_distribution<std::int64_t> digits15(100000000000000, 999999999999999);
    // The expected text puts a blank or a minus before %.15G of the absolute value, the form
    // numText is checked against. Non-finite inputs are skipped because numText throws on them,
    // ASSERT stops at the first mismatch, and hexfloat shows the exact bits.
    const auto check = [](double x) {
        if (!std::isfinite(x)) return;
        char expected[64];
        std::snprintf(expected, sizeof expected, "%s%.15G", x < 0 ? "-" : " ", std::fabs(x));
        ASSERT_EQ(numText(x), expected) << std::hexfloat << x;
    };
    for (int i = 0; i < 300000; ++i) {
        // Random bit patterns reach subnormals, negative zero and both signs; NaN and infinity are
        // filtered by check.
        check(std::bit_cast<double>(rng()));
        check((i % 2 ? -1 : 1) * mantissa(rng) * std::pow(10.0, exponent(rng)));
        // d.dddddddddddddd5 x 10^k and its neighbours.
        const std::string half =
            std::to_string(digits15(rng)) + "5e" + std::to_string(exponent(rng) / 20);
        const double h = std::strtod(half.c_str(), nullptr);
        check(h);
        // nextafter toward 0 and toward 1e300 gives the doubles one step either side of the parsed
        // tie.
        check(std::nextafter(h, 0.0));
        check(std::nextafter(h, 1e300));
    }
}

// Away from exact halves the text is the correctly rounded decimal of the
// binary value, which the library's fixed conversion also gives.
TEST(Fixed3Text, AgreesWithCorrectRoundingAwayFromHalves) {
    // Magnitudes from about 1e-8 to 1e18 cover both rounding to zero and values with more digits
    // than a double holds.
    std::mt19937_64 rng(12345);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-8, 17);
    for (int i = 0; i < 20000; ++i) {
        const double x = (i % 2 ? -1 : 1) * mantissa(rng) * std::pow(10.0, exponent(rng));
        // An exact half of a thousandth is an odd number of sixteenths.
        const double sixteenths = std::fabs(x) * 16.0;
        if (sixteenths == std::floor(sixteenths) && std::fmod(sixteenths, 2.0) == 1.0) continue;
        char buf[kNumberBufferSize];
        const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, 3);
        std::string expected(buf, res.ptr);
        // fixed3Text prints a negative value rounded to zero as unsigned, so the reference is
        // brought to that form.
        if (expected == "-0.000") expected = "0.000";
        ASSERT_EQ(fixed3Text(x), expected) << "x = " << x;
    }
}

// The exact binary value of 1e300 has 301 integer digits and ".000" adds 4; the largest double has
// 309 digits plus a sign, and that must still fit kNumberBufferSize.
TEST(Fixed3Text, HugeValuesPrintEveryDigit) {
    const std::string big = fixed3Text(1e300);
    EXPECT_EQ(big.size(), 301U + 4U);
    EXPECT_EQ(big.substr(0, 17), "10000000000000000");
    EXPECT_EQ(big.substr(big.size() - 4), ".000");
    const std::string most = fixed3Text(-std::numeric_limits<double>::max());
    EXPECT_EQ(most.size(), 1U + 309U + 4U);
    EXPECT_LE(most.size(), kNumberBufferSize);
    EXPECT_EQ(most.substr(0, 8), "-1797693");
}

// For all three formatters, infinities throw OverflowError and NaN throws NotANumberError.
TEST(NumberTexts, NonFiniteValuesThrow) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(numText(inf), OverflowError);
    EXPECT_THROW(numText(-inf), OverflowError);
    EXPECT_THROW(numText(nan), NotANumberError);
    EXPECT_THROW(rawNumText(inf), OverflowError);
    EXPECT_THROW(rawNumText(nan), NotANumberError);
    EXPECT_THROW(fixed3Text(-inf), OverflowError);
    EXPECT_THROW(fixed3Text(nan), NotANumberError);
}

// Each cell appends its text padded with blanks to the width: "-20" to 6 and "12.500" to 8.
TEST(NumberTexts, CellsAppendPaddedTexts) {
    std::string line = "x";
    appendNumberCell(line, -20, 6);
    appendFixed3Cell(line, 12.5, 8);
    EXPECT_EQ(line, "x-20   12.500  ");
}

}  // namespace
}  // namespace korvel
