// The kinds of member load (types 1 to 4) in the results: the reactions by
// hand statics and the balance of reactions and loads, one kind at a time
// and all together.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "common/frame_builder.h"
#include "common/results_checks.h"

namespace korvel {
namespace {

using test::expectBalanced;
using test::expectNear;
using test::FrameBuilder;
using test::kA;
using test::kE;
using test::kI;
using test::member;
using test::reaction;
using test::solve;

// One kind of member load on a cantilever (0,0)-(3,4), L = 5, fixed at the
// start: the reactions are minus the load's resultant and minus its moment
// about the support, and the balance of reactions and loads is zero. A
// kind left out of the balance would leave its resultant as the residual.
struct LoadKindCase {
    const char* name;
    int type;  // 1 point X, 2 point Y, 3 uniform X, 4 uniform Y (global axes)
    double value, dist;
    double rx, ry, rm;  // by hand
};

void PrintTo(const LoadKindCase& c, std::ostream* os) { *os << c.name; }

class MemberLoadKinds : public testing::TestWithParam<LoadKindCase> {};

TEST_P(MemberLoadKinds, ReactionsByHandAndTheBalanceIsZero) {
    const LoadKindCase& c = GetParam();
    const FrameResults r = solve(FrameBuilder(kE)
                                     .node(0, 0)
                                     .node(3, 4)
                                     .element(1, 2, kA, kI)
                                     .fix(1)
                                     .memberLoad(1, c.type, c.value, c.dist));
    expectNear(reaction(r, 1, Direction::X), c.rx, "reaction X");
    expectNear(reaction(r, 1, Direction::Y), c.ry, "reaction Y");
    expectNear(reaction(r, 1, Direction::R), c.rm, "reaction moment");
    expectBalanced(r);
    EXPECT_NEAR(r.equilibrium.Fx, 0, 1e-9);
    EXPECT_NEAR(r.equilibrium.Fy, 0, 1e-9);
    EXPECT_NEAR(r.equilibrium.M, 0, 1e-9);
}

// The load acts at a along the member, (0.6a, 0.8a); a uniform load as its
// resultant value * dist at dist / 2. Moment of a force (fx, fy) at (x, y)
// about the origin: x fy - y fx.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MemberLoadKinds,
    testing::Values(LoadKindCase{"point_x", 1, 6, 2.5, -6, 0, 2 * 6},
                    LoadKindCase{"point_y", 2, -8, 2.5, 0, 8, 1.5 * 8},
                    LoadKindCase{"uniform_x_whole", 3, 4, 5, -20, 0, 2 * 20},
                    LoadKindCase{"uniform_x_partial", 3, 4, 3, -12, 0, 1.2 * 12},
                    LoadKindCase{"uniform_y_whole", 4, -10, 5, 0, 50, 1.5 * 50},
                    LoadKindCase{"uniform_y_partial", 4, -10, 2, 0, 20, 0.6 * 20}),
    [](const auto& info) { return std::string(info.param.name); });

// Every kind of member load at once, each on a vertical, an inclined and a
// horizontal member of a tree fixed at node 1 (the origin): a column 1-2 up
// to (0, 4), a rafter 2-3 to (3, 8) (L = 5, along (0.6, 0.8)) and a beam
// 3-4 to (7, 8). Being a tree, the frame's reactions are minus the loads'
// resultant and minus their moment about the origin. Every kind's share of
// that resultant is nonzero, so a kind left out of the balance of
// reactions and loads leaves its share as the residual:
//   type 1 (force in X):   6 at (1.5, 6) and 9 at (5, 8)           Fx  15, M -108
//   type 2 (force in Y):  -7 at (0, 3) and -8 at (4, 8)            Fy -15, M  -32
//   type 3 (uniform in X): 5 over the column, 20 at (0, 2);
//                          2 over 0..3 of the rafter, 6 at (0.9, 5.2)  Fx  26, M -71.2
//   type 4 (uniform in Y): -4 over 0..2.5 of the rafter, -10 at (0.75, 5);
//                          -3 over the beam, -12 at (5, 8)         Fy -22, M -67.5
TEST(Results, EveryMemberLoadKindOnVerticalInclinedAndHorizontalMembers) {
    const FrameResults r = solve(FrameBuilder(kE)
                                     .node(0, 0)
                                     .node(0, 4)
                                     .node(3, 8)
                                     .node(7, 8)
                                     .element(1, 2, kA, kI)
                                     .element(2, 3, kA, kI)
                                     .element(3, 4, kA, kI)
                                     .fix(1)
                                     .memberLoad(2, 1, 6, 2.5)
                                     .memberLoad(3, 1, 9, 2)
                                     .memberLoad(1, 2, -7, 3)
                                     .memberLoad(3, 2, -8, 1)
                                     .memberLoad(1, 3, 5, 4)
                                     .memberLoad(2, 3, 2, 3)
                                     .memberLoad(2, 4, -4, 2.5)
                                     .memberLoad(3, 4, -3, 4));
    expectNear(reaction(r, 1, Direction::X), -(15 + 26), "reaction X");
    expectNear(reaction(r, 1, Direction::Y), -(-15 - 22), "reaction Y");
    expectNear(reaction(r, 1, Direction::R), -(-108 - 32 - 71.2 - 67.5), "reaction moment");
    expectBalanced(r);
    // The free end carries no force: the beam's end forces are its loads'.
    const MemberLine& beam = member(r, 3).line;
    expectNear(beam.at(4).N, 0, "N at the free end", 1e-9);
    expectNear(beam.at(4).V, 0, "V at the free end", 1e-9);
    expectNear(beam.at(4).M, 0, "M at the free end", 1e-9);
}

}  // namespace
}  // namespace korvel
