// The result sections of a load case: nodal displacements and member end
// forces, checked against closed-form results of simple members.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "common/frame_builder.h"
#include "common/report_lines.h"
#include "loads/displacements.h"
#include "loads/end_forces.h"
#include "model/errors.h"
#include "model/frame.h"
#include "report/report.h"
#include "report/txt.h"

namespace korvel {
namespace {

using test::B;
using test::kRule;
using test::linesOf;

// ---- nodal displacements ------------------------------------------------

TEST(DisplacementSection, TitleHeaderRowsAndClosingRule) {
    Frame f;
    f.nodeCount = 12;
    f.loadVector.allocate(36);
    f.loadVector[4] = -0.5;    // node 2, X
    f.loadVector[5] = 1.5e-5;  // node 2, Y
    f.loadVector[6] = 0.25;    // node 2, rotation
    Report r;
    OJD(f, r);
    const std::vector<std::string> lines = linesOf(r);
    ASSERT_EQ(lines.size(), 1U + 1U + 12U + 1U);
    EXPECT_EQ(lines[0], std::string(25, '-') + "结果输出" + std::string(28, '-'));
    EXPECT_EQ(charCount(lines[0]), 57U);
    EXPECT_EQ(lines[1], " 结点号" + B(4) + " 结点X方向位移" + B(26) + " 结点Y方向位移" + B(26) +
                            " 结点M方向位移" + B(26));
    EXPECT_EQ(lines[2], " 1" + B(9) + " 0" + B(38) + " 0" + B(38) + " 0" + B(38));
    EXPECT_EQ(lines[3], " 2" + B(9) + "-0.5" + B(36) + " 1.5E-05" + B(32) + " 0.25" + B(35));
    for (long n = 1; n <= 12; ++n) {
        const std::string number = " " + std::to_string(n);
        EXPECT_EQ(lines[static_cast<std::size_t>(n) + 1].substr(0, 11),
                  number + B(11 - number.size()));
    }
    EXPECT_EQ(lines.back(), kRule);
}

TEST(DisplacementSection, NonFiniteDisplacementFailsNamingItsNode) {
    Frame f;
    f.nodeCount = 3;
    f.loadVector.allocate(9);
    f.loadVector[8] = std::numeric_limits<double>::infinity();  // node 3, Y
    Report r;
    try {
        OJD(f, r);
        FAIL() << "an infinite displacement must not be written";
    } catch (const OverflowError& e) {
        EXPECT_NE(std::string(e.what()).find("结点 3"), std::string::npos) << e.what();
    }
    f.loadVector[8] = std::nan("");
    EXPECT_THROW(OJD(f, r), NotANumberError);
}

TEST(DisplacementSection, NodeCountBeyondTheLoadVectorFails) {
    Frame f;
    f.nodeCount = 2;
    f.loadVector.allocate(3);
    Report r;
    EXPECT_THROW(OJD(f, r), IndexError);
}

// ---- member end forces ----------------------------------------------------

// One element 1 -> 2 from (0, 0) to (L cos a, L sin a); degrees of freedom
// numbered 1..6; zero displacements and zero fixed-end forces.
Frame oneElement(double length, double angleDeg, double E, double A, double I) {
    const double a = angleDeg * std::numbers::pi / 180.0;
    Frame f = test::FrameBuilder(E)
                  .node(0, 0)
                  .node(length * std::cos(a), length * std::sin(a))
                  .element(1, 2, A, I)
                  .build();
    f.locationVectors.allocate(6, 1);
    for (long k = 1; k <= 6; ++k) f.locationVectors(k, 1) = static_cast<double>(k);
    f.loadVector.allocate(6);
    f.fixedEndForces.allocate(6, 1);
    return f;
}

TEST(EndForceSection, HeaderAndClosingRule) {
    Frame f;  // no elements
    Report r;
    COTF(f, r);
    const std::vector<std::string> lines = linesOf(r);
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0], " 单元号" + B(4) + " 始端拉力" + B(16) + " 始端剪力" + B(16) + " 始端弯矩" +
                            B(16) + " 末端拉力" + B(16) + " 末端剪力" + B(16) + " 末端弯矩" +
                            B(16));
    EXPECT_EQ(lines[1], kRule);
}

// Fixed-fixed beam of length 6 under a uniform load of 10 downward over its
// whole length: both nodes held, so the end forces are the fixed-end forces
// qL/2 = 30 and qL^2/12 = 30.
TEST(EndForceSection, FixedFixedBeamUnderUniformLoad) {
    Frame f = oneElement(6.0, 0.0, 2.1e8, 102e-4, 32240e-8);
    const double fixedEnd[7] = {0, 0, 30, 30, 0, 30, -30};
    for (long k = 1; k <= 6; ++k) f.fixedEndForces(k, 1) = fixedEnd[k];
    Report r;
    COTF(f, r);
    const std::vector<std::string> lines = linesOf(r);
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[1], " 1" + B(9) + "0.000" + B(21) + "30.000" + B(20) + "30.000" + B(20) +
                            "0.000" + B(21) + "30.000" + B(20) + "-30.000" + B(19));
    for (long k = 1; k <= 6; ++k) EXPECT_EQ(f.fixedEndForces(k, 1), fixedEnd[k]) << "k = " << k;
}

// A cantilever fixed at its start node, loaded at its tip by an axial
// tension N along x' and a transverse force P along -y'. The tip moves
// u = NL/EA along x', v = -PL^3/3EI along y' and turns by -PL^2/2EI; the end
// forces are then (-N, P, PL) at the start and (N, -P, 0) at the tip,
// whatever the element's direction.
class CantileverEndForces : public testing::TestWithParam<double> {};

TEST_P(CantileverEndForces, MatchClosedForm) {
    const double L = 2.0, E = 1000.0, A = 2.0, I = 3.0, N = 5.0, P = 10.0;
    Frame f = oneElement(L, GetParam(), E, A, I);
    const double a = GetParam() * std::numbers::pi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    const double u = N * L / (E * A), v = -P * L * L * L / (3 * E * I);
    f.loadVector[4] = c * u - s * v;
    f.loadVector[5] = s * u + c * v;
    f.loadVector[6] = -P * L * L / (2 * E * I);
    Report r;
    COTF(f, r);
    const double expected[7] = {0, -N, P, P * L, N, -P, 0};
    for (long k = 1; k <= 6; ++k) {
        EXPECT_NEAR(f.fixedEndForces(k, 1), expected[k], 1e-9) << "k = " << k;
    }
    EXPECT_EQ(linesOf(r)[1], " 1" + B(9) + "-5.000" + B(20) + "10.000" + B(20) + "20.000" + B(20) +
                                 "5.000" + B(21) + "-10.000" + B(19) + "0.000" + B(21));
}

INSTANTIATE_TEST_SUITE_P(Directions, CantileverEndForces,
                         testing::Values(0.0, 90.0, 30.0, 180.0, -135.0), [](const auto& info) {
                             const int deg = static_cast<int>(info.param);
                             return (deg < 0 ? "minus_" : "") + std::to_string(std::abs(deg)) +
                                    "_degrees";
                         });

// Fixed-end forces add to the stiffness forces of the displacements.
TEST(EndForceSection, AddsFixedEndForcesToDisplacementForces) {
    Frame f = oneElement(4.0, 0.0, 1.0, 8.0, 1.0);  // EA/L = 2
    f.loadVector[4] = 0.5;                          // tip stretched by 0.5
    f.fixedEndForces(1, 1) = 7.0;
    f.fixedEndForces(4, 1) = -3.0;
    Report r;
    COTF(f, r);
    EXPECT_NEAR(f.fixedEndForces(1, 1), 7.0 - 1.0, 1e-12);
    EXPECT_NEAR(f.fixedEndForces(4, 1), -3.0 + 1.0, 1e-12);
}

// A location vector entry that is not whole (a start node of 1.5 gives
// 2.5, 3.5, 4.5) addresses the displacement it was assembled at: rounded
// half to even, 3.5 -> 4, not cut to 3.
TEST(EndForceSection, LocationVectorEntriesRoundLikeTheAssembly) {
    Frame f = oneElement(4.0, 0.0, 1.0, 8.0, 1.0);  // EA/L = 2
    f.locationVectors(4, 1) = 3.5;
    f.loadVector[4] = 0.5;  // read through 3.5
    Report r;
    COTF(f, r);
    EXPECT_NEAR(f.fixedEndForces(1, 1), -1.0, 1e-12);
    EXPECT_NEAR(f.fixedEndForces(4, 1), 1.0, 1e-12);
}

TEST(EndForceSection, ModelWithoutLoadsPrintsZeros) {
    Frame f = oneElement(3.0, 60.0, 2.1e8, 0.01, 1e-4);
    f.elementCount = 2;  // a second element between the same nodes
    allocateElements(f, 2);
    for (long e = 1; e <= 2; ++e) {
        f.elemStartNode[e] = 1.0;
        f.elemEndNode[e] = 2;
        f.elemArea[e] = 0.01;
        f.elemInertia[e] = 1e-4;
    }
    f.locationVectors.allocate(6, 2);
    f.fixedEndForces.allocate(6, 2);
    for (long e = 1; e <= 2; ++e) {
        for (long k = 1; k <= 6; ++k) f.locationVectors(k, e) = static_cast<double>(k);
    }
    Report r;
    COTF(f, r);
    const std::vector<std::string> lines = linesOf(r);
    ASSERT_EQ(lines.size(), 4U);
    std::string zeros;
    for (int k = 0; k < 6; ++k) zeros += "0.000" + B(21);
    EXPECT_EQ(lines[1], " 1" + B(9) + zeros);
    EXPECT_EQ(lines[2], " 2" + B(9) + zeros);
    EXPECT_EQ(lines[3], kRule);
}

TEST(EndForceSection, NonFiniteForceFailsNamingTheElement) {
    Frame f = oneElement(1.0, 0.0, 1e10, 1e10, 1.0);
    f.loadVector[4] = 1e300;  // EA/L * 1e300 overflows
    Report r;
    try {
        COTF(f, r);
        FAIL() << "an infinite end force must not be written";
    } catch (const OverflowError& e) {
        EXPECT_NE(std::string(e.what()).find("单元 1"), std::string::npos) << e.what();
    }
}

TEST(EndForceSection, ElementCountBeyondSixteenBitsOverflows) {
    Frame f;
    f.elementCount = 40000;
    Report r;
    EXPECT_THROW(COTF(f, r), OverflowError);
}

}  // namespace
}  // namespace korvel
