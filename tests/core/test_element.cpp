// Element geometry and stiffness, assembly into the skyline and supports.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "common/case_printer.h"
#include "common/frame_builder.h"
#include "model/assembly.h"
#include "model/constraint_code.h"
#include "model/dof.h"
#include "model/element.h"
#include "model/model_checks.h"
#include "model/numbering.h"

namespace korvel {
namespace {

using test::PrintTo;

using test::FrameBuilder;
using Matrix6 = std::array<std::array<double, 6>, 6>;

// Properties of the first texts of the guided input.
constexpr double kE = 2.1e8;
constexpr double kA = 102e-4;
constexpr double kI = 32240e-8;

Frame oneElement(double x1, double y1, double x2, double y2) {
    return FrameBuilder(kE).node(x1, y1).node(x2, y2).element(1, 2, kA, kI).build();
}

// The full symmetric matrix from the lower triangle that KE returns.
Matrix6 fullStiffness(const ElementStiffness& s) {
    Matrix6 k{};
    for (long i = 1; i <= 6; ++i) {
        for (long j = 1; j <= i; ++j) {
            k[i - 1][j - 1] = k[j - 1][i - 1] = s(i, j);
        }
    }
    return k;
}

struct AxisCase {
    const char* name;
    double x2, y2;  // end node; the start is at the origin
    double length, cos, sin;
};
class AxisElement : public testing::TestWithParam<AxisCase> {};

TEST_P(AxisElement, CoefficientsAndMatrixMatchTheClosedForm) {
    const AxisCase& c = GetParam();
    const Frame f = oneElement(0, 0, c.x2, c.y2);
    const ElementStiffness s = KE(f, 1);
    const double L = c.length, EI = kE * kI;
    EXPECT_EQ(s.length, L);
    EXPECT_EQ(s.cos, c.cos);
    EXPECT_EQ(s.sin, c.sin);
    EXPECT_DOUBLE_EQ(s.coefEA, kE * kA / L);
    EXPECT_DOUBLE_EQ(s.coef12EI, 12 * EI / (L * L * L));
    EXPECT_DOUBLE_EQ(s.coef6EI, 6 * EI / (L * L));
    EXPECT_DOUBLE_EQ(s.coef4EI, 4 * EI / L);
    // Along X the axial stiffness acts in X and bending in Y; along Y the reverse.
    const double axial = kE * kA / L, shear = 12 * EI / (L * L * L), m6 = 6 * EI / (L * L);
    const bool alongX = c.cos != 0;
    const Matrix6 k = fullStiffness(s);
    EXPECT_DOUBLE_EQ(k[0][0], alongX ? axial : shear);
    EXPECT_DOUBLE_EQ(k[1][1], alongX ? shear : axial);
    EXPECT_EQ(k[1][0], 0.0);
    EXPECT_DOUBLE_EQ(k[2][0], alongX ? 0.0 : -m6);  // start rotation against start X
    EXPECT_DOUBLE_EQ(k[2][1], alongX ? m6 : 0.0);   // start rotation against start Y
    EXPECT_DOUBLE_EQ(k[5][2], 2 * EI / L);
    EXPECT_DOUBLE_EQ(k[5][5], 4 * EI / L);
    EXPECT_DOUBLE_EQ(k[3][0], -k[0][0]);
}

INSTANTIATE_TEST_SUITE_P(Axes, AxisElement,
                         testing::Values(AxisCase{"horizontal_length_4", 4, 0, 4, 1, 0},
                                         AxisCase{"vertical_length_3", 0, 3, 3, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A rigid translation or a rigid rotation about the start node strains nothing.
TEST(Element, RigidBodyMotionsOfAnInclinedElementNeedNoForce) {
    const ElementStiffness s = KE(oneElement(1, 2, 4, 6), 1);  // dx = 3, dy = 4, L = 5
    EXPECT_DOUBLE_EQ(s.cos, 0.6);
    EXPECT_DOUBLE_EQ(s.sin, 0.8);
    const Matrix6 k = fullStiffness(s);
    const std::array<std::array<double, 6>, 3> rigid = {{{1, 0, 0, 1, 0, 0},  // along X
                                                         {0, 1, 0, 0, 1, 0},  // along Y
                                                         {0, 0, 1, -4, 3, 1}}};
    for (const auto& d : rigid) {
        for (int i = 0; i < 6; ++i) {
            double force = 0;
            for (int j = 0; j < 6; ++j) force += k[i][j] * d[j];
            EXPECT_NEAR(force, 0.0, 1e-9 * s.coefEA) << "row " << i + 1;
        }
    }
}

TEST(Element, ReversingAnElementGivesTheSameMatrixReordered) {
    const ElementStiffness f = KE(oneElement(1, 2, 4, 6), 1);
    const ElementStiffness r = KE(oneElement(4, 6, 1, 2), 1);
    EXPECT_DOUBLE_EQ(r.cos, -f.cos);
    EXPECT_DOUBLE_EQ(r.sin, -f.sin);
    const Matrix6 k = fullStiffness(f), kr = fullStiffness(r);
    const int swap[6] = {3, 4, 5, 0, 1, 2};
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 6; ++j) {
            EXPECT_NEAR(kr[i][j], k[swap[i]][swap[j]], 1e-9 * f.coefEA) << i << "," << j;
        }
    }
}

TEST(Element, ZeroLengthIsADivisionByZeroNamingTheElement) {
    Frame f = FrameBuilder(kE)
                  .node(0, 0)
                  .node(1, 1)
                  .node(1, 1)
                  .element(1, 2, kA, kI)
                  .element(2, 3, kA, kI)
                  .element(3, 1, kA, kI)
                  .build();
    test::expectError<DivisionByZeroError>([&] { KE(f, 2); }, "单元 2 长度为零（两端结点重合）");
}

// ---- assembly ------------------------------------------------------------

Frame assembled(Frame f) {
    LCVCT(f);
    LCDIA(f);
    FORMA(f);
    return f;
}

double stored(const Frame& f, long row, long col) {
    return f.globalStiffness[f.diagAddress[col] - col + row];
}

TEST(Assembly, CollinearElementsAddAtTheSharedNode) {
    const double L = 4, EI = kE * kI, EA = kE * kA;
    const Frame f = assembled(FrameBuilder(kE)
                                  .node(0, 0)
                                  .node(L, 0)
                                  .node(2 * L, 0)
                                  .element(1, 2, kA, kI)
                                  .element(2, 3, kA, kI)
                                  .build());
    EXPECT_DOUBLE_EQ(stored(f, 4, 4), 2 * EA / L);
    EXPECT_DOUBLE_EQ(stored(f, 6, 6), 2 * 4 * EI / L);
    EXPECT_DOUBLE_EQ(stored(f, 5, 5), 2 * 12 * EI / (L * L * L));
    EXPECT_DOUBLE_EQ(stored(f, 1, 4), -EA / L);
    EXPECT_DOUBLE_EQ(stored(f, 3, 6), 2 * EI / L);
    EXPECT_DOUBLE_EQ(stored(f, 5, 6), 0.0) << "symmetric beam: node 2's Y and rotation uncoupled";
    EXPECT_DOUBLE_EQ(stored(f, 1, 1), EA / L);
}

TEST(Assembly, SupportsOverwriteTheDiagonalWithTheLargeNumber) {
    Frame f = assembled(FrameBuilder(kE)
                            .node(0, 0)
                            .node(4, 0)
                            .element(1, 2, kA, kI)
                            .support(11)
                            .support(12)
                            .support(12)
                            .support(23)
                            .build());
    const Frame before = f;
    ASS(f);
    for (long dof : {1, 2, 6}) EXPECT_EQ(stored(f, dof, dof), 1e22) << dof;
    for (long dof : {3, 4, 5}) EXPECT_EQ(stored(f, dof, dof), stored(before, dof, dof)) << dof;
    EXPECT_EQ(stored(f, 1, 4), stored(before, 1, 4)) << "off-diagonals stay as assembled";
    EXPECT_EQ(stored(f, 3, 6), stored(before, 3, 6));
}

// A direction digit other than 1, 2 or 3 holds no degree of freedom: the
// formula would give another one (10 the spare slot, 20 node 1's rotation,
// 14 node 2's X), so the row is refused before anything is written.
TEST(Assembly, DirectionDigitOutside1To3IsRefused) {
    for (const auto& [code, digit] : {std::pair{10, "0"}, {20, "0"}, {14, "4"}}) {
        Frame f = assembled(
            FrameBuilder(kE).node(0, 0).node(4, 0).element(1, 2, kA, kI).support(code).build());
        const Frame before = f;
        try {
            ASS(f);
            ADD_FAILURE() << code << " was taken";
        } catch (const ComputationError& e) {
            EXPECT_EQ(std::string(e.what()), "约束条件第 1 行（代码 " + std::to_string(code) +
                                                 "）的方向数字 " + digit +
                                                 " 不是 1（X）、2（Y）或 3（转角）");
            EXPECT_EQ(e.place(), ErrorPlace::atConstraint(1));
        }
        for (long p = 0; p <= f.profileLength; ++p)
            EXPECT_EQ(f.globalStiffness[p], before.globalStiffness[p]) << code;
    }
}

TEST(Assembly, AsManyElementsAsTheSixteenBitCounterAllows) {
    FrameBuilder b(kE);
    b.node(0, 0).node(4, 0);
    for (int i = 0; i < 32767; ++i) b.element(1, 2, kA, kI);
    const Frame f = assembled(b.build());
    EXPECT_NEAR(stored(f, 1, 1), 32767 * kE * kA / 4, 1e-9 * 32767 * kE * kA / 4);
}

// A constraint row's code as the computation reads it: rounded half to
// even, then node and direction digit.
struct CodeCase {
    const char* name;
    double code;
    long dof;
};
class ConstraintRowCode : public testing::TestWithParam<CodeCase> {};
TEST_P(ConstraintRowCode, DegreeOfFreedom) {
    Frame f;
    allocateConstraints(f, 1);
    f.supportCode[1] = GetParam().code;
    EXPECT_EQ(constraintRowDof(f, 1, 9), GetParam().dof);
}
INSTANTIATE_TEST_SUITE_P(Codes, ConstraintRowCode,
                         testing::Values(CodeCase{"node3_Y", 32, 8},
                                         CodeCase{"node1_rotation", 13, 3},
                                         CodeCase{"node2_X", 21, 4},
                                         CodeCase{"half_rounds_to_even_down", 32.5, 8},
                                         CodeCase{"half_rounds_to_even_up", 31.5, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

// Node n owns 3n - 2 (X), 3n - 1 (Y) and 3n (rotation), read both ways.
TEST(Dof, NumberAndNodeDirectionBothWays) {
    EXPECT_EQ((Dof{3, Direction::Y}.number()), 8);
    EXPECT_EQ(Dof::of(9), (Dof{3, Direction::R}));
    EXPECT_EQ(Dof::of(1), (Dof{1, Direction::X}));
    for (long number = 1; number <= 3 * 32767; ++number) {
        const Dof d = Dof::of(number);
        ASSERT_EQ(d.number(), number);
        ASSERT_EQ(d.node, (number + 2) / 3) << number;
    }
}

// A code names a degree of freedom only with a node of at least 1 and the
// digit 1, 2 or 3; the constraint code reads it apart, nowhere else.
TEST(Dof, ConstraintCodeNamesOnlyAHeldDegreeOfFreedom) {
    EXPECT_EQ(decodeConstraintCode(32), (Dof{3, Direction::Y}));
    EXPECT_EQ(decodeConstraintCode(13), (Dof{1, Direction::R}));
    EXPECT_EQ(decodeConstraintCode(1001), (Dof{100, Direction::X}));
    for (long refused : {10L, 14L, 20L, 3L, 0L, -21L})
        EXPECT_EQ(decodeConstraintCode(refused), std::nullopt) << refused;
    EXPECT_EQ(directionOfDigit(0), std::nullopt);
    EXPECT_EQ(directionOfDigit(2), Direction::Y);
}

}  // namespace
}  // namespace korvel
