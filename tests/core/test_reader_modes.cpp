// The two modes of the one reader of the raw data text agree: a text that
// the strict mode (the computation's) refuses is refused by the lenient
// mode (the reading while typing) with the same reason at the same place
// as its first fault, and both hold a count to the same limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/case_printer.h"
#include "common/example_model.h"
#include "common/scratch_env.h"
#include "model/errors.h"
#include "model/frame.h"
#include "model/model_tables.h"
#include "rawdata/count_limits.h"
#include "rawdata/field_survey.h"
#include "rawdata/live_reading.h"
#include "rawdata/raw_reader.h"
#include "rawdata/record_reader.h"

namespace korvel {
namespace {

using test::kExampleLines;
using test::PrintTo;

// The example with line `line` (from 1) replaced.
std::string exampleWith(std::size_t line, const std::string& replacement) {
    std::vector<std::string> lines = kExampleLines;
    lines.at(line - 1) = replacement;
    return test::joined(lines, "\r\n");
}

FieldSurvey surveyOf(const std::string& text) {
    StringSource source(text);
    return surveyFields(source);
}

// The strict mode's error, straight from the reader of the records.
ReadFault strictError(const std::string& text) {
    const FieldSurvey survey = surveyOf(text);
    StringSource source(text);
    Frame f;
    RecordLines lines;
    try {
        readRecordsStrict(source, survey, f, lines, kMaxModelArrayBytes);
    } catch (const FormatError& e) {
        return {e.what(), e.place()};
    }
    ADD_FAILURE() << "the strict mode read it";
    return {};
}

// The lenient mode's first fault in text order.
ReadFault lenientFirstFault(const std::string& text) {
    const FieldSurvey survey = surveyOf(text);
    StringSource source(text);
    Frame f;
    RecordLines lines;
    const LenientRead read = readRecordsLenient(source, survey, f, lines);
    if (read.faults.empty()) {
        ADD_FAILURE() << "the lenient mode found no fault";
        return {};
    }
    return *std::min_element(
        read.faults.begin(), read.faults.end(), [](const ReadFault& a, const ReadFault& b) {
            return a.place.line != b.place.line ? a.place.line < b.place.line
                                                : a.place.field < b.place.field;
        });
}

struct RefusedCase {
    const char* name;
    std::string text;
    const char* reason;
    ErrorPlace place;
};

class ReaderModes : public test::ScratchEnvTest, public testing::WithParamInterface<RefusedCase> {};

// Each mode by itself, without the strict reader's recourse to the lenient
// one (giandata), finds the same fault; so does giandata through the
// scratch file.
TEST_P(ReaderModes, StrictErrorIsTheLenientFirstFault) {
    const RefusedCase& c = GetParam();
    const ReadFault strict = strictError(c.text);
    const ReadFault lenient = lenientFirstFault(c.text);
    EXPECT_EQ(strict.reason, c.reason);
    EXPECT_EQ(strict.place, c.place);
    EXPECT_EQ(lenient.reason, strict.reason);
    EXPECT_EQ(lenient.place, strict.place);
    Frame f;
    try {
        giandata(f, c.text);
        ADD_FAILURE() << "giandata read it";
    } catch (const FormatError& e) {
        EXPECT_EQ(e.what(), strict.reason);
        EXPECT_EQ(e.place(), strict.place);
    }
    const LiveReading live = readLive(c.text);
    EXPECT_EQ(live.state, LiveState::Fault);
    EXPECT_EQ(live.message, strict.reason);
    EXPECT_EQ(live.place, strict.place);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ReaderModes,
    testing::Values(
        RefusedCase{"count_not_a_number", exampleWith(2, "200,abc,3,6,1"),
                    "第 2 行第 2 个字段（单元总数）“abc”不是数字", ErrorPlace::atField(2, 2)},
        // The strict mode reads the element rows before it sizes the node
        // arrays; the lenient mode stops at the count.
        RefusedCase{"negative_node_count", exampleWith(2, "200,2,-3,6,1"),
                    "第 2 行第 3 个字段（结点总数）为负数", ErrorPlace::atField(2, 3)},
        RefusedCase{"fractional_count", exampleWith(2, "200,2.5,3,6,1"),
                    "第 2 行第 2 个字段（单元总数）“2.5”不是整数", ErrorPlace::atField(2, 2)},
        RefusedCase{"count_beyond_a_double", exampleWith(2, "200,2,3,1e999,1"),
                    "第 2 行第 4 个字段（约束条件总数）“1e999”超出双精度数范围",
                    ErrorPlace::atField(2, 4)},
        RefusedCase{"nodal_load_count_not_a_number", exampleWith(14, "x"),
                    "第 14 行第 1 个字段（结点荷载数）“x”不是数字", ErrorPlace::atField(14, 1)},
        RefusedCase{"member_load_count_beyond_16_bits", exampleWith(16, "32768"),
                    "第 16 行第 1 个字段（非结点荷载数）“32768”不是 0～32767 之间的整数",
                    ErrorPlace::atField(16, 1)},
        RefusedCase{"end_node_beyond_16_bits", exampleWith(4, "2,40000,1,2"),
                    "第 4 行第 2 个字段（末端号）40000 超出 16 位整数范围",
                    ErrorPlace::atField(4, 2)},
        RefusedCase{"end_node_not_a_number", exampleWith(3, "1,abc,1,2"),
                    "第 3 行第 2 个字段（末端号）“abc”不是数字", ErrorPlace::atField(3, 2)},
        RefusedCase{"value_beyond_a_double", exampleWith(3, "1,2,1e400,2"),
                    "第 3 行第 3 个字段（面积）“1e400”超出双精度数范围", ErrorPlace::atField(3, 3)},
        RefusedCase{"quote_cut_by_a_line_end", exampleWith(1, "\"平面,\"VS\"x"),
                    "第 1 行第 1 个字段的引号没有结束：结束的双引号之后应是逗号或行尾，且不能跨行",
                    ErrorPlace::atField(1, 1)}),
    [](const auto& info) { return std::string(info.param.name); });

// The example's lines with lines [first, last] (from 1) left out and line 2
// replaced.
std::string exampleWithout(std::size_t first, std::size_t last, const std::string& control) {
    std::vector<std::string> lines = kExampleLines;
    lines.at(1) = control;
    lines.erase(lines.begin() + static_cast<long>(first - 1),
                lines.begin() + static_cast<long>(last));
    return test::joined(lines, "\r\n");
}

struct ZeroCountCase {
    const char* name;
    std::string text;
    const char* strictReason;
    ErrorPlace strictPlace;
    LiveState live;
    const char* liveMessage;
};

class ZeroCount : public test::ScratchEnvTest, public testing::WithParamInterface<ZeroCountCase> {};

// A count of 0 of elements, nodes or constraints refuses the computation,
// but a text being typed or drawn passes through it: the lenient mode reads
// on and calls the text not finished, unless it finds a fault elsewhere.
TEST_P(ZeroCount, RefusedWhenStrictNotFinishedWhenLenient) {
    const ZeroCountCase& c = GetParam();
    const ReadFault strict = strictError(c.text);
    EXPECT_EQ(strict.reason, c.strictReason);
    EXPECT_EQ(strict.place, c.strictPlace);
    Frame f;
    EXPECT_THROW(giandata(f, c.text), FormatError);
    const LiveReading live = readLive(c.text);
    EXPECT_EQ(live.state, c.live);
    EXPECT_EQ(live.message, c.liveMessage);
    if (c.live == LiveState::Fault) {
        EXPECT_EQ(live.place, c.strictPlace);
    }
    // Not finished although every record is there.
    if (c.live == LiveState::Incomplete) {
        EXPECT_TRUE(live.next.empty()) << live.next;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Counts, ZeroCount,
    testing::Values(
        ZeroCountCase{"no_elements",
                      "\"\",\"\",\"\"\r\n200,0,2,3,1\r\n0,0\r\n0,4\r\n11,0\r\n12,0\r\n13,"
                      "0\r\n1\r\n2,10,0,0\r\n0\r\n",
                      "第 2 行第 2 个字段（单元总数）“0”不是 1～32767 之间的整数",
                      ErrorPlace::atField(2, 2), LiveState::Incomplete,
                      "尚未输入单元：单元总数为 0"},
        ZeroCountCase{"no_constraints", exampleWithout(8, 13, "200,2,3,0,1"),
                      "第 2 行第 4 个字段（约束条件总数）“0”不是 1～32767 之间的整数",
                      ErrorPlace::atField(2, 4), LiveState::Incomplete,
                      "尚未输入约束条件：约束条件总数为 0"},
        // Only the first table still to be entered is named.
        ZeroCountCase{"nothing_drawn_yet", "\"\",\"\",\"\"\n200,0,0,0,1\n0\n0\n",
                      "第 2 行第 2 个字段（单元总数）“0”不是 1～32767 之间的整数",
                      ErrorPlace::atField(2, 2), LiveState::Incomplete,
                      "尚未输入单元：单元总数为 0"},
        // Members without nodes: faults elsewhere, and the count of 0 is the
        // first of them.
        ZeroCountCase{"no_nodes_but_elements", exampleWith(2, "200,2,0,6,1"),
                      "第 2 行第 3 个字段（结点总数）“0”不是 1～10922 之间的整数（每个结点有 3 "
                      "个自由度，自由度总数不能超过 32767）",
                      ErrorPlace::atField(2, 3), LiveState::Fault,
                      "第 2 行第 3 个字段（结点总数）“0”不是 1～10922 之间的整数（每个结点有 3 "
                      "个自由度，自由度总数不能超过 32767）"},
        // A 0 typed for the element count with the rows there: they are read
        // as the next table's and fail; the count is named, as by the strict
        // mode.
        ZeroCountCase{"elements_typed_as_0", exampleWith(2, "200,0,3,6,1"),
                      "第 2 行第 2 个字段（单元总数）“0”不是 1～32767 之间的整数",
                      ErrorPlace::atField(2, 2), LiveState::Fault,
                      "第 2 行第 2 个字段（单元总数）“0”不是 1～32767 之间的整数"},
        // No elements, then a node count beyond its limit: the numbering of
        // the live checks must not size its arrays by it.
        ZeroCountCase{"no_elements_then_a_node_count_beyond_the_limit",
                      "\"\",\"\",\"\"\n200,0,410000000,1,1\n0\n0\n",
                      "第 2 行第 2 个字段（单元总数）“0”不是 1～32767 之间的整数",
                      ErrorPlace::atField(2, 2), LiveState::Fault,
                      "第 2 行第 2 个字段（单元总数）“0”不是 1～32767 之间的整数"}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the example holds the count of `kind`.
ErrorPlace countPlace(ItemKind kind) {
    switch (kind) {
        case ItemKind::Element:
            return ErrorPlace::atField(2, 2);
        case ItemKind::Node:
            return ErrorPlace::atField(2, 3);
        case ItemKind::Constraint:
            return ErrorPlace::atField(2, 4);
        case ItemKind::NodalLoad:
            return ErrorPlace::atField(14, 1);
        case ItemKind::MemberLoad:
        case ItemKind::None:
            break;
    }
    return ErrorPlace::atField(16, 1);
}

// The text of the example with the count of `kind` typed as `count`.
std::string exampleWithCount(ItemKind kind, const std::string& count) {
    const ErrorPlace at = countPlace(kind);
    if (at.line != 2) return exampleWith(static_cast<std::size_t>(at.line), count);
    std::vector<std::string> fields = {"200", "2", "3", "6", "1"};
    fields.at(static_cast<std::size_t>(at.field - 1)) = count;
    return exampleWith(
        2, fields[0] + "," + fields[1] + "," + fields[2] + "," + fields[3] + "," + fields[4]);
}

// Just outside its limits every count is refused by both modes with the
// limit's reason, except a count of 0 below the limit, which the lenient
// mode takes for a table still to be entered; at its lower limit it is read.
TEST(ReaderModes, EveryCountHasOneLimitInBothModes) {
    for (const ModelTable& t : modelTables()) {
        const CountLimit limit = countLimit(t.kind);
        SCOPED_TRACE(t.countLabel);
        std::vector<long> outside = {limit.most + 1};
        if (limit.least > 0) outside.push_back(limit.least - 1);
        for (const long n : outside) {
            const std::string text = exampleWithCount(t.kind, std::to_string(n));
            const std::string reason = countOutsideReason(std::to_string(n), limit);
            const ReadFault strict = strictError(text);
            EXPECT_NE(strict.reason.find("（" + std::string(t.countLabel) + "）" + reason),
                      std::string::npos)
                << strict.reason;
            EXPECT_EQ(strict.place, countPlace(t.kind));
            if (n == 0) {
                const FieldSurvey survey = surveyOf(text);
                StringSource source(text);
                Frame f;
                RecordLines lines;
                const LenientRead read = readRecordsLenient(source, survey, f, lines);
                EXPECT_EQ(read.missing,
                          std::string("尚未输入") + t.item + "：" + t.countLabel + "为 0");
                EXPECT_TRUE(std::none_of(
                    read.faults.begin(), read.faults.end(),
                    [&](const ReadFault& fault) { return fault.place == countPlace(t.kind); }));
                continue;
            }
            const ReadFault lenient = lenientFirstFault(text);
            EXPECT_EQ(lenient.reason, strict.reason);
            EXPECT_EQ(lenient.place, strict.place);
        }
        // The least count: the example's rows beyond it are text after the
        // model, which is ignored.
        const std::string least = exampleWithCount(t.kind, std::to_string(limit.least));
        const LiveReading live = readLive(least);
        EXPECT_TRUE(
            std::none_of(live.faults.begin(), live.faults.end(),
                         [&](const LiveFault& fault) { return fault.place == countPlace(t.kind); }))
            << live.message;
    }
}

}  // namespace
}  // namespace korvel
