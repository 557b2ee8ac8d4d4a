// Load vector, nodal loads, member loads with their fixed-end forces, and
// prescribed support displacements.
#include <gtest/gtest.h>

#include <array>

#include "common/case_printer.h"
#include "common/frame_builder.h"
#include "loads/load_vector.h"
#include "loads/member_loads.h"
#include "loads/support_displacements.h"
#include "model/numbering.h"

namespace korvel {
namespace {

using test::PrintTo;

using test::FrameBuilder;

// Numbered frame with a fresh load vector, ready for the load steps.
Frame loadable(const FrameBuilder& b) {
    Frame f = b.build();
    LCVCT(f);
    LCDIA(f);
    B0(f, 1);
    F0(f);
    return f;
}

FrameBuilder threeNodes() {
    return FrameBuilder().node(0, 0).node(4, 0).node(8, 0).element(1, 2, 1, 1).element(2, 3, 1, 1);
}

TEST(LoadVector, B0GivesAFreshZeroVectorOverAllDegreesOfFreedom) {
    Frame f = loadable(threeNodes());
    EXPECT_EQ(f.loadVector.upper(), 9);
    f.loadVector[5] = 7;
    B0(f, 2);
    for (long k = 0; k <= 9; ++k) EXPECT_EQ(f.loadVector[k], 0.0) << k;
}

TEST(LoadVector, NodalLoadRowsAreAssignedSoTheLaterRowReplacesAllThree) {
    Frame f =
        loadable(threeNodes().nodalLoad(2, 10, 0, 0).nodalLoad(2, 0, 5, 0).nodalLoad(3, 1, 2, 3));
    IOLJB(f);
    const std::array<double, 9> expected = {0, 0, 0, 0, 5, 0, 1, 2, 3};
    for (long k = 1; k <= 9; ++k) EXPECT_EQ(f.loadVector[k], expected[k - 1]) << k;
}

TEST(LoadVector, NodalLoadOnAMissingNodeNamesTheRow) {
    Frame f = loadable(threeNodes().nodalLoad(9, 1, 0, 0));
    test::expectError<IndexError>([&] { IOLJB(f); }, "结点荷载第 1 行的结点号 9 超出结点总数 3");
    Frame g = loadable(threeNodes().nodalLoad(1, 1, 0, 0).nodalLoad(0, 1, 0, 0));
    test::expectError<IndexError>([&] { IOLJB(g); }, "结点荷载第 2 行的结点号 0 不是有效的结点号");
}

// ---- member loads ------------------------------------------------------

struct MemberCase {
    const char* name;
    double x1, y1, x2, y2;
    double type, value, dist;
    std::array<double, 6> fixedEnd;    // N1 Q1 M1 N2 Q2 M2, local axes
    std::array<double, 6> equivalent;  // start X Y M, end X Y M, global axes
};
class MemberLoad : public testing::TestWithParam<MemberCase> {};

TEST_P(MemberLoad, FixedEndForcesAndEquivalentNodalLoads) {
    const MemberCase& c = GetParam();
    Frame f = loadable(FrameBuilder()
                           .node(c.x1, c.y1)
                           .node(c.x2, c.y2)
                           .element(1, 2, 1, 1)
                           .memberLoad(1, c.type, c.value, c.dist));
    IOLMFB(f);
    for (long k = 1; k <= 6; ++k) {
        EXPECT_NEAR(f.fixedEndForces(k, 1), c.fixedEnd[k - 1], 1e-12) << "fixed-end force " << k;
        EXPECT_NEAR(f.loadVector[k], c.equivalent[k - 1], 1e-12) << "nodal load " << k;
    }
}

// Closed forms: P at a, b = L - a: Q1 = P b^2 (L + 2a) / L^3, M1 = P a b^2 / L^2,
// M2 = -P a^2 b / L^2; q over 0..a: Q1 = q a (2L^3 - 2a^2 L + a^3) / (2L^3),
// Q2 = q a^3 (2L - a) / (2L^3), M1 = q a^2 (6L^2 - 8aL + 3a^2) / (12 L^2),
// M2 = -q a^3 (4L - 3a) / (12 L^2) (q downward, i.e. the value is -q).
INSTANTIATE_TEST_SUITE_P(
    Cases, MemberLoad,
    testing::Values(
        MemberCase{"uniform_Y_whole_span",
                   0,
                   4,
                   6,
                   4,
                   4,
                   -10,
                   6,
                   {0, 30, 30, 0, 30, -30},
                   {0, -30, -30, 0, -30, 30}},
        MemberCase{"point_Y_at_2_of_6",
                   0,
                   4,
                   6,
                   4,
                   2,
                   -20,
                   2,
                   {0, 400.0 / 27, 160.0 / 9, 0, 140.0 / 27, -80.0 / 9},
                   {0, -400.0 / 27, -160.0 / 9, 0, -140.0 / 27, 80.0 / 9}},
        MemberCase{
            "point_X_on_vertical", 0, 0, 0, 4, 1, 10, 2, {0, 5, 5, 0, 5, -5}, {5, 0, -5, 5, 0, 5}},
        MemberCase{"uniform_Y_over_half_span",
                   0,
                   0,
                   6,
                   0,
                   4,
                   -10,
                   3,
                   {0, 24.375, 20.625, 0, 5.625, -9.375},
                   {0, -24.375, -20.625, 0, -5.625, 9.375}},
        // Axial part of a uniform load over 0..a: N1 = -q a (2L - a) / (2L), N2 = -q a^2 / (2L).
        MemberCase{"uniform_X_along_axis_half_span",
                   0,
                   0,
                   6,
                   0,
                   3,
                   2,
                   3,
                   {-4.5, 0, 0, -1.5, 0, 0},
                   {4.5, 0, 0, 1.5, 0, 0}},
        MemberCase{"uniform_load_with_zero_extent",
                   0,
                   0,
                   6,
                   0,
                   4,
                   -10,
                   0,
                   {0, 0, 0, 0, 0, 0},
                   {0, 0, 0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The equivalent nodal loads of a vertical load on an inclined element are
// statically equivalent to it: same resultant, same moment about the start.
TEST(MemberLoad, InclinedElementKeepsTheResultantOfAGravityLoad) {
    Frame f =
        loadable(FrameBuilder().node(0, 0).node(3, 4).element(1, 2, 1, 1).memberLoad(1, 4, -2, 5));
    IOLMFB(f);
    EXPECT_NEAR(f.loadVector[1] + f.loadVector[4], 0.0, 1e-12);
    EXPECT_NEAR(f.loadVector[2] + f.loadVector[5], -10.0, 1e-12);
    // The load's moment about the start node: -10 at x = 1.5.
    EXPECT_NEAR(f.loadVector[5] * 3 - f.loadVector[4] * 4 + f.loadVector[3] + f.loadVector[6],
                -15.0, 1e-12);
}

TEST(MemberLoad, TwoRowsOnOneElementAddUp) {
    Frame f = loadable(FrameBuilder()
                           .node(0, 4)
                           .node(6, 4)
                           .element(1, 2, 1, 1)
                           .memberLoad(1, 4, -10, 6)
                           .memberLoad(1, 2, -20, 2));
    IOLMFB(f);
    EXPECT_NEAR(f.fixedEndForces(2, 1), 30 + 400.0 / 27, 1e-12);
    EXPECT_NEAR(f.fixedEndForces(6, 1), -30 - 80.0 / 9, 1e-12);
    EXPECT_NEAR(f.loadVector[2], -30 - 400.0 / 27, 1e-12);
    EXPECT_NEAR(f.loadVector[6], 30 + 80.0 / 9, 1e-12);
    F0(f);
    for (long k = 1; k <= 6; ++k) EXPECT_EQ(f.fixedEndForces(k, 1), 0.0) << "F0 clears";
}

TEST(MemberLoad, MemberLoadsAddToTheNodalLoads) {
    Frame f = loadable(FrameBuilder()
                           .node(0, 4)
                           .node(6, 4)
                           .element(1, 2, 1, 1)
                           .nodalLoad(2, 0, 7, 0)
                           .memberLoad(1, 4, -10, 6));
    IOLJB(f);
    IOLMFB(f);
    EXPECT_NEAR(f.loadVector[5], 7 - 30, 1e-12);
}

TEST(MemberLoad, UnknownTypeCodeRefusesTheRow) {
    Frame f = loadable(FrameBuilder()
                           .node(0, 0)
                           .node(6, 0)
                           .element(1, 2, 1, 1)
                           .memberLoad(1, 4, -10, 6)
                           .memberLoad(1, 7, -10, 6));
    test::expectError<ComputationError>([&] { IOLMFB(f); },
                                        "非结点荷载第 2 行的受载类型 7 不是 1～4");
}

TEST(MemberLoad, LoadOnAMissingElementNamesTheRow) {
    Frame f = loadable(threeNodes().memberLoad(9, 4, -10, 6));
    test::expectError<IndexError>([&] { IOLMFB(f); }, "非结点荷载第 1 行的单元号 9 超出单元总数 2");
}

// ---- support displacements --------------------------------------------

TEST(SupportDisplacement, EntriesAreAssignedTheLargeNumberTimesTheDisplacement) {
    Frame f = loadable(
        threeNodes().nodalLoad(2, 5, 100, 5).support(22, -0.01).support(12, 0).support(12, 0.5));
    IOLJB(f);
    BS(f);
    EXPECT_EQ(f.loadVector[5], 1e22 * -0.01) << "replaces the nodal load on node 2, Y";
    EXPECT_EQ(f.loadVector[4], 5.0);
    EXPECT_EQ(f.loadVector[2], 0.5e22) << "the later row for the same degree of freedom wins";
}

TEST(SupportDisplacement, DirectionDigitZeroIsRefusedNotWrittenToTheSpareSlot) {
    Frame f = loadable(threeNodes().support(11).support(10, 3));
    test::expectError<ComputationError>([&] { BS(f); }, "约束条件第 2 行（代码 10）的方向数字 0");
    EXPECT_EQ(f.loadVector[0], 0.0);
}

TEST(SupportDisplacement, CodeBeyondTheDegreesOfFreedomNamesTheRow) {
    Frame f = loadable(threeNodes().support(11).support(12).support(13).support(42));
    test::expectError<IndexError>([&] { BS(f); },
                                  "约束条件第 4 行（代码 42）指向的自由度 11 超出总自由度数 9");
}

}  // namespace
}  // namespace korvel
