// The live reading of a raw data text while it is typed: what was read,
// what comes next, and every fault with its line and field.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/case_printer.h"
#include "common/example_model.h"
#include "common/scratch_env.h"
#include "io/atomic_file.h"
#include "io/codec.h"
#include "rawdata/live_reading.h"
#include "rawdata/raw_reader.h"
#include "results/frame_model.h"

namespace korvel {
namespace {

using test::kExampleLines;
using test::PrintTo;

// The first `lines` lines of the example, each ended by a line feed, then `tail`.
std::string firstLines(std::size_t lines, const std::string& tail = "") {
    std::string text;
    for (std::size_t i = 0; i < lines; ++i) text += kExampleLines[i] + "\n";
    return text + tail;
}

// The example with line `line` (from 1) replaced.
std::string exampleWith(std::size_t line, const std::string& replacement) {
    std::vector<std::string> lines = kExampleLines;
    lines.at(line - 1) = replacement;
    return test::joined(lines, "\n");
}

struct Rows {
    double elements, nodes, constraints, nodalLoads, memberLoads;
};

void expectRows(const Frame& f, const Rows& rows) {
    EXPECT_EQ(f.elementCount, rows.elements);
    EXPECT_EQ(f.nodeCount, rows.nodes);
    EXPECT_EQ(f.constraintCount, rows.constraints);
    EXPECT_EQ(f.nodalLoadCount, rows.nodalLoads);
    EXPECT_EQ(f.memberLoadCount, rows.memberLoads);
    // The arrays hold exactly the rows read.
    EXPECT_EQ(f.elemArea.upper(), rows.elements);
    EXPECT_EQ(f.elemEndNode.upper(), rows.elements);
    EXPECT_EQ(f.nodeY.upper(), rows.nodes);
    EXPECT_EQ(f.supportDisp.upper(), rows.constraints);
    EXPECT_EQ(f.nodalLoadPM.upper(), rows.nodalLoads);
    EXPECT_EQ(f.memberLoadDist.upper(), rows.memberLoads);
}

TEST(LiveReading, CompleteExampleReadsTheWholeModel) {
    std::string noFinalLineEnd = test::joined(kExampleLines, "\n");
    noFinalLineEnd.pop_back();
    for (const std::string& text : {test::kExampleText, noFinalLineEnd}) {
        const LiveReading r = readLive(text);
        ASSERT_EQ(r.state, LiveState::Complete) << r.message;
        EXPECT_EQ(r.message, "已读入：单元 2，结点 3，约束条件 6，荷载：结点荷载 1、非结点荷载 1");
        EXPECT_TRUE(r.faults.empty());
        expectRows(r.frame, {2, 3, 6, 1, 1});
        EXPECT_EQ(r.frame.headingTexts[0], "平面刚结构1");
        EXPECT_EQ(r.frame.elemEndNode[2], 3);
        EXPECT_EQ(r.frame.nodeY[3].num(), 4);
        EXPECT_EQ(r.frame.memberLoadDist[1].num(), 6);
        EXPECT_EQ(r.frame.modulusE.num(), 200);
        EXPECT_EQ(*r.declared.nodeCount, 3);
        EXPECT_EQ(*r.declared.memberLoadCount, 1);
        EXPECT_EQ(r.lines.lineOf(ItemRef{ItemKind::Node, 3}), 7);
        EXPECT_EQ(r.lines.lineOf(ItemRef{ItemKind::MemberLoad, 1}), 17);
        const FrameModel m = readModel(r.frame);
        EXPECT_EQ(m.members.size(), 2u);
        EXPECT_EQ(m.supports.size(), 6u);
    }
}

// The row on each line, which the picture highlights for the text cursor:
// the example with element 1 over lines 3 and 4 and a line end after the
// last row. A line of no row (heading, control data, a count, the empty
// last line) names none; the reader of "输入完毕" records the same lines as
// the live reading.
TEST(LiveReading, NamesTheRowOnALine) {
    std::vector<std::string> lines = kExampleLines;
    lines[2] = "1,2";
    lines.insert(lines.begin() + 3, "1,2");
    const std::string text = test::joined(lines, "\n") + "\n";
    const LiveReading live = readLive(text);
    ASSERT_EQ(live.state, LiveState::Complete) << live.message;
    Frame f;
    RecordLines read;
    giandata(f, text, read);
    const ItemRef none;
    const std::pair<long, ItemRef> expected[] = {
        {1, none},
        {2, none},
        {3, {ItemKind::Element, 1}},
        {4, {ItemKind::Element, 1}},
        {5, {ItemKind::Element, 2}},
        {8, {ItemKind::Node, 3}},
        {14, {ItemKind::Constraint, 6}},
        {15, none},
        {16, {ItemKind::NodalLoad, 1}},
        {17, none},
        {18, {ItemKind::MemberLoad, 1}},
        {19, none},
    };
    for (const auto& [line, item] : expected) {
        EXPECT_EQ(live.lines.itemAt(line), item) << "line " << line;
        EXPECT_EQ(read.itemAt(line), item) << "line " << line << ", read by giandata";
    }
}

struct TruncationCase {
    const char* name;
    std::string text;
    const char* message;
    long nextLine;
    Rows rows;
    std::size_t members;  // members the picture can draw
};

class LiveTruncation : public testing::TestWithParam<TruncationCase> {};

TEST_P(LiveTruncation, SaysWhatComesNextAndHoldsTheRowsRead) {
    const TruncationCase& c = GetParam();
    const LiveReading r = readLive(c.text);
    ASSERT_EQ(r.state, LiveState::Incomplete) << r.message;
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(r.nextLine, c.nextLine);
    EXPECT_TRUE(r.faults.empty());
    expectRows(r.frame, c.rows);
    EXPECT_EQ(readModel(r.frame).members.size(), c.members);
}

INSTANTIATE_TEST_SUITE_P(
    Points, LiveTruncation,
    testing::Values(
        TruncationCase{"empty_text", "", "下一项：第 1 行，题名", 1, {0, 0, 0, 0, 0}, 0},
        TruncationCase{"mid_heading_in_an_open_quote",
                       "\"平面刚结构1\",\"VS",
                       "下一项：第 1 行，编号",
                       1,
                       {0, 0, 0, 0, 0},
                       0},
        TruncationCase{
            "after_the_heading", firstLines(1), "下一项：第 2 行，弹模E", 2, {0, 0, 0, 0, 0}, 0},
        TruncationCase{"mid_control",
                       firstLines(1, "200,2,3,"),
                       "下一项：第 2 行，约束条件总数",
                       2,
                       {0, 0, 0, 0, 0},
                       0},
        TruncationCase{"after_the_control",
                       firstLines(2),
                       "下一项：第 3 行，单元 1 的始点号",
                       3,
                       {0, 0, 0, 0, 0},
                       0},
        TruncationCase{"mid_element_row",
                       firstLines(3, "2,3,"),
                       "下一项：第 4 行，单元 2 的面积",
                       4,
                       {1, 0, 0, 0, 0},
                       0},
        TruncationCase{"mid_node_rows",
                       firstLines(6),
                       "下一项：第 7 行，结点 3 的 X坐标",
                       7,
                       {2, 2, 0, 0, 0},
                       1},
        // The last field has no delimiter after it: the next one goes on its line.
        TruncationCase{"last_field_not_ended",
                       firstLines(5, "0,4"),
                       "下一项：第 6 行，结点 3 的 X坐标",
                       6,
                       {2, 2, 0, 0, 0},
                       1},
        // "-" and "1e" are numbers being typed, not faults.
        TruncationCase{"sign_being_typed",
                       firstLines(6, "6,-"),
                       "下一项：第 7 行，结点 3 的 y坐标",
                       7,
                       {2, 2, 0, 0, 0},
                       1},
        TruncationCase{"exponent_being_typed",
                       firstLines(7, "11,1e"),
                       "下一项：第 8 行，约束条件 1 的支座位移",
                       8,
                       {2, 3, 0, 0, 0},
                       2},
        TruncationCase{"between_tables",
                       firstLines(13),
                       "下一项：第 14 行，结点荷载数",
                       14,
                       {2, 3, 6, 0, 0},
                       2},
        TruncationCase{"mid_nodal_load",
                       firstLines(14, "2,10"),
                       "下一项：第 15 行，结点荷载 1 的荷载Py",
                       15,
                       {2, 3, 6, 0, 0},
                       2},
        TruncationCase{"mid_member_load",
                       firstLines(16, "2,4,5,"),
                       "下一项：第 17 行，非结点荷载 1 的距始端距离",
                       17,
                       {2, 3, 6, 1, 0},
                       2},
        // A count larger than the rows typed so far is no fault.
        TruncationCase{"count_beyond_the_rows_typed",
                       "\"\",\"\",\"\"\n200,30000,10000,3,1\n1,2,1,1\n",
                       "下一项：第 4 行，单元 2 的始点号",
                       4,
                       {1, 0, 0, 0, 0},
                       0}),
    [](const auto& info) { return std::string(info.param.name); });

struct FaultCase {
    const char* name;
    std::string text;
    const char* reason;  // the first fault's reason, exactly
    ErrorPlace place;
};

ErrorPlace fieldOf(long line, long field, ErrorPlace row = {}) {
    row.line = line;
    row.field = field;
    return row;
}

class LiveFaultPlace : public testing::TestWithParam<FaultCase> {};

TEST_P(LiveFaultPlace, NamesTheFirstFaultAtItsField) {
    const FaultCase& c = GetParam();
    const LiveReading r = readLive(c.text);
    ASSERT_EQ(r.state, LiveState::Fault) << r.message;
    EXPECT_EQ(r.message, c.reason);
    EXPECT_EQ(r.place, c.place) << r.message;
    ASSERT_FALSE(r.faults.empty());
    EXPECT_EQ(r.faults.front().place, r.place);
}

const std::vector<FaultCase> kFaultCases = {
    FaultCase{"value_not_a_number", exampleWith(6, "0,abc"),
              "第 6 行第 2 个字段（Y坐标）的“abc”不是数字", fieldOf(6, 2)},
    FaultCase{"value_beyond_a_double", exampleWith(5, "1e400,0"),
              "第 5 行第 1 个字段（X坐标）“1e400”超出双精度数范围", fieldOf(5, 1)},
    FaultCase{"count_not_a_number", exampleWith(2, "200,x,3,6,1"),
              "第 2 行第 2 个字段（单元总数）“x”不是数字", fieldOf(2, 2)},
    FaultCase{"negative_count", exampleWith(2, "200,2,-3,6,1"),
              "第 2 行第 3 个字段（结点总数）为负数", fieldOf(2, 3)},
    FaultCase{"too_many_nodes", exampleWith(2, "200,2,10923,6,1"),
              "第 2 行第 3 个字段（结点总数）“10923”不是 1～10922 之间的整数（每个结点有 3 "
              "个自由度，自由度总数不能超过 32767）",
              fieldOf(2, 3)},
    FaultCase{"huge_load_count", firstLines(13, "1e9\n"),
              "第 14 行第 1 个字段（结点荷载数）“1e9”不是 0～32767 之间的整数", fieldOf(14, 1)},
    FaultCase{"modulus_not_positive", exampleWith(2, "0,2,3,6,1"), "弹模E 0 须大于 0",
              fieldOf(2, 1)},
    FaultCase{"load_cases_beyond_16_bits", exampleWith(2, "200,2,3,6,40000"),
              "荷载情况数的值 40000 超出 16 位整数范围 -32768..32767", fieldOf(2, 5)},
    FaultCase{"start_node_zero", exampleWith(3, "0,2,1,2"),
              "单元 1 的始端号 0 不是有效的结点号（应为 1～3）",
              fieldOf(3, 1, ErrorPlace::atElement(1))},
    FaultCase{"end_node_outside_the_nodes", exampleWith(4, "2,9,1,2"),
              "单元 2 的末端号 9 超出结点总数 3", fieldOf(4, 2, ErrorPlace::atElement(2))},
    FaultCase{"end_node_beyond_16_bits", exampleWith(4, "2,40000,1,2"),
              "第 4 行第 2 个字段（末端号）40000 超出 16 位整数范围", fieldOf(4, 2)},
    FaultCase{"area_zero", exampleWith(3, "1,2,0,2"), "单元 1 的面积 0 须大于 0",
              fieldOf(3, 3, ErrorPlace::atElement(1))},
    FaultCase{"inertia_negative", exampleWith(4, "2,3,1,-2"), "单元 2 的惯性矩 -2 须大于 0",
              fieldOf(4, 4, ErrorPlace::atElement(2))},
    // Node 3 typed on node 2: element 2 has no length. Its row comes
    // before the nodes, so it is the first fault although found later.
    FaultCase{"member_of_zero_length", exampleWith(7, "0,4"), "单元 2 长度为零（两端结点重合）",
              fieldOf(4, 1, ErrorPlace::atElement(2))},
    FaultCase{"constraint_direction_digit", exampleWith(9, "14,0"),
              "约束条件第 2 行（代码 14）的方向数字 4 不是 1（X）、2（Y）或 3（转角）",
              fieldOf(9, 1, ErrorPlace::atConstraint(2))},
    FaultCase{"constraint_on_a_missing_node", exampleWith(12, "92,0"),
              "约束条件第 5 行（代码 92）指向的自由度 26 超出总自由度数 9",
              fieldOf(12, 1, ErrorPlace::atConstraint(5))},
    FaultCase{"nodal_load_on_a_missing_node", exampleWith(15, "9,10,0,0"),
              "结点荷载第 1 行的结点号 9 超出结点总数 3",
              fieldOf(15, 1, ErrorPlace::atNodalLoad(1))},
    FaultCase{"member_load_on_a_missing_element", exampleWith(17, "5,4,5,6"),
              "非结点荷载第 1 行的单元号 5 超出单元总数 2",
              fieldOf(17, 1, ErrorPlace::atMemberLoad(1))},
    FaultCase{"member_load_of_unknown_type", exampleWith(17, "2,9,5,6"),
              "非结点荷载第 1 行的受载类型 9 不是 1～4",
              fieldOf(17, 2, ErrorPlace::atMemberLoad(1))},
    FaultCase{"quote_cut_by_a_line_end", exampleWith(1, "\"平面刚结构1\",\"VS-100\",\"abc"),
              "第 1 行第 3 个字段的引号没有结束：结束的双引号之后应是逗号或行尾，且不能跨行",
              fieldOf(1, 3)},
    // A fault in the rows read counts although the text is not complete.
    FaultCase{"fault_before_the_end_of_an_incomplete_text", firstLines(5, "0,4m\n"),
              "第 6 行第 2 个字段（Y坐标）的“4m”不是数字", fieldOf(6, 2)},
    // A field that swallowed its neighbour shifts every field after it.
    FaultCase{"full_width_comma", exampleWith(5, "0，0"),
              "第 5 行第 1 个字段（X坐标）的“0，0”不是数字", fieldOf(5, 1)},
    FaultCase{"blank_for_a_comma", exampleWith(7, "6 4"),
              "第 7 行第 1 个字段（X坐标）的“6 4”不是数字", fieldOf(7, 1)}};

INSTANTIATE_TEST_SUITE_P(Faults, LiveFaultPlace, testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

// "输入完毕" reads with the raw data reader: a text that it cannot read fails
// with the first fault the reading while typing shows, at the same place,
// or, where the reading while typing finds none, the text is one that
// stops early.
TEST(LiveReading, TheReaderFailsWithTheSameReasonAndPlace) {
    std::vector<std::pair<std::string, std::string>> texts;
    for (const FaultCase& c : kFaultCases) texts.emplace_back(c.name, c.text);
    texts.emplace_back("count_beyond_the_rows", exampleWith(16, "2"));
    texts.emplace_back("text_ends_in_a_row", firstLines(16, "2,4,5"));
    int failed = 0;
    for (const auto& [name, text] : texts) {
        Frame f;
        try {
            giandata(f, text);
        } catch (const FormatError& e) {
            ++failed;
            const LiveReading r = readLive(text);
            if (r.state != LiveState::Fault) {
                EXPECT_EQ(r.state, LiveState::Incomplete) << name;
                continue;
            }
            EXPECT_EQ(e.what(), r.faults.front().reason) << name;
            EXPECT_EQ(e.place(), r.faults.front().place) << name;
        }
    }
    EXPECT_GE(failed, 10) << "most of these texts cannot be read";
    for (const char* name : {"full_width_comma", "blank_for_a_comma"}) {
        const auto c =
            std::find_if(kFaultCases.begin(), kFaultCases.end(),
                         [&](const FaultCase& k) { return k.name == std::string(name); });
        ASSERT_NE(c, kFaultCases.end());
        Frame f;
        try {
            giandata(f, c->text);
            ADD_FAILURE() << name << " was read";
        } catch (const FormatError& e) {
            EXPECT_EQ(std::string(e.what()), c->reason) << name;
            EXPECT_EQ(e.place(), c->place) << name;
        }
    }
}

TEST(LiveReading, ListsEveryFaultInTextOrder) {
    std::vector<std::string> lines = kExampleLines;
    lines[16] = "2,9,5,6";  // line 17: type
    lines[2] = "1,2,0,2";   // line 3: area
    lines[5] = "0,x";       // line 6: not a number
    const LiveReading r = readLive(test::joined(lines, "\n"));
    ASSERT_EQ(r.faults.size(), 3u);
    EXPECT_EQ(r.faults[0].place.line, 3);
    EXPECT_EQ(r.faults[1].place.line, 6);
    EXPECT_EQ(r.faults[2].place.line, 17);
    EXPECT_EQ(r.message, r.faults[0].reason);
    // The faulty rows stay in the frame for the picture.
    expectRows(r.frame, {2, 3, 6, 1, 1});
}

// Every cut of a sound text right after a delimiter is incomplete without
// a fault, and the rows read only grow as the text grows; the whole text
// is complete. (tests/data/two_bay_settlement.dat: member loads of three
// types, a settling support and two load cases.)
TEST(LiveReading, EveryCutOfASoundTextAtADelimiterIsIncompleteWithoutFault) {
    const std::string text = decodeText(readWholeFile(
        (std::filesystem::path(KORVEL_TEST_DATA_DIR) / "two_bay_settlement.dat").string()));
    double rowsBefore = 0;
    for (std::size_t n = 0; n < text.size(); ++n) {
        if (n > 0 && text[n - 1] != ',' && text[n - 1] != '\n') continue;
        const LiveReading r = readLive(text.substr(0, n));
        ASSERT_EQ(r.state, LiveState::Incomplete) << n << ": " << r.message;
        const Frame& f = r.frame;
        const double rows =
            f.elementCount + f.nodeCount + f.constraintCount + f.nodalLoadCount + f.memberLoadCount;
        EXPECT_GE(rows, rowsBefore) << n;
        rowsBefore = rows;
    }
    EXPECT_EQ(readLive(text).state, LiveState::Complete) << readLive(text).message;
}

// One element from node 1 to node 10922 makes every column of the last
// node reach the top: the skyline needs more than 32,767 entries.
TEST(LiveReading, ProfileBeyondSixteenBitAddressesIsAFault) {
    std::string text = "\"\",\"\",\"\"\n200,1,10922,3,1\n1,10922,1,1\n";
    for (int n = 1; n <= 10922; ++n) text += std::to_string(n) + ",0\n";
    text += "11,0\n12,0\n13,0\n0\n0\n";
    const LiveReading r = readLive(text);
    ASSERT_EQ(r.state, LiveState::Fault);
    EXPECT_NE(r.message.find("刚度矩阵的存储量超过 32767"), std::string::npos) << r.message;
    EXPECT_EQ(r.place, ErrorPlace::atField(2, 3)) << "placed at the node count";
}

// The live reading never goes through the scratch file: it reads with a
// scratch folder that cannot be made, where the reader of 输入完毕 fails.
class LiveScratch : public test::ScratchEnvTest {};

TEST_F(LiveScratch, ReadsWithoutTheScratchFile) {
    ASSERT_EQ(::mkdir(folder().c_str(), 0700), 0);
    ASSERT_EQ(::chmod(folder().c_str(), 0755), 0);  // a folder the scratch file refuses
    Frame f;
    EXPECT_THROW(giandata(f, test::kExampleText), FormatError);
    const LiveReading r = readLive(test::kExampleText);
    EXPECT_EQ(r.state, LiveState::Complete) << r.message;
    EXPECT_FALSE(scratchExists());
}

}  // namespace
}  // namespace korvel
