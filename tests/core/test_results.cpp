// Results along the members, reactions and equilibrium of computed frames
// against closed forms and hand statics.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/driver.h"
#include "common/expect_error.h"
#include "common/frame_builder.h"
#include "common/results_checks.h"
#include "common/scratch_env.h"
#include "loads/end_forces.h"
#include "loads/load_vector.h"
#include "loads/member_loads.h"
#include "loads/support_displacements.h"
#include "model/solved_values.h"
#include "model/solver.h"
#include "rawdata/raw_reader.h"
#include "report/report.h"
#include "results/frame_model.h"
#include "results/frame_results.h"

namespace korvel {
namespace {

using test::expectBalanced;
using test::expectNear;
using test::FrameBuilder;
using test::kA;
using test::kE;
using test::kEI;
using test::kI;
using test::member;
using test::reaction;
using test::ScratchEnvTest;
using test::solve;

// Fixed at both ends, L = 6 in two elements, q = -10 per unit length:
// end moments -qL^2/12 (hogging), mid-span +qL^2/24, reactions qL/2.
TEST(Results, FixedFixedBeamUnderFullUniformLoad) {
    const FrameResults r = solve(FrameBuilder(kE)
                                     .node(0, 0)
                                     .node(3, 0)
                                     .node(6, 0)
                                     .element(1, 2, kA, kI)
                                     .element(2, 3, kA, kI)
                                     .fix(1)
                                     .fix(3)
                                     .memberLoad(1, 4, -10, 3)
                                     .memberLoad(2, 4, -10, 3));
    ASSERT_TRUE(r.computed);
    expectNear(member(r, 1).line.at(0).M, -30, "M at the left end");
    expectNear(member(r, 1).line.at(3).M, 15, "M at mid-span (end of element 1)");
    expectNear(member(r, 2).line.at(0).M, 15, "M at mid-span (start of element 2)");
    expectNear(member(r, 2).line.at(3).M, -30, "M at the right end");
    expectNear(member(r, 1).line.at(0).V, 30, "V at the left end");
    expectNear(member(r, 2).line.at(3).V, -30, "V at the right end");
    expectNear(member(r, 1).line.at(1.5).M, 30 * 1.5 - 30 - 5 * 1.5 * 1.5, "M at L/4");
    expectNear(reaction(r, 1, Direction::Y), 30, "left vertical reaction");
    expectNear(reaction(r, 3, Direction::Y), 30, "right vertical reaction");
    expectNear(reaction(r, 1, Direction::R), 30, "left moment reaction (counter-clockwise)");
    expectNear(reaction(r, 3, Direction::R), -30, "right moment reaction");
    expectNear(reaction(r, 1, Direction::X), 0, "no horizontal reaction");
    // The mid-span deflection qL^4 / 384EI.
    expectNear(member(r, 1).line.at(3).uy, -10 * 1296 / (384 * kEI), "mid-span deflection");
    expectBalanced(r);
}

// Fixed at both ends, L = 6, q over 0..a with a = 4 (one element).
TEST(Results, FixedFixedBeamUnderPartialUniformLoad) {
    const double L = 6, a = 4, q = 12;  // q downward
    const FrameResults r = solve(FrameBuilder(kE)
                                     .node(0, 0)
                                     .node(L, 0)
                                     .element(1, 2, kA, kI)
                                     .fix(1)
                                     .fix(2)
                                     .memberLoad(1, 4, -q, a));
    const double mA = -q * a * a * (6 * L * L - 8 * a * L + 3 * a * a) / (12 * L * L);
    const double mB = -q * a * a * a * (4 * L - 3 * a) / (12 * L * L);
    const double rA = q * a * (2 * L * L * L - 2 * a * a * L + a * a * a) / (2 * L * L * L);
    const MemberLine& m = member(r, 1).line;
    expectNear(m.at(0).M, mA, "M at the loaded end");
    expectNear(m.at(L).M, mB, "M at the other end");
    expectNear(reaction(r, 1, Direction::Y), rA, "reaction at the loaded end");
    expectNear(reaction(r, 2, Direction::Y), q * a - rA, "reaction at the other end");
    for (double x : {1.0, 2.5, 4.0})
        expectNear(m.at(x).M, mA + rA * x - q * x * x / 2, "M in 0..a");
    expectNear(m.at(5).M, mA + rA * 5 - q * a * (5 - a / 2), "M beyond a");
    // The inner extreme where V = 0, at x = rA / q.
    ASSERT_EQ(member(r, 1).extremes.size(), 1u);
    const MemberExtreme& ex = member(r, 1).extremes[0];
    EXPECT_EQ(ex.kind, MemberExtreme::Kind::MomentExtreme);
    expectNear(ex.x, rA / q, "x of the extreme");
    expectNear(ex.values.M, mA + rA * rA / (2 * q), "M at the extreme");
    expectBalanced(r);
}

// Simply supported, L = 8, P = 20 downward at the middle of one element.
TEST(Results, SimplySupportedBeamWithPointLoad) {
    const FrameResults r = solve(FrameBuilder(kE)
                                     .node(0, 0)
                                     .node(8, 0)
                                     .element(1, 2, kA, kI)
                                     .support(11)
                                     .support(12)
                                     .support(22)
                                     .memberLoad(1, 2, -20, 4));
    const MemberResult& m = member(r, 1);
    expectNear(m.line.at(4).M, 20 * 8 / 4.0, "PL/4 under the load");
    expectNear(m.line.at(4, Side::Before).V, 10, "V just before the load");
    expectNear(m.line.at(4, Side::After).V, -10, "V just after the load");
    expectNear(m.line.at(0).M, 0, "no moment at the pin", 1e-9);
    expectNear(m.line.at(8).M, 0, "no moment at the roller", 1e-9);
    // Deflection under the load PL^3 / 48EI.
    expectNear(m.line.at(4).uy, -20 * 512 / (48 * kEI), "deflection under the load");
    ASSERT_EQ(m.extremes.size(), 2u);
    EXPECT_EQ(m.extremes[0].kind, MemberExtreme::Kind::BeforePointLoad);
    EXPECT_EQ(m.extremes[1].kind, MemberExtreme::Kind::AfterPointLoad);
    expectNear(m.extremes[0].values.V - m.extremes[1].values.V, 20, "jump of V");
    expectNear(reaction(r, 1, Direction::Y), 10, "pin");
    expectNear(reaction(r, 2, Direction::Y), 10, "roller");
    expectBalanced(r);
}

// Cantilever of length L along X fixed at the origin: a tip load P gives
// v(x) = P x^2 (3L - x) / 6EI, a uniform load q gives
// v(x) = q x^2 (6L^2 - 4Lx + x^2) / 24EI, an axial tip load N gives u = N x / EA.
TEST(Results, CantileverDeflectionAlongTheCurve) {
    const double L = 6, P = -10, q = -4, N = 50;
    const FrameResults r = solve(FrameBuilder(kE)
                                     .node(0, 0)
                                     .node(L, 0)
                                     .element(1, 2, kA, kI)
                                     .fix(1)
                                     .nodalLoad(2, N, P, 0)
                                     .memberLoad(1, 4, q, L));
    const MemberLine& m = member(r, 1).line;
    for (int k = 0; k <= 12; ++k) {
        const double x = L * k / 12;
        const double v = P * x * x * (3 * L - x) / (6 * kEI) +
                         q * x * x * (6 * L * L - 4 * L * x + x * x) / (24 * kEI);
        expectNear(m.at(x).uy, v, "deflection", 1e-9);
        expectNear(m.at(x).ux, N * x / (kE * kA), "elongation", 1e-9);
        expectNear(m.at(x).M, P * (L - x) + q * (L - x) * (L - x) / 2, "M");
    }
    expectNear(m.at(L).uy, r.nodes[1].uy, "the curve meets the tip");
    expectBalanced(r);
}

// Portal of columns h = 4 and beam L = 4 (equal EI, axially rigid), fixed
// bases, H = 10 at the left knee: each column takes H/2, base moments
// 2Hh/7, vertical reactions -+3Hh/7L.
TEST(Results, PortalFrameUnderSwayLoad) {
    const double H = 10, h = 4, big = 1e4;
    const FrameResults r = solve(FrameBuilder(kE)
                                     .node(0, 0)
                                     .node(0, h)
                                     .node(4, h)
                                     .node(4, 0)
                                     .element(1, 2, big, kI)
                                     .element(2, 3, big, kI)
                                     .element(4, 3, big, kI)
                                     .fix(1)
                                     .fix(4)
                                     .nodalLoad(2, H, 0, 0));
    const double rel = 1e-6;  // axial strain of the columns
    expectNear(reaction(r, 1, Direction::X), -H / 2, "left horizontal", rel);
    expectNear(reaction(r, 4, Direction::X), -H / 2, "right horizontal", rel);
    expectNear(reaction(r, 1, Direction::Y), -3 * H * h / (7 * 4), "left vertical", rel);
    expectNear(reaction(r, 4, Direction::Y), 3 * H * h / (7 * 4), "right vertical", rel);
    expectNear(reaction(r, 1, Direction::R), 2 * H * h / 7, "left base moment", rel);
    expectNear(reaction(r, 4, Direction::R), 2 * H * h / 7, "right base moment", rel);
    expectNear(std::fabs(member(r, 1).line.at(h).M), 3 * H * h / 14, "knee moment", rel);
    expectBalanced(r);
}

// Inclined member (0,0)-(3,4), L = 5, pinned at the start, on a Y roller
// at the end; q = -10 per unit member length in global Y over the whole
// member and a force of 6 in global X at mid-length.
TEST(Results, InclinedMemberUnderGlobalLoads) {
    const FrameResults r = solve(FrameBuilder(kE)
                                     .node(0, 0)
                                     .node(3, 4)
                                     .element(1, 2, kA, kI)
                                     .support(11)
                                     .support(12)
                                     .support(22)
                                     .memberLoad(1, 4, -10, 5)
                                     .memberLoad(1, 1, 6, 2.5));
    // Statics: Rx1 = -6; about the start 3 R2 - 50 * 1.5 - 6 * 2 = 0.
    expectNear(reaction(r, 1, Direction::X), -6, "start X");
    expectNear(reaction(r, 2, Direction::Y), 29, "end Y");
    expectNear(reaction(r, 1, Direction::Y), 21, "start Y");
    // Start reaction in local axes: 13.2 along x, 17.4 across; the load
    // has -8 along and -6 across per unit length, the force 3.6 and -4.8.
    const MemberLine& m = member(r, 1).line;
    expectNear(m.at(0).N, -13.2, "N at the start (compression)");
    expectNear(m.at(2.5, Side::Before).N, -13.2 + 8 * 2.5, "N before the force");
    expectNear(m.at(2.5, Side::After).N, -13.2 + 20 - 3.6, "N after the force");
    expectNear(m.at(2.5, Side::Before).V, 17.4 - 15, "V before the force");
    expectNear(m.at(2.5, Side::After).V, 17.4 - 15 - 4.8, "V after the force");
    expectNear(m.at(2.5).M, 17.4 * 2.5 - 3 * 2.5 * 2.5, "M under the force");
    expectNear(m.at(5).M, 0, "no moment at the roller", 1e-9);
    expectNear(m.at(5).uy, 0, "the curve meets the roller", 1e-9);
    expectBalanced(r);
}

// Fixed at both ends, L = 6, the right end settles by d: M = -+6EId/L^2,
// reactions -+12EId/L^3, deflection d (3s^2 - 2s^3).
TEST(Results, SupportSettlement) {
    const double L = 6, d = -0.01;
    const FrameResults r = solve(FrameBuilder(kE)
                                     .node(0, 0)
                                     .node(L, 0)
                                     .element(1, 2, kA, kI)
                                     .fix(1)
                                     .support(21)
                                     .support(22, d)
                                     .support(23));
    const MemberLine& m = member(r, 1).line;
    expectNear(m.at(0).M, 6 * kEI * d / (L * L), "M at the held end");
    expectNear(m.at(L).M, -6 * kEI * d / (L * L), "M at the settled end");
    expectNear(reaction(r, 1, Direction::Y), -12 * kEI * d / (L * L * L),
               "reaction at the held end");
    expectNear(reaction(r, 2, Direction::Y), 12 * kEI * d / (L * L * L),
               "reaction at the settled end");
    for (double s : {0.25, 0.5, 0.75}) {
        expectNear(m.at(s * L).uy, d * (3 * s * s - 2 * s * s * s), "deflection", 1e-9);
    }
    expectBalanced(r);
}

TEST(Results, LastConstraintRowAndLastNodalLoadRowWin) {
    // Node 2 is held in Y twice; the later row settles it by 0.002. The
    // load on node 2 is replaced by the second row, and a load on a
    // restrained direction still counts in equilibrium.
    const FrameResults r = solve(FrameBuilder(kE)
                                     .node(0, 0)
                                     .node(5, 0)
                                     .element(1, 2, kA, kI)
                                     .fix(1)
                                     .support(22)
                                     .support(22, 0.002)
                                     .nodalLoad(2, 0, 100, 0)
                                     .nodalLoad(2, 7, -30, 0)
                                     .memberLoad(1, 2, -5, 1)
                                     .memberLoad(1, 4, -2, 5));
    ASSERT_EQ(r.reactions.size(), 4u);
    // Each symbol names the row it came from, the later row where two merge.
    std::vector<long> supportRows;
    for (const ModelSupport& s : r.model.supports) supportRows.push_back(s.row);
    EXPECT_EQ(supportRows, (std::vector<long>{1, 2, 3, 5}));
    ASSERT_EQ(r.model.nodalLoads.size(), 1u);
    EXPECT_EQ(r.model.nodalLoads[0].row, 2);
    ASSERT_EQ(r.model.memberLoads.size(), 2u);
    EXPECT_EQ(r.model.memberLoads[1].row, 2);
    expectNear(r.nodes[1].uy, 0.002, "the later row's settlement", 1e-9);
    expectNear(reaction(r, 1, Direction::X), -7, "the replaced X load");
    expectNear(reaction(r, 1, Direction::Y) + reaction(r, 2, Direction::Y), 30 + 5 + 10,
               "the load on a held direction counts");
    expectBalanced(r);
}

TEST(Results, NoLoadCaseGivesTheModelOnly) {
    Frame f = FrameBuilder(kE).node(0, 0).node(4, 0).element(1, 2, kA, kI).fix(1).build();
    f.loadCaseCount = 0.0;
    Report report;
    runAnalysis(f, report);
    const FrameResults r = computeResults(f);
    EXPECT_FALSE(r.computed);
    EXPECT_EQ(r.model.nodes.size(), 2u);
    EXPECT_EQ(r.model.members.size(), 1u);
    EXPECT_TRUE(r.nodes.empty());
    EXPECT_TRUE(r.reactions.empty());
}

// A code whose direction digit is not 1, 2 or 3 holds nothing, also in the
// picture of a model that was never computed (14 is not node 2 in X).
TEST(Results, ModelDrawsNoSupportForADirectionDigitOutside1To3) {
    const Frame f = FrameBuilder(kE)
                        .node(0, 0)
                        .node(4, 0)
                        .element(1, 2, kA, kI)
                        .support(11)
                        .support(14)
                        .support(20)
                        .build();
    const FrameModel m = readModel(f);
    ASSERT_EQ(m.supports.size(), 1u);
    EXPECT_EQ(m.supports[0].node, 1);
    EXPECT_EQ(m.supports[0].direction, Direction::X);
}

// A cantilever of length 4 held at node 1, loaded at its tip.
FrameBuilder tipLoadedCantilever() {
    return FrameBuilder(kE)
        .node(0, 0)
        .node(4, 0)
        .element(1, 2, kA, kI)
        .fix(1)
        .nodalLoad(2, 0, -10, 0);
}

// The displacements and the member end forces are read by their names only
// once SLVEQ and COTF have made them: before, the arrays hold the loads and
// the fixed-end forces, and asking for the results fails saying so.
TEST(SolvedValues, NamedOnlyOnceTheProcedureThatMakesThemRan) {
    Frame f = tipLoadedCantilever().build();
    const auto notYet = [&](const char* when) {
        EXPECT_FALSE(holdsDisplacements(f)) << when;
        EXPECT_FALSE(holdsMemberEndForces(f)) << when;
        test::expectError<ComputationError>([&] { displacements(f); }, "结点位移尚未求出");
        test::expectError<ComputationError>([&] { memberEndForces(f); }, "杆端力尚未求出");
    };
    notYet("before the analysis");
    test::prepare(f);
    B0(f, 1);
    IOLJB(f);
    F0(f);
    BS(f);
    notYet("with the loads of the case");
    EXPECT_EQ(f.loadVector[5], -10.0) << "the load, which is no displacement";
    SLVEQ(f);
    const double tipY = displacements(f)[{2, Direction::Y}];
    EXPECT_EQ(tipY, f.loadVector[5]);
    EXPECT_LT(tipY, 0.0);
    test::expectError<ComputationError>([&] { memberEndForces(f); }, "杆端力尚未求出");
    Report report;
    COTF(f, report);
    EXPECT_NEAR(memberEndForces(f)(2, 1), 10.0, 1e-9) << "the shear the support takes";
    B0(f, 2);
    F0(f);
    notYet("with the loads of the next case");
}

// The results of a frame whose computation did not solve its load case
// are refused, never made from the loads left in the arrays: a solution
// that stopped at a node held by nothing, and a computation of a frame
// computed before that fails before its first load case.
TEST(SolvedValues, NoResultsFromAComputationThatFailed) {
    Frame unheld = tipLoadedCantilever().node(8, 0).build();  // node 3: no element, no support
    Report report;
    EXPECT_THROW(runAnalysis(unheld, report), ComputationError);
    test::expectError<ComputationError>([&] { computeResults(unheld); }, "结点位移尚未求出");

    Frame again = tipLoadedCantilever().build();
    runAnalysis(again, report);
    ASSERT_TRUE(computeResults(again).computed);
    again.elemEndNode[1] = 7;  // no such node: fails in the numbering
    EXPECT_THROW(runAnalysis(again, report), ComputationError);
    test::expectError<ComputationError>([&] { computeResults(again); }, "结点位移尚未求出");
}

class GeneratedFrames : public ScratchEnvTest, public testing::WithParamInterface<const char*> {};

// Generated frames: equilibrium, and every member's curve and moment meet
// its end node and end force.
TEST_P(GeneratedFrames, BalanceAndContinuity) {
    const std::string cmd = std::string(KORVEL_EXAMPLES_DIR) + "/../" + GetParam();
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string text;
    char buf[65536];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) text.append(buf, n);
    ASSERT_EQ(::pclose(p), 0);
    Frame f;
    resetAll(f);
    giandata(f, text);
    Report report;
    runAnalysis(f, report);
    const FrameResults r = computeResults(f);
    expectBalanced(r);
    for (const MemberResult& m : r.members) {
        const SectionValues end = m.line.at(m.line.length());
        const NodeResult& n = r.nodes[static_cast<std::size_t>(m.end - 1)];
        const double scale = std::fabs(n.ux) + std::fabs(n.uy) + 1e-12;
        ASSERT_NEAR(end.ux, n.ux, 1e-7 * scale) << "element " << m.element;
        ASSERT_NEAR(end.uy, n.uy, 1e-7 * scale) << "element " << m.element;
        const double mScale =
            std::fabs(m.line.endForces()[5]) + std::fabs(m.line.endForces()[2]) + 1;
        ASSERT_NEAR(end.M, m.line.endForces()[5], 1e-9 * mScale) << "element " << m.element;
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, GeneratedFrames,
                         testing::Values("tools/gen_frame.sh 10 3", "tools/gen_frame.sh 40 4",
                                         "tests/bench/gen_model.sh 400 1"),
                         [](const auto& info) {
                             std::string name = info.param;
                             name = name.substr(name.rfind('/') + 1);
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace korvel
