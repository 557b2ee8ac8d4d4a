// Fixed-width report columns: character counting and padding.
#include <gtest/gtest.h>

#include <string>

#include "common/case_printer.h"
#include "report/txt.h"

namespace korvel {
namespace {

using test::PrintTo;

// Each case holds a name used as the test's suffix, a text, a width in characters, and the padded
// text that both TXT and appendTXT must give.
struct TxtCase {
    const char* name;
    std::string text;
    long width;
    std::string expected;
};

class TxtColumns : public testing::TestWithParam<TxtCase> {};

TEST_P(TxtColumns, PadsToWidthInCharacters) {
    const TxtCase& c = GetParam();
    EXPECT_EQ(TXT(c.text, c.width), c.expected);
    // appendTXT must add the same padded text after what the line already holds, here a leading
    // bar.
    std::string line = "|";
    appendTXT(line, c.text, c.width);
    EXPECT_EQ(line, "|" + c.expected);
}

// Thirty ASCII characters, longer than the width of 25 it is given below.
const std::string k30 = "abcdefghijklmnopqrstuvwxyz0123";

// Widths count characters, not bytes: " 序号" is three characters, so width 9 adds six spaces. A
// text at or beyond its width, or with a zero or negative width, comes back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, TxtColumns,
    testing::Values(TxtCase{"label_of_three_chars", " 序号", 9, " 序号" + std::string(6, ' ')},
                    TxtCase{"label_of_seven_chars", " 约束条件总数", 9,
                            " 约束条件总数" + std::string(2, ' ')},
                    TxtCase{"label_of_eight_chars", " 荷载到始端距离", 18,
                            " 荷载到始端距离" + std::string(10, ' ')},
                    TxtCase{"ascii_number", " 12", 11, " 12" + std::string(8, ' ')},
                    TxtCase{"exact_width", " 非结点荷载", 6, " 非结点荷载"},
                    TxtCase{"longer_than_width_is_not_cut", k30, 25, k30},
                    TxtCase{"zero_width", " 序号", 0, " 序号"},
                    TxtCase{"negative_width", " 序号", -5, " 序号"},
                    TxtCase{"empty_text", "", 15, std::string(15, ' ')},
                    TxtCase{"four_byte_character", "\xF0\x9F\x98\x80", 3, "\xF0\x9F\x98\x80  "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CharCount, CountsCodePointsNotBytes) {
    EXPECT_EQ(charCount(""), 0U);
    EXPECT_EQ(charCount("VS-100"), 6U);
    // Five three-byte characters and a digit make 16 bytes but 6 characters.
    EXPECT_EQ(charCount("平面刚结构1"), 6U);
    EXPECT_EQ(charCount(" 结点X方向位移"), 8U);
    EXPECT_EQ(charCount("\xC3\xA9\xF0\x9F\x98\x80"), 2U);  // a two-byte and a four-byte character
}

}  // namespace
}  // namespace korvel
