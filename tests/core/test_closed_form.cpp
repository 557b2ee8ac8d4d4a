// The numerical core end to end (numbering, assembly, supports, loads,
// factorization, solution) against closed-form beam results, and the
// refusal of frames that are mechanisms.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iostream>
#include <limits>

#include "common/case_printer.h"
#include "common/frame_builder.h"
#include "model/assembly.h"
#include "model/numbering.h"
#include "model/solved_values.h"
#include "model/solver.h"

namespace korvel {
namespace {

using test::PrintTo;

using test::analyse;
using test::disp;
using test::FrameBuilder;

constexpr double kE = 2.1e8;
constexpr double kA = 102e-4;
constexpr double kI = 32240e-8;
constexpr double kEI = kE * kI;
constexpr double kEA = kE * kA;

// n equal elements from (0, 0) to (dx, dy), nodes numbered from the origin.
FrameBuilder straightMember(int n, double dx, double dy) {
    FrameBuilder b(kE);
    for (int i = 0; i <= n; ++i) b.node(dx * i / n, dy * i / n);
    for (int i = 1; i <= n; ++i) b.element(i, static_cast<std::int16_t>(i + 1), kA, kI);
    return b;
}

void expectRelative(double actual, double expected, const char* what) {
    EXPECT_NEAR(actual, expected, 1e-9 * std::fabs(expected)) << what;
}

struct CantileverCase {
    const char* name;
    double dx, dy;       // the member, fixed at the origin
    double px, py, pm;   // load at the free end
    double u, v, theta;  // closed-form tip displacements
};
class Cantilever : public testing::TestWithParam<CantileverCase> {};

TEST_P(Cantilever, TipDisplacements) {
    const CantileverCase& c = GetParam();
    Frame f = straightMember(3, c.dx, c.dy).fix(1).nodalLoad(4, c.px, c.py, c.pm).build();
    analyse(f);
    expectRelative(disp(f, 4, 1), c.u, "tip X");
    expectRelative(disp(f, 4, 2), c.v, "tip Y");
    expectRelative(disp(f, 4, 3), c.theta, "tip rotation");
    for (long dir = 1; dir <= 3; ++dir) EXPECT_NEAR(disp(f, 1, dir), 0.0, 1e-15) << "fixed end";
}

// Tip load P across a cantilever of length L: deflection P L^3 / 3EI, rotation
// P L^2 / 2EI; tip moment M: rotation M L / EI, deflection M L^2 / 2EI; axial
// load N: elongation N L / EA.
constexpr double kL = 6;
INSTANTIATE_TEST_SUITE_P(
    Loads, Cantilever,
    testing::Values(CantileverCase{"horizontal_tip_load", kL, 0, 5, -10, 0, 5 * kL / kEA,
                                   -10 * kL* kL* kL / (3 * kEI), -10 * kL* kL / (2 * kEI)},
                    CantileverCase{"horizontal_tip_moment", kL, 0, 0, 0, 20, 0,
                                   20 * kL* kL / (2 * kEI), 20 * kL / kEI},
                    // A column along +Y pushed in +X turns clockwise at its top.
                    CantileverCase{"vertical_sideways_load", 0, kL, 10, 0, 0,
                                   10 * kL* kL* kL / (3 * kEI), 0, -10 * kL* kL / (2 * kEI)}),
    [](const auto& info) { return std::string(info.param.name); });

// Fixed at x = 0, on a roller in Y at x = L, uniform load q downward:
// v(x) = q x^2 (3L^2 - 5Lx + 2x^2) / 48EI downward, rotation q L^3 / 48EI at the prop.
TEST(ClosedForm, ProppedCantileverUnderUniformLoad) {
    const double q = 12, L = 9;
    FrameBuilder b = straightMember(3, L, 0).fix(1).support(42);
    for (int e = 1; e <= 3; ++e) b.memberLoad(e, 4, -q, L / 3);
    Frame f = b.build();
    analyse(f);
    expectRelative(disp(f, 4, 3), q * L * L * L / (48 * kEI), "rotation at the prop");
    for (int node = 2; node <= 3; ++node) {
        const double x = L * (node - 1) / 3;
        expectRelative(disp(f, node, 2),
                       -q * x * x * (3 * L * L - 5 * L * x + 2 * x * x) / (48 * kEI), "deflection");
    }
    EXPECT_NEAR(disp(f, 4, 2), 0.0, 1e-15);
}

// Both ends fixed: a one-element beam has no free displacement at all; with a
// node at midspan it deflects q L^4 / 384EI there, without rotating.
TEST(ClosedForm, FixedFixedBeamUnderUniformLoad) {
    const double q = 10, L = 6;
    Frame one = straightMember(1, L, 0).fix(1).fix(2).memberLoad(1, 4, -q, L).build();
    analyse(one);
    for (long k = 1; k <= 6; ++k) EXPECT_NEAR(displacements(one).at(k), 0.0, 1e-18) << k;
    EXPECT_NEAR(one.fixedEndForces(3, 1), q * L * L / 12, 1e-12) << "fixed-end moment kept";

    Frame two = straightMember(2, L, 0)
                    .fix(1)
                    .fix(3)
                    .memberLoad(1, 4, -q, L / 2)
                    .memberLoad(2, 4, -q, L / 2)
                    .build();
    analyse(two);
    expectRelative(disp(two, 2, 2), -q * L * L * L * L / (384 * kEI), "midspan deflection");
    EXPECT_NEAR(disp(two, 2, 3), 0.0, 1e-12 * q * L * L * L / kEI);
}

// A settlement d of an interior support of a beam fixed at both ends moves that
// node by d; by symmetry it does not rotate.
TEST(ClosedForm, SettlementOfASupportIsImposed) {
    Frame f = straightMember(2, 8, 0).fix(1).fix(3).support(21).support(22, -0.01).build();
    analyse(f);
    expectRelative(disp(f, 2, 2), -0.01, "settled node");
    EXPECT_NEAR(disp(f, 2, 3), 0.0, 1e-15);
    EXPECT_NEAR(disp(f, 3, 2), 0.0, 1e-15);
}

TEST(ClosedForm, LoadOnARestrainedDegreeOfFreedomChangesNothing) {
    Frame plain = straightMember(2, 6, 0).fix(1).nodalLoad(3, 0, -10, 0).build();
    Frame extra =
        straightMember(2, 6, 0).fix(1).nodalLoad(3, 0, -10, 0).nodalLoad(1, 0, 100, 0).build();
    analyse(plain);
    analyse(extra);
    for (long k = 1; k <= 9; ++k)
        EXPECT_EQ(displacements(extra).at(k), displacements(plain).at(k)) << k;
}

TEST(ClosedForm, EveryLoadCaseSolvesTheSameLoadsToTheSameResult) {
    Frame f = straightMember(4, 8, 0).fix(1).support(52).memberLoad(2, 2, -20, 1).build();
    analyse(f);
    const Frame first = f;
    test::solveCase(f);
    for (long k = 1; k <= 15; ++k)
        EXPECT_EQ(displacements(f).at(k), displacements(first).at(k)) << k;
}

// ---- mechanisms and the pivot test ------------------------------------------

// Smallest |D(i)| / |K(i,i)| over the degrees of freedom without a support.
double smallestPivotRatio(Frame f) {
    LCVCT(f);
    LCDIA(f);
    FORMA(f);
    ASS(f);
    const Frame assembled = f;
    LDLT(f);
    double smallest = std::numeric_limits<double>::infinity();
    for (long i = 1; i <= f.dofCount; ++i) {
        const double original = assembled.globalStiffness[f.diagAddress[i]];
        if (original == kLargeNumber || original == 0) continue;
        smallest = std::min(smallest, std::fabs(f.globalStiffness[f.diagAddress[i]] / original));
    }
    return smallest;
}

// Numbered up the left column, along the beam and down the right column.
FrameBuilder portal(int perColumn, double height, int perBeam, double span, bool fixed = true) {
    FrameBuilder b(kE);
    for (int i = 0; i <= perColumn; ++i) b.node(0, height * i / perColumn);
    for (int i = 1; i <= perBeam; ++i) b.node(span * i / perBeam, height);
    for (int i = perColumn - 1; i >= 0; --i) b.node(span, height * i / perColumn);
    const int nodes = 2 * perColumn + perBeam + 1;
    for (int i = 1; i < nodes; ++i) b.element(i, static_cast<std::int16_t>(i + 1), kA, kI);
    return fixed ? b.fix(1).fix(nodes) : b;
}

// Numbered up the left column, then up the right column, then the beam
// between the tops: the sway of the frame is eliminated last.
FrameBuilder portalBeamLast(int perColumn, double height, int perBeam, double span) {
    FrameBuilder b(kE);
    for (double x : {0.0, span}) {
        for (int i = 0; i <= perColumn; ++i) b.node(x, height * i / perColumn);
    }
    for (int i = 1; i < perBeam; ++i) b.node(span * i / perBeam, height);
    const int leftTop = perColumn + 1, rightTop = 2 * perColumn + 2;
    for (int i = 1; i <= perColumn; ++i) {
        b.element(i, static_cast<std::int16_t>(i + 1), kA, kI);
        b.element(leftTop + i, static_cast<std::int16_t>(leftTop + i + 1), kA, kI);
    }
    int previous = leftTop;
    for (int i = 1; i < perBeam; ++i) {
        b.element(previous, static_cast<std::int16_t>(rightTop + i), kA, kI);
        previous = rightTop + i;
    }
    b.element(previous, static_cast<std::int16_t>(rightTop), kA, kI);
    return b.fix(1).fix(leftTop + 1);
}

struct RatioCase {
    const char* name;
    std::function<FrameBuilder()> frame;
};
class PivotRatio : public testing::TestWithParam<RatioCase> {};

TEST_P(PivotRatio, RealFramesStayFarAboveTheMechanismThreshold) {
    const double ratio = smallestPivotRatio(GetParam().frame().build());
    std::cout << "[ pivots  ] " << GetParam().name << ": smallest pivot ratio " << ratio << "\n";
    RecordProperty("smallest_pivot_ratio", std::to_string(ratio));
    EXPECT_GT(ratio, 1e-8);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, PivotRatio,
    testing::Values(RatioCase{"slender_cantilever_200_elements",
                              [] { return straightMember(200, 100, 0).fix(1); }},
                    RatioCase{"inclined_cantilever_200_elements",
                              [] { return straightMember(200, 80, 60).fix(1); }},
                    RatioCase{"cantilever_numbered_from_the_tip",
                              [] { return straightMember(200, 100, 0).fix(201); }},
                    RatioCase{"tall_portal_60m_columns", [] { return portal(30, 60, 3, 6); }},
                    RatioCase{"wide_portal_finely_meshed", [] { return portal(10, 4, 60, 30); }},
                    RatioCase{"tall_portal_sway_eliminated_last",
                              [] { return portalBeamLast(30, 60, 3, 6); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The longest cantilever the 16-bit profile admits (2184 elements) has the
// smallest legitimate pivot ratio a straight member can reach, (1/2184)^3 at
// its tip; it must still pass.
TEST(Mechanism, LongestCantileverTheProfileAdmitsIsNoMechanism) {
    const double ratio = smallestPivotRatio(straightMember(2184, 100, 0).fix(1).build());
    std::cout << "[ pivots  ] longest cantilever: smallest pivot ratio " << ratio << "\n";
    EXPECT_NEAR(ratio, 1.0 / (2184.0 * 2184.0 * 2184.0), 1e-3 * ratio);
    EXPECT_GT(ratio, kMechanismPivotRatio);
}

struct MechanismCase {
    const char* name;
    std::function<FrameBuilder()> frame;
    const char* reason;
};
class Mechanism : public testing::TestWithParam<MechanismCase> {};

// A frame that can move without straining gets no displacement answer.
TEST_P(Mechanism, IsRefusedNamingTheNodeAndDirection) {
    Frame f = GetParam().frame().nodalLoad(2, 0, -10, 0).build();
    test::expectError<MechanismError>([&] { analyse(f); }, "结构可变：");
    test::expectError<MechanismError>([&] { analyse(f); }, GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, Mechanism,
    testing::Values(
        // Held by rollers in Y only, the beam can slide in X.
        MechanismCase{"horizontal_beam_on_two_rollers_in_Y",
                      [] { return straightMember(2, 6, 0).support(12).support(32); }, "结点 3 的"},
        MechanismCase{"inclined_beam_on_two_rollers_in_Y",
                      [] { return straightMember(2, 4.5, 1.7).support(12).support(32); },
                      "X 方向没有足够的约束"},
        // A column on a single pin can turn about it.
        MechanismCase{"column_on_a_pin",
                      [] { return straightMember(2, 0, 6).support(11).support(12); }, "结点 3 的"},
        MechanismCase{"frame_without_supports", [] { return portal(2, 4, 2, 6, false); },
                      "没有足够的约束"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvel
