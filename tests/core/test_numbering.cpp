// Degree-of-freedom numbering and the skyline profile.
#include <gtest/gtest.h>

#include <vector>

#include "common/case_printer.h"
#include "common/frame_builder.h"
#include "model/numbering.h"

namespace korvel {
namespace {

using test::PrintTo;

using test::FrameBuilder;

// A chain of nodes on the X axis joined by the given elements.
Frame chain(int nodes, const std::vector<std::pair<int, int>>& elements) {
    // Node i sits at (i, 0), so the nodes lie on the X axis in number order; each element gets
    // area and inertia 1, and its end number is narrowed to std::int16_t before it is passed on.
    FrameBuilder b;
    for (int i = 0; i < nodes; ++i) b.node(i, 0);
    for (auto [s, t] : elements) b.element(s, static_cast<std::int16_t>(t), 1, 1);
    return b.build();
}

// Takes the frame by value and runs LCVCT before LCDIA; the tests expect dofCount and the location
// vectors after the first, and the skyline arrays after the second.
Frame numbered(Frame f) {
    LCVCT(f);
    LCDIA(f);
    return f;
}

// Node i owns dofs 3i-2..3i. Columns 1-6 are reached by element 1-2, whose lowest dof is 1, and
// columns 7-9 only by element 2-3, whose lowest is 4. Heights 1..6 and then 4, 5, 6 add up to the
// addresses 1, 3, ..., 36.
TEST(Numbering, TwoElementProfileMatchesTheWorkedLayout) {
    const Frame f = numbered(chain(3, {{1, 2}, {2, 3}}));
    EXPECT_EQ(f.dofCount, 9);
    const std::vector<int> address = {1, 3, 6, 10, 15, 21, 25, 30, 36};
    const std::vector<double> top = {1, 1, 1, 1, 1, 1, 4, 4, 4};
    for (long c = 1; c <= 9; ++c) {
        EXPECT_EQ(f.diagAddress[c], address[c - 1]) << "column " << c;
        EXPECT_EQ(f.columnTop[c], top[c - 1]) << "column " << c;
        EXPECT_EQ(f.columnHeight[c], c - top[c - 1] + 1) << "column " << c;
    }
    EXPECT_EQ(f.profileLength, 36);
    EXPECT_EQ(test::maxColumnHeight(f), 6);
}

// Element 3-1: its start node 3 gives 7, 8, 9 first and its end node 1 then gives 1, 2, 3,
// whatever order the numbers are in.
TEST(Numbering, LocationVectorRunsStartNodeThenEndNode) {
    const Frame f = numbered(chain(3, {{3, 1}}));
    const std::vector<double> expected = {7, 8, 9, 1, 2, 3};
    for (long k = 1; k <= 6; ++k) EXPECT_EQ(f.locationVectors(k, 1), expected[k - 1]) << k;
}

// Node 3 belongs to no element, so each of its columns holds only its diagonal: 21 entries for
// columns 1-6 plus 3.
TEST(Numbering, UntouchedNodeKeepsColumnsOfHeightOne) {
    const Frame f = numbered(chain(3, {{1, 2}}));
    for (long c = 7; c <= 9; ++c) {
        EXPECT_EQ(f.columnTop[c], c);
        EXPECT_EQ(f.columnHeight[c], 1);
    }
    EXPECT_EQ(f.profileLength, 21 + 3);
}

struct ChainCase {
    const char* name;
    int nodes;
    std::vector<std::pair<int, int>> elements;
    double profile;
    double maxHeight;
};
class ChainProfile : public testing::TestWithParam<ChainCase> {};

TEST_P(ChainProfile, ProfileAndLargestColumn) {
    const ChainCase& c = GetParam();
    const Frame f = numbered(chain(c.nodes, c.elements));
    EXPECT_EQ(f.dofCount, 3 * c.nodes);
    EXPECT_EQ(f.profileLength, c.profile);
    EXPECT_EQ(test::maxColumnHeight(f), c.maxHeight);
}

// Along the chain: 21 + 15 + 15 = 51. Numbered 1, 3, 4, 2: nodes 1 and 2 give 6 each, while nodes
// 3 and 4 reach down to dof 1 and dof 4 (heights 7, 8, 9 twice), so 6 + 6 + 24 + 24 = 60. Swapping
// element ends changes nothing, and with no elements every column has height 1.
INSTANTIATE_TEST_SUITE_P(
    Chains, ChainProfile,
    testing::Values(ChainCase{"numbered_along", 4, {{1, 2}, {2, 3}, {3, 4}}, 51, 6},
                    ChainCase{"numbered_1_3_4_2", 4, {{1, 3}, {3, 4}, {4, 2}}, 60, 9},
                    ChainCase{"reversed_elements", 4, {{2, 1}, {3, 2}, {4, 3}}, 51, 6},
                    ChainCase{"no_elements", 4, {}, 12, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A continuous beam of n nodes needs 6 + 15 (n - 1) entries.
Frame continuousBeam(int nodes) {
    std::vector<std::pair<int, int>> elements;
    for (int i = 1; i < nodes; ++i) elements.emplace_back(i, i + 1);
    return chain(nodes, elements);
}

// 6 + 15 * 2184 = 32766 entries, and the last dof 3 * 2185 = 6555 holds the last diagonal, one
// below 32767.
TEST(Numbering, ProfileJustBelowTheSixteenBitLimitIsAccepted) {
    const Frame f = numbered(continuousBeam(2185));
    EXPECT_EQ(f.profileLength, 32766);
    EXPECT_EQ(f.diagAddress[6555], 32766);
}

TEST(Numbering, ProfileBeyondTheSixteenBitLimitOverflows) {
    // LCVCT still succeeds here; the overflow comes from LCDIA.
    Frame f = continuousBeam(2186);  // 32781 entries
    LCVCT(f);
    test::expectError<OverflowError>([&] { LCDIA(f); }, "超过 32767");
}

struct BadNodeCase {
    const char* name;
    double start;
    std::int16_t end;
    const char* reason;
};
class BadElementNode : public testing::TestWithParam<BadNodeCase> {};

// LCVCT accepts these elements; only LCDIA checks the node range and names the element and its
// end.
TEST_P(BadElementNode, IndexErrorNamesTheElementAndItsEnd) {
    Frame f = FrameBuilder()
                  .node(0, 0)
                  .node(1, 0)
                  .node(2, 0)
                  .element(1, 2, 1, 1)
                  .element(GetParam().start, GetParam().end, 1, 1)
                  .build();
    LCVCT(f);
    test::expectError<IndexError>([&] { LCDIA(f); }, GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Nodes, BadElementNode,
    testing::Values(BadNodeCase{"end_beyond_nodes", 2, 7, "单元 2 的末端号 7 超出结点总数 3"},
                    BadNodeCase{"start_beyond_nodes", 4, 3, "单元 2 的始端号 4 超出结点总数 3"},
                    BadNodeCase{"start_zero", 0, 3, "单元 2 的始端号 0 不是有效的结点号"},
                    BadNodeCase{"end_negative", 1, -1, "单元 2 的末端号 -1 不是有效的结点号"}),
    [](const auto& info) { return std::string(info.param.name); });

// 3 * end must fit in 16 bits: 3 * 10922 = 32766 passes even though that node does not exist,
// while 3 * 10923 = 32769 makes LCVCT throw.
TEST(Numbering, EndNodeTripleIsSixteenBitArithmetic) {
    Frame ok = FrameBuilder().node(0, 0).element(1, 10922, 1, 1).build();
    LCVCT(ok);  // 32766 fits
    EXPECT_EQ(ok.locationVectors(6, 1), 32766);
    Frame f = FrameBuilder().node(0, 0).element(1, 1, 1, 1).element(1, 10923, 1, 1).build();
    test::expectError<OverflowError>([&] { LCVCT(f); }, "单元 2 的末端号 10923");
}

TEST(Numbering, NoNodesLeavesNothingToNumber) {
    Frame f = FrameBuilder().build();
    LCVCT(f);
    EXPECT_EQ(f.dofCount, 0);
    test::expectError<IndexError>([&] { LCDIA(f); }, "结点总数为 0");
}

}  // namespace
}  // namespace korvel
