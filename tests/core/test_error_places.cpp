// Every error that names a line, field, node, element or row carries that
// place as data, and the reader remembers on which line each row began, so
// the place leads to the line of the raw data text the user typed.
#include <gtest/gtest.h>

#include <string>

#include "common/analysis_fixture.h"
#include "common/example_model.h"
#include "common/scratch_env.h"
#include "model/errors.h"
#include "rawdata/raw_reader.h"

namespace korvel {
namespace {

using test::compute;
using test::ScratchEnvTest;

// The example frame, laid out with a blank-free line per record; `line`
// (from 1) is replaced by `replacement`.
std::string exampleWith(int line, const std::string& replacement) {
    std::string text;
    int n = 0;
    for (const std::string& l : test::kExampleLines) {
        ++n;
        text += (n == line ? replacement : l) + "\n";
    }
    return text;
}

struct PlaceCase {
    const char* name;
    int line;              // the line replaced
    const char* replaced;  // its new text
    ErrorPlace place;      // the place the error carries
    long expectedLine;     // the line that place leads to
};

class ComputationPlace : public ScratchEnvTest, public testing::WithParamInterface<PlaceCase> {};

TEST_P(ComputationPlace, LeadsToTheFaultyLine) {
    const PlaceCase& c = GetParam();
    Frame f;
    Report report;
    const auto out = compute(f, report, exampleWith(c.line, c.replaced));
    ASSERT_FALSE(out.ok);
    EXPECT_EQ(out.place, c.place) << out.reason;
    EXPECT_EQ(out.line, c.expectedLine) << out.reason;
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ComputationPlace,
    testing::Values(
        PlaceCase{"value_kept_as_text", 6, "0,4m", ErrorPlace::atField(6, 2), 6},
        PlaceCase{"element_of_zero_length", 4, "2,2,1,2", ErrorPlace::atElement(2), 4},
        PlaceCase{"element_end_outside_nodes", 3, "1,7,1,2", ErrorPlace::atElement(1), 3},
        PlaceCase{"constraint_code_outside", 12, "92,0", ErrorPlace::atConstraint(5), 12},
        PlaceCase{"constraint_direction_digit", 9, "14,0", ErrorPlace::atConstraint(2), 9},
        PlaceCase{"element_without_area", 4, "2,3,0,2", ErrorPlace::atElement(2), 4},
        PlaceCase{"nodal_load_on_missing_node", 15, "9,10,0,0", ErrorPlace::atNodalLoad(1), 15},
        PlaceCase{"member_load_on_missing_element", 17, "5,4,5,6", ErrorPlace::atMemberLoad(1), 17},
        PlaceCase{"member_load_of_unknown_type", 17, "2,9,5,6", ErrorPlace::atMemberLoad(1), 17}),
    [](const auto& info) { return std::string(info.param.name); });

// A node touched by no element and held by nothing leads to the line of
// that node's record.
class NodePlace : public ScratchEnvTest {};

TEST_F(NodePlace, LeadsToTheNodeRecord) {
    const std::string text =
        "\"t\",\"\",\"\"\n200,1,3,3,1\n1,2,1,2\n0,0\n0,4\n6,4\n11,0\n12,0\n13,0\n0\n0\n";
    Frame f;
    Report report;
    const auto out = compute(f, report, text);
    ASSERT_FALSE(out.ok);
    EXPECT_EQ(out.place.node, 3) << out.reason;
    EXPECT_EQ(out.line, 6) << "node 3 is the third node row, on line 6";
}

struct FormatCase {
    const char* name;
    std::string text;
    ErrorPlace place;
};

class FormatPlace : public ScratchEnvTest, public testing::WithParamInterface<FormatCase> {};

TEST_P(FormatPlace, NamesLineAndField) {
    Frame f;
    try {
        giandata(f, GetParam().text);
        FAIL() << "no format error";
    } catch (const FormatError& e) {
        EXPECT_EQ(e.place(), GetParam().place) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Errors, FormatPlace,
    testing::Values(
        FormatCase{"count_not_a_number", exampleWith(2, "200,x,3,6,1"), ErrorPlace::atField(2, 2)},
        FormatCase{"negative_count", exampleWith(2, "200,2,-3,6,1"), ErrorPlace::atField(2, 3)},
        FormatCase{"end_node_beyond_16_bits", exampleWith(4, "2,40000,1,2"),
                   ErrorPlace::atField(4, 2)},
        FormatCase{"unclosed_quote", exampleWith(1, "\"平面刚结构1\",\"VS-100\",\"abc"),
                   ErrorPlace::atField(1, 3)},
        FormatCase{"text_ends_early", "\"a\",\"b\",\"c\"\n200,2,3\n", ErrorPlace::atField(2, 3)},
        FormatCase{"count_beyond_the_text", exampleWith(16, "9"), ErrorPlace::atField(16, 1)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvel
