// The 16-bit limits of the model reached exactly: the skyline profile, the
// end node triple of LCVCT and the load-case counter; large reports and
// the report size cap. Models come from a generator, not from files.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "common/analysis_fixture.h"
#include "common/case_printer.h"
#include "common/frame_builder.h"
#include "common/report_lines.h"
#include "common/scratch_env.h"

namespace korvel {
namespace {

using test::PrintTo;

using test::compute;
using test::linesOf;
using test::Outcome;
using test::ScratchEnvTest;

constexpr double kE = 1000.0;  // modulus; every member has A = 1, I = 1
constexpr double kTipLoad = -2.0;

// Raw data text of a cantilever along X: nodes 1..n one unit apart, node 1
// fixed, a force kTipLoad in Y at node n, computed `cases` times. An
// optional free-standing node n + 1 is held in all three directions, so it
// adds three columns of height 1 to the profile and nothing else.
std::string cantileverText(int nodes, int cases, bool heldLoneNode = false) {
    const int allNodes = nodes + (heldLoneNode ? 1 : 0);
    std::ostringstream s;
    s << "\"悬臂\",\"LIMIT\",\"\"\n";
    s << kE << ',' << nodes - 1 << ',' << allNodes << ',' << (heldLoneNode ? 6 : 3) << ',' << cases
      << '\n';
    for (int i = 1; i < nodes; ++i) s << i << ',' << i + 1 << ",1,1\n";
    for (int i = 1; i <= allNodes; ++i) s << i - 1 << ",0\n";
    s << "11,0\n12,0\n13,0\n";
    if (heldLoneNode) {
        for (int d = 1; d <= 3; ++d) s << allNodes * 10 + d << ",0\n";
    }
    s << "1\n" << nodes << ",0," << kTipLoad << ",0\n0\n";
    return s.str();
}

// Closed form: tip deflection P L^3 / (3 E I) and rotation P L^2 / (2 E I).
// A chain of n members has a condition number of the order of n^4, so over
// 2,000 members rounding alone moves the result by some 1e-5 of itself.
void expectCantileverTip(const Frame& f, int nodes) {
    const double length = nodes - 1;
    const double v = kTipLoad * length * length * length / (3 * kE);
    const double theta = kTipLoad * length * length / (2 * kE);
    const double tolerance = nodes > 1000 ? 1e-4 : 1e-8;
    EXPECT_NEAR(test::disp(f, nodes, 2), v, tolerance * std::fabs(v));
    EXPECT_NEAR(test::disp(f, nodes, 3), theta, tolerance * std::fabs(theta));
}

// Index of the first line of the result section ("结果输出"), or npos.
std::size_t firstResultLine(const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find("结果输出") != std::string::npos) return i;
    }
    return std::string::npos;
}

class Limits : public ScratchEnvTest {
  protected:
    Outcome run(const std::string& text) { return compute(f, report, text); }
    Frame f;
    Report report;
};

// ---- Skyline profile: at most 32,767 entries (16-bit diagonal addresses).

// A chain whose nodes each hold three degrees of freedom gives a profile
// that is a multiple of 3 (6 + 15 (n - 1) for n nodes), so 32,766 is the
// largest profile a whole model reaches; the next ones overflow.
struct ProfileCase {
    const char* name;
    int nodes;
    bool heldLoneNode;
    int profile;  // 0: overflows
};
class ProfileLimit : public Limits, public testing::WithParamInterface<ProfileCase> {};

TEST_P(ProfileLimit, ComputesUpToTheLimitAndFailsWithTheReasonBeyond) {
    const ProfileCase& c = GetParam();
    const Outcome out = run(cantileverText(c.nodes, 1, c.heldLoneNode));
    if (c.profile > 0) {
        ASSERT_TRUE(out.ok) << out.reason;
        EXPECT_EQ(f.profileLength, c.profile);
        expectCantileverTip(f, c.nodes);
    } else {
        EXPECT_FALSE(out.ok);
        EXPECT_TRUE(report.empty());
        EXPECT_NE(out.reason.find("刚度矩阵的存储量超过 32767"), std::string::npos) << out.reason;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Models, ProfileLimit,
    testing::Values(ProfileCase{"chain_of_2185_nodes_32766_entries", 2185, false, 32766},
                    ProfileCase{"chain_of_2184_and_a_held_node_32754", 2184, true, 32754},
                    ProfileCase{"chain_of_2185_and_a_held_node_32769", 2185, true, 0},
                    ProfileCase{"chain_of_2186_nodes_32781_entries", 2186, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// LCDIA on its own: columns that no element reaches have height 1, which
// brings the running sum of the heights to 32,767 and 32,768 exactly.
struct AddressCase {
    const char* name;
    long extraColumns;
    bool fits;
};
class DiagonalAddressLimit : public testing::TestWithParam<AddressCase> {};

TEST_P(DiagonalAddressLimit, SixteenBitAddressHoldsExactly32767) {
    test::FrameBuilder b(kE);
    for (int i = 0; i < 2185; ++i) b.node(i, 0);
    for (int i = 1; i < 2185; ++i) b.element(i, static_cast<std::int16_t>(i + 1), 1, 1);
    Frame f = b.build();
    LCVCT(f);
    f.dofCount = f.dofCount + static_cast<double>(GetParam().extraColumns);
    const long n = 6555 + GetParam().extraColumns;
    if (GetParam().fits) {
        LCDIA(f);
        EXPECT_EQ(f.profileLength, 32766 + GetParam().extraColumns);
        EXPECT_EQ(f.diagAddress[n], f.profileLength);
    } else {
        test::expectError<OverflowError>([&] { LCDIA(f); },
                                         "到第 " + std::to_string(n) + " 列已需 32768 个");
    }
}

INSTANTIATE_TEST_SUITE_P(Columns, DiagonalAddressLimit,
                         testing::Values(AddressCase{"profile_32766", 0, true},
                                         AddressCase{"profile_32767", 1, true},
                                         AddressCase{"profile_32768", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- LCVCT: the end node's triple is 16-bit arithmetic, the start node's is not.

struct TripleCase {
    const char* name;
    double start;
    std::int16_t end;
    std::vector<double> vector;  // the six location vector entries; empty: overflows
};
class EndNodeTriple : public testing::TestWithParam<TripleCase> {};

TEST_P(EndNodeTriple, NumbersTheDofsOrOverflowsWithTheElementNamed) {
    const TripleCase& c = GetParam();
    Frame f = test::FrameBuilder(kE)
                  .node(0, 0)
                  .node(1, 0)
                  .element(1, 2, 1, 1)
                  .element(c.start, c.end, 1, 1)
                  .build();
    if (c.vector.empty()) {
        test::expectError<OverflowError>(
            [&] { LCVCT(f); }, "单元 2 的末端号 " + std::to_string(c.end) + " 乘以 3 得 " +
                                   std::to_string(3 * c.end) + "，超出 16 位整数范围");
        return;
    }
    LCVCT(f);
    for (long k = 1; k <= 6; ++k) EXPECT_EQ(f.locationVectors(k, 2), c.vector[k - 1]) << k;
}

INSTANTIATE_TEST_SUITE_P(
    Nodes, EndNodeTriple,
    testing::Values(
        TripleCase{"end_node_10922", 1, 10922, {1, 2, 3, 32764, 32765, 32766}},
        TripleCase{"end_node_10923", 1, 10923, {}},
        TripleCase{"end_node_minus_10922", 1, -10922, {1, 2, 3, -32768, -32767, -32766}},
        TripleCase{"end_node_minus_10923", 1, -10923, {}},
        TripleCase{"start_node_10923_is_a_number", 10923, 1, {32767, 32768, 32769, 1, 2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

// A whole model that reaches node 10,922 numbers it, and then needs far
// more than 32,767 profile entries: it fails there, not in LCVCT.
TEST_F(Limits, ModelUsingNode10922FailsAtTheProfileNotTheNumbering) {
    const Outcome out = run(cantileverText(10922, 1));
    EXPECT_FALSE(out.ok);
    EXPECT_TRUE(report.empty());
    EXPECT_EQ(f.dofCount, 32766);
    EXPECT_EQ(f.locationVectors(6, 10921), 32766);
    EXPECT_NE(out.reason.find("刚度矩阵的存储量超过 32767"), std::string::npos) << out.reason;
}

// A model of 10,923 nodes is refused at its count by the reader, as the
// reading while typing and the guided input refuse it; an element that
// names node 10,923 as its end fails in the numbering.
TEST_F(Limits, ModelUsingNode10923FailsInTheNumbering) {
    try {
        run(cantileverText(10923, 1));
        ADD_FAILURE() << "10,923 nodes were read";
    } catch (const FormatError& e) {
        EXPECT_NE(std::string(e.what()).find("（结点总数）“10923”不是 1～10922 之间的整数"),
                  std::string::npos)
            << e.what();
    }
    std::string text = cantileverText(10922, 1);
    const std::size_t last = text.find("\n10921,10922,1,1\n");
    ASSERT_NE(last, std::string::npos);
    text.replace(last, 17, "\n10921,10923,1,1\n");
    const Outcome out = run(text);
    EXPECT_FALSE(out.ok);
    EXPECT_TRUE(report.empty());
    EXPECT_NE(out.reason.find("单元 10921 的末端号 10923"), std::string::npos) << out.reason;
}

// ---- Load cases: a 16-bit counter; every case repeats the same blocks.

// For n nodes and m members a load case writes the title, the displacement
// header, n rows and a rule, then the force header, m rows and a rule.
void expectRepeatedBlocks(const Report& report, int nodes, int cases) {
    const std::vector<std::string> lines = linesOf(report);
    const std::size_t first = firstResultLine(lines);
    ASSERT_NE(first, std::string::npos);
    const std::size_t block = static_cast<std::size_t>(nodes + (nodes - 1) + 5);
    ASSERT_EQ(lines.size() - first, block * static_cast<std::size_t>(cases));
    EXPECT_EQ(report.lineCount(), lines.size());
    for (std::size_t b = 1; b < static_cast<std::size_t>(cases); ++b) {
        const std::size_t at = first + b * block;
        for (std::size_t i = 0; i < block; ++i) {
            ASSERT_EQ(lines[at + i], lines[first + i]) << "case " << b + 1 << ", line " << i;
        }
    }
}

struct CaseCountCase {
    const char* name;
    int nodes;
    int cases;
};
class LoadCaseCount : public Limits, public testing::WithParamInterface<CaseCountCase> {};

TEST_P(LoadCaseCount, EveryCaseAppendsTheSameBlocks) {
    const CaseCountCase& c = GetParam();
    const Outcome out = run(cantileverText(c.nodes, c.cases));
    ASSERT_TRUE(out.ok) << out.reason;
    expectCantileverTip(f, c.nodes);
    expectRepeatedBlocks(report, c.nodes, c.cases);
}

INSTANTIATE_TEST_SUITE_P(Counts, LoadCaseCount,
                         testing::Values(CaseCountCase{"five_thousand_cases", 3, 5000},
                                         CaseCountCase{"cases_at_the_16_bit_limit", 2, 32767},
                                         CaseCountCase{"many_cases_on_a_larger_frame", 200, 300}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Limits, LoadCaseCountBeyondSixteenBitsFailsAtTheConversion) {
    const std::string text = cantileverText(2, 32768);
    resetAll(f);
    giandata(f, text);
    // At the conversion the echo is written and no load case has run.
    test::expectError<OverflowError>([&] { runAnalysis(f, report); }, "荷载情况数");
    EXPECT_FALSE(report.empty());
    EXPECT_EQ(firstResultLine(linesOf(report)), std::string::npos);

    Report again;
    const Outcome out = compute(f, again, text);
    EXPECT_FALSE(out.ok);
    EXPECT_TRUE(again.empty());
    EXPECT_NE(out.reason.find("荷载情况数"), std::string::npos) << out.reason;
}

// ---- The report size cap.

TEST(ReportCap, HoldsExactlyTheCapAndRefusesOneByteMore) {
    Report r(24);
    r.display("0123456789");  // 12 bytes with the line end
    r.display("abcdefghij");  // 24
    EXPECT_EQ(r.size(), 24u);
    test::expectError<ReportTooLargeError>([&] { r.display(""); }, "第 3 行");
    EXPECT_EQ(r.size(), 24u) << "a refused line leaves the report as it was";
    EXPECT_EQ(r.lineCount(), 2u);
}

TEST(ReportCap, ReasonStatesTheCapInItsUnit) {
    Report small(100);
    test::expectError<ReportTooLargeError>([&] { small.display(std::string(99, 'x')); },
                                           "计算书超过 100 字节的上限（第 1 行）");
    Report large(std::size_t{3} << 20);
    test::expectError<ReportTooLargeError>(
        [&] { large.display(std::string((std::size_t{3} << 20) - 1, 'x')); },
        "计算书超过 3 MB 的上限（第 1 行）");
}

// A computation whose report would pass the cap fails through the error
// path with the reason and leaves no report; at the cap it completes.
TEST_F(Limits, ComputationStopsAtTheReportCap) {
    const std::string text = cantileverText(50, 400);
    ASSERT_TRUE(run(text).ok);
    const std::size_t full = report.size();
    ASSERT_GT(full, std::size_t{1} << 20);

    Report atCap(full);
    EXPECT_TRUE(compute(f, atCap, text).ok);
    EXPECT_EQ(atCap.text(), report.text());

    Report belowCap(full - 1);
    const Outcome out = compute(f, belowCap, text);
    EXPECT_FALSE(out.ok);
    EXPECT_TRUE(belowCap.empty());
    EXPECT_NE(out.reason.find("计算书超过 " + std::to_string(full - 1) + " 字节的上限"),
              std::string::npos)
        << out.reason;
}

}  // namespace
}  // namespace korvel
