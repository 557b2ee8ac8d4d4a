// The field tokenizer and the reading of numeric fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/case_printer.h"
#include "model/errors.h"
#include "rawdata/field_reader.h"

namespace korvel {
namespace {

using test::PrintTo;

// Hands out one byte per read, so that every field crosses buffer ends.
class TrickleSource : public ByteSource {
  public:
    // The view does not own its text, so the string given here must outlive the source, as each
    // test's parameter does.
    explicit TrickleSource(std::string_view text) : text_(text) {}
    // Whatever n asks for, at most one byte is handed out, and 0 once the text is used up or when
    // n is 0; the reader must therefore refill after every byte and join each field across
    // refills.
    std::size_t read(char* buf, std::size_t n) override {
        if (text_.empty() || n == 0) return 0;
        buf[0] = text_.front();
        text_.remove_prefix(1);
        return 1;
    }

  private:
    std::string_view text_;
};

// Each field as "line:index:text", with a leading Q when it was quoted.
std::vector<std::string> fieldsOf(ByteSource& source) {
    // The reader is drained until next returns false, and each field is encoded with its line and
    // its index within that line, both counted from 1, so one string comparison checks the text,
    // the place and the quoting together.
    FieldReader reader(source);
    std::vector<std::string> out;
    Field f;
    while (reader.next(f)) {
        out.push_back((f.quoted ? "Q" : "") + std::to_string(f.line) + ":" +
                      std::to_string(f.index) + ":" + f.text);
    }
    // The reader's running count must equal the number of fields next handed out, so a miscount
    // fails every split case.
    EXPECT_EQ(reader.count(), static_cast<long>(out.size()));
    return out;
}

struct SplitCase {
    const char* name;
    std::string text;
    std::vector<std::string> fields;
};
class SplitFields : public testing::TestWithParam<SplitCase> {};
// Each case runs twice, from the whole string and from one byte per read, and both must give the
// same list; a field split across refills must come out as one field.
TEST_P(SplitFields, WholeBufferAndByteByByteAgree) {
    StringSource whole(GetParam().text);
    EXPECT_EQ(fieldsOf(whole), GetParam().fields);
    TrickleSource trickle(GetParam().text);
    EXPECT_EQ(fieldsOf(trickle), GetParam().fields);
}
// A comma at the very end of the text adds no field, but a comma before a line end adds an empty
// one ("1,\r\n2" gives three fields). A blank line is one empty field. Blanks at the text's end
// add nothing. A quote that is not followed by blanks and then a comma or line end is taken as
// part of the field.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitFields,
    testing::Values(
        SplitCase{"commas_and_crlf", "a,b\r\nc\r\n", {"1:1:a", "1:2:b", "2:1:c"}},
        SplitCase{"lf_and_lone_cr", "1\n2\r3", {"1:1:1", "2:1:2", "3:1:3"}},
        SplitCase{"blanks_around_plain_fields", "  1 ,\t2 \t\r\n", {"1:1:1", "1:2:2"}},
        SplitCase{"empty_between_commas", "1,,2", {"1:1:1", "1:2:", "1:3:2"}},
        SplitCase{"blank_line_is_empty_field", "1\r\n\r\n2", {"1:1:1", "2:1:", "3:1:2"}},
        SplitCase{"comma_before_line_end", "1,\r\n2", {"1:1:1", "1:2:", "2:1:2"}},
        SplitCase{"comma_at_text_end", "1,2,", {"1:1:1", "1:2:2"}},
        SplitCase{"blanks_at_text_end", "1\r\n   ", {"1:1:1"}}, SplitCase{"empty_text", "", {}},
        SplitCase{"quoted_with_comma", "\"a,b\",c", {"Q1:1:a,b", "1:2:c"}},
        SplitCase{"quotes_inside_quoted", "\"say \"hi\"\",x", {"Q1:1:say \"hi\"", "1:2:x"}},
        SplitCase{"quote_then_blanks_then_comma", "\"ab\"  ,c", {"Q1:1:ab", "1:2:c"}},
        SplitCase{"quote_then_text_is_inside", "\"a\" b\" ,c", {"Q1:1:a\" b", "1:2:c"}},
        SplitCase{"quoted_keeps_blanks", "\" x \"", {"Q1:1: x "}},
        SplitCase{"empty_quoted", "\"\",\"\"\r\n", {"Q1:1:", "Q1:2:"}},
        SplitCase{"quote_inside_plain_field", "5\"x,1", {"1:1:5\"x", "1:2:1"}},
        SplitCase{"utf8_heading",
                  "\"平面刚结构1\",\"VS-100\",\"\"\r\n200",
                  {"Q1:1:平面刚结构1", "Q1:2:VS-100", "Q1:3:", "2:1:200"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each 200000-byte field spans many refills. One of the two is quoted, and its quotes must be
// stripped. After the third field, next returns false.
TEST(SplitFields, LongFieldsCrossTheBuffer) {
    const std::string longText(200000, 'x');
    const std::string text = longText + ",\"" + longText + "\",1";
    StringSource source(text);
    FieldReader reader(source);
    Field f;
    ASSERT_TRUE(reader.next(f));
    EXPECT_EQ(f.text, longText);
    ASSERT_TRUE(reader.next(f));
    EXPECT_EQ(f.text, longText);
    ASSERT_TRUE(reader.next(f));
    EXPECT_EQ(f.text, "1");
    EXPECT_FALSE(reader.next(f));
}

struct UnclosedCase {
    const char* name;
    std::string text;
    const char* reason;
};
class UnclosedQuote : public testing::TestWithParam<UnclosedCase> {};
// Fields are read until the reader throws; reaching the end of the text without a FormatError
// fails the case.
TEST_P(UnclosedQuote, FailsWithPlace) {
    StringSource source(GetParam().text);
    FieldReader reader(source);
    Field f;
    try {
        while (reader.next(f)) {
        }
        FAIL() << "no error";
    } catch (const FormatError& e) {
        // rfind with position 0 checks only that the message begins with the expected reason, so
        // the message may go on after it.
        EXPECT_EQ(std::string(e.what()).rfind(GetParam().reason, 0), 0U) << e.what();
    }
}
INSTANTIATE_TEST_SUITE_P(Cases, UnclosedQuote,
                         testing::Values(UnclosedCase{"at_text_end", "1,\"abc",
                                                      "第 1 行第 2 个字段的引号没有结束"},
                                         UnclosedCase{"not_across_lines", "1\r\n\"ab\r\nc\"",
                                                      "第 2 行第 1 个字段的引号没有结束"},
                                         UnclosedCase{"text_after_last_quote", "\"a\"b",
                                                      "第 1 行第 1 个字段的引号没有结束"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NumberCase {
    const char* name;
    const char* text;
    NumberKind kind;
    double value;
};
class ParseNumber : public testing::TestWithParam<NumberCase> {};
TEST_P(ParseNumber, Reads) {
    // x starts at -99 so that every case, even Empty and the failing kinds, proves that
    // parseNumber writes its result; the cases expect 0 there.
    double x = -99;
    EXPECT_EQ(parseNumber(GetParam().text, x), GetParam().kind);
    EXPECT_EQ(x, GetParam().value);
}
// D or d also marks the exponent ("2.1D8" reads as 2.1e8). An underflow such as 1e-400 still
// counts as a Number, with value 0, while an overflow is OutOfRange. Hex, "inf", "nan" and a
// decimal comma are refused, although strtod from the C library would take the first three.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseNumber,
    testing::Values(NumberCase{"whole", "12", NumberKind::Number, 12},
                    NumberCase{"negative_decimal", "-3.5", NumberKind::Number, -3.5},
                    NumberCase{"plus_sign", "+2", NumberKind::Number, 2},
                    NumberCase{"leading_point", ".5", NumberKind::Number, 0.5},
                    NumberCase{"trailing_point", "5.", NumberKind::Number, 5},
                    NumberCase{"exponent_e", "2.1E8", NumberKind::Number, 2.1e8},
                    NumberCase{"exponent_lower_negative", "102e-4", NumberKind::Number, 0.0102},
                    NumberCase{"exponent_d", "2.1D8", NumberKind::Number, 2.1e8},
                    NumberCase{"exponent_lower_d_plus", "1d+2", NumberKind::Number, 100},
                    NumberCase{"blanks_around", " \t7 \t", NumberKind::Number, 7},
                    NumberCase{"tiny_reads_as_zero", "1e-400", NumberKind::Number, 0},
                    NumberCase{"empty", "", NumberKind::Empty, 0},
                    NumberCase{"blanks_only", "  ", NumberKind::Empty, 0},
                    NumberCase{"too_large", "1e400", NumberKind::OutOfRange, 0},
                    NumberCase{"too_large_negative", "-1.8e308", NumberKind::OutOfRange, 0},
                    NumberCase{"letters", "abc", NumberKind::NotANumber, 0},
                    NumberCase{"number_then_letters", "5abc", NumberKind::NotANumber, 0},
                    NumberCase{"exponent_without_digits", "1e", NumberKind::NotANumber, 0},
                    NumberCase{"exponent_sign_only", "1e+", NumberKind::NotANumber, 0},
                    NumberCase{"point_only", ".", NumberKind::NotANumber, 0},
                    NumberCase{"sign_only", "-", NumberKind::NotANumber, 0},
                    NumberCase{"two_points", "1.2.3", NumberKind::NotANumber, 0},
                    NumberCase{"inner_blank", "1 2", NumberKind::NotANumber, 0},
                    NumberCase{"hex", "0x10", NumberKind::NotANumber, 0},
                    NumberCase{"infinity_word", "inf", NumberKind::NotANumber, 0},
                    NumberCase{"nan_word", "nan", NumberKind::NotANumber, 0},
                    NumberCase{"comma_decimal", "1,5", NumberKind::NotANumber, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvel
