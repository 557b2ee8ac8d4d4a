// Influence lines: closed forms of textbook beams, the line against static
// computations with the unit load placed on the frame, the reciprocal
// theorem for a reaction, trains and lanes against brute force, and the
// inputs that do not fit the model.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "analysis/driver.h"
#include "common/frame_builder.h"
#include "common/results_checks.h"
#include "influence/deck_path.h"
#include "influence/influence_line.h"
#include "influence/influence_text.h"
#include "influence/train_extremes.h"
#include "report/report.h"
#include "results/frame_results.h"

namespace korvel {
namespace {

using test::FrameBuilder;

// A frame computed with no load: the stiffness the lines use.
Frame computed(const FrameBuilder& b) {
    // The report receives the analysis output and is dropped on return; only the frame, as
    // runAnalysis leaves it, goes back to the caller.
    Frame f = b.build();
    Report report;
    runAnalysis(f, report);
    return f;
}

// The quantity text is parsed before the line is built, so a malformed quantity fails in
// parseQuantity. The load defaults to DownY, which every closed form below uses except the two
// horizontal ones.
InfluenceLine lineOf(const Frame& f, const std::string& quantity, std::vector<long> path,
                     UnitLoad load = UnitLoad::DownY) {
    return InfluenceLine(f, parseQuantity(quantity), path, load);
}

// Simple beam 0..6 on a pin (node 1) and a roller (node 2).
FrameBuilder simpleBeam() {
    // A support code reads as node number times ten plus direction, as the settlement test's 41
    // and 42 for node 4 show. Here 11 and 12 hold node 1 in X and Y, and 22 holds node 2 in Y
    // only, so node 1 takes all horizontal load.
    return FrameBuilder(test::kE)
        .node(0, 0)
        .node(6, 0)
        .element(1, 2, test::kA, test::kI)
        .support(11)
        .support(12)
        .support(22);
}

// Two spans of 5 on three supports: nodes 1, 2, 3 at x = 0, 5, 10.
FrameBuilder twoSpanBeam() {
    // Node 1 is held in X and Y, and nodes 2 and 3 in Y only; this is why R:2:X is refused in the
    // input test.
    return FrameBuilder(test::kE)
        .node(0, 0)
        .node(5, 0)
        .node(10, 0)
        .element(1, 2, test::kA, test::kI)
        .element(2, 3, test::kA, test::kI)
        .support(11)
        .support(12)
        .support(22)
        .support(32);
}

// Cantilever 0..4 held at node 1.
FrameBuilder cantilever() {
    // Node 1 is held against rotation too, so the moment reaction R:1:R exists.
    return FrameBuilder(test::kE).node(0, 0).node(4, 0).element(1, 2, test::kA, test::kI).fix(1);
}

// Propped cantilever 0..8: held at node 1, a roller at node 2.
FrameBuilder proppedCantilever() {
    // Node 1 is fully held and node 2 is held in Y (code 22), which leaves the beam one degree
    // statically indeterminate.
    return FrameBuilder(test::kE)
        .node(0, 0)
        .node(8, 0)
        .element(1, 2, test::kA, test::kI)
        .fix(1)
        .support(22);
}

// One textbook case. frame is a factory, so each run builds its own frame. quantity takes the form
// R:node:direction, or M, V or N:element:distance from the element's start. path lists the
// elements the unit load travels, and expected gives the closed-form value at path position s.
struct ClosedForm {
    const char* name;
    std::function<FrameBuilder()> frame;
    const char* quantity;
    std::vector<long> path;
    UnitLoad load;
    std::function<double(double s)> expected;  // away from a jump
};

// Lets gtest print a case by its name in failure messages instead of dumping the struct.
void PrintTo(const ClosedForm& c, std::ostream* os) { *os << c.name; }

class InfluenceClosedForm : public testing::TestWithParam<ClosedForm> {};

TEST_P(InfluenceClosedForm, MatchesTheTextbookLine) {
    const ClosedForm& c = GetParam();
    const Frame f = computed(c.frame());
    const InfluenceLine line = lineOf(f, c.quantity, c.path, c.load);
    // Checks 201 equally spaced positions. At the last one, the path's end, the value is read on
    // the Before side; everywhere else it is read on the After side.
    for (int k = 0; k <= 200; ++k) {
        const double s = line.length() * k / 200;
        // Shear and axial lines jump at the section, and expected gives only one side there, so a
        // sample within 1e-9 of the section is skipped. For M:1:5 on the two spans, k = 100 gives
        // s = 5 and is skipped. On the simple beam, s = 0.03k never equals 2.
        if (line.sectionS() && std::fabs(s - *line.sectionS()) < 1e-9) continue;
        // The tolerance is 1e-9 of the expected value, with a floor of 1e-9 when the value is
        // smaller than 1 in size.
        EXPECT_NEAR(line.value(s, k == 200 ? Side::Before : Side::After), c.expected(s),
                    1e-9 * std::max(1.0, std::fabs(c.expected(s))))
            << c.quantity << " at s = " << s;
    }
}

// Worked values for the beam of 6 with its section at x = 2. The moment line rises as 4s/6 to 4/3
// at s = 2, then falls to 0. The shear line is -1/3 just before the section and 2/3 just after, a
// jump of 1. The horizontal reaction is -1 throughout. The prop's line s²(24 - s)/1024 reaches 1
// at s = 8.
INSTANTIATE_TEST_SUITE_P(
    Beams, InfluenceClosedForm,
    testing::Values(ClosedForm{"SimpleBeamLeftReaction",
                               simpleBeam,
                               "R:1:Y",
                               {1},
                               UnitLoad::DownY,
                               [](double s) { return 1 - s / 6; }},
                    ClosedForm{"SimpleBeamRightReaction",
                               simpleBeam,
                               "R:2:Y",
                               {1},
                               UnitLoad::DownY,
                               [](double s) { return s / 6; }},
                    ClosedForm{"SimpleBeamMoment",
                               simpleBeam,
                               "M:1:2",
                               {1},
                               UnitLoad::DownY,
                               [](double s) { return s <= 2 ? s * 4 / 6 : 2 * (6 - s) / 6; }},
                    ClosedForm{"SimpleBeamShear",
                               simpleBeam,
                               "V:1:2",
                               {1},
                               UnitLoad::DownY,
                               [](double s) { return s < 2 ? -s / 6 : 1 - s / 6; }},
                    ClosedForm{"SimpleBeamAxialUnderHorizontalLoad",
                               simpleBeam,
                               "N:1:2",
                               {1},
                               UnitLoad::AlongX,
                               [](double s) { return s < 2 ? 0.0 : 1.0; }},
                    ClosedForm{"SimpleBeamHorizontalReaction",
                               simpleBeam,
                               "R:1:X",
                               {1},
                               UnitLoad::AlongX,
                               [](double) { return -1.0; }},
                    ClosedForm{"ContinuousBeamMiddleSupportMoment",
                               twoSpanBeam,
                               "M:1:5",
                               {1, 2},
                               UnitLoad::DownY,
                               [](double s) {
                                   // For two equal spans l = 5, the middle support moment is -a(l²
                                   // - a²)/(4l²), where a is the load's distance from the nearer
                                   // end support; 10 - s mirrors the second span. At s = 2.5 this
                                   // gives -2.5·18.75/100 = -0.46875, and it is 0 at s = 0, 5 and
                                   // 10.
                                   const double a = s <= 5 ? s : 10 - s;
                                   return -a * (25 - a * a) / 100;
                               }},
                    ClosedForm{"ContinuousBeamMiddleReaction",
                               twoSpanBeam,
                               "R:2:Y",
                               {1, 2},
                               UnitLoad::DownY,
                               [](double s) {
                                   // a/l from the simple spans, plus -2·M_B/l.
                                   const double a = s <= 5 ? s : 10 - s;
                                   // At s = 5, a = 5 and the line is 1, since the load then sits
                                   // on the middle support.
                                   return a / 5 + a * (25 - a * a) / 250;
                               }},
                    ClosedForm{"CantileverFixedEndMoment",
                               cantilever,
                               "M:1:0",
                               {1},
                               UnitLoad::DownY,
                               [](double s) { return -s; }},
                    ClosedForm{"CantileverMomentReaction",
                               cantilever,
                               "R:1:R",
                               {1},
                               UnitLoad::DownY,
                               [](double s) { return s; }},
                    ClosedForm{"CantileverVerticalReaction",
                               cantilever,
                               "R:1:Y",
                               {1},
                               UnitLoad::DownY,
                               [](double) { return 1.0; }},
                    ClosedForm{"ProppedCantileverProp",
                               proppedCantilever,
                               "R:2:Y",
                               {1},
                               UnitLoad::DownY,
                               [](double s) { return s * s * (3 * 8 - s) / (2 * 512); }}),
    [](const testing::TestParamInfo<ClosedForm>& i) { return std::string(i.param.name); });

// A portal with an inclined beam; element 3 runs from the right foot up,
// so the path travels it backwards.
FrameBuilder portal(double loadElement = 0, double type = 0, double value = 0, double at = 0) {
    // Nodes 1 (0,0), 2 (0,4), 3 (6,5) and 4 (6,0). Element 2 is the inclined beam, of length √37
    // and twice the inertia. Node 1 is fixed and node 4 is held in X and Y. With loadElement zero
    // the frame stays unloaded, as the lines need. Otherwise one member load of the given type,
    // value and position is put on that element.
    FrameBuilder b(test::kE);
    b.node(0, 0).node(0, 4).node(6, 5).node(6, 0);
    b.element(1, 2, test::kA, test::kI)
        .element(2, 3, test::kA, 2 * test::kI)
        .element(4, 3, test::kA, test::kI);
    b.fix(1).support(41).support(42);
    if (loadElement != 0) b.memberLoad(loadElement, type, value, at);
    return b;
}

// The quantity read off the results of a static computation.
double staticValue(const FrameResults& r, const InfluenceQuantity& q, Side side) {
    // Reactions come straight from the results. For M, V and N, the member's values are read at
    // the section's x on the requested side. Any kind that is neither Reaction, M nor V reads as
    // N.
    if (q.kind == InfluenceKind::Reaction) return test::reaction(r, q.node, q.direction);
    const SectionValues v = test::member(r, q.element).line.at(q.x, side);
    return q.kind == InfluenceKind::M ? v.M : q.kind == InfluenceKind::V ? v.V : v.N;
}

TEST(InfluenceLine, EqualsAStaticComputationWithTheUnitLoadPlacedOnTheFrame) {
    // Path 1, 2, 3 climbs the left column, crosses the inclined beam and descends element 3 from
    // node 3 to node 4, against the element's own direction.
    const Frame f = computed(portal());
    const double inclined = std::hypot(6.0, 1.0);
    for (UnitLoad load : {UnitLoad::DownY, UnitLoad::AlongX}) {
        for (const char* q : {"M:2:2.5", "V:2:2.5", "N:2:2.5", "M:1:0", "V:3:1", "R:1:X", "R:1:Y",
                              "R:1:R", "R:4:X", "R:4:Y"}) {
            const InfluenceLine line = lineOf(f, q, {1, 2, 3}, load);
            // The path length is the sum of the three elements: 4 + √37 + 5 ≈ 15.08.
            EXPECT_NEAR(line.length(), 4 + inclined + 5, 1e-12);
            for (int k = 0; k <= 40; ++k) {
                // The 0.37 shift keeps every sample strictly inside the path: the first lies at
                // 0.37/41 of its length and the last at 40.37/41.
                const double s = line.length() * (k + 0.37) / 41;
                const PathLeg* leg = nullptr;
                // The chosen leg is the last one whose span contains s, so at a shared joint the
                // later leg wins.
                for (const PathLeg& l : line.legs()) {
                    if (s >= l.s0 && s <= l.s0 + l.length) leg = &l;
                }
                ASSERT_NE(leg, nullptr);
                const double x = leg->xAt(s);
                // Each sample is a separate static computation with a unit load on the leg's
                // element at its local x. A downward load is type 2 with value -1, and a load
                // along X is type 1 with value 1, matching the two UnitLoad modes.
                const FrameResults r = test::solve(portal(static_cast<double>(leg->element),
                                                          load == UnitLoad::DownY ? 2 : 1,
                                                          load == UnitLoad::DownY ? -1 : 1, x));
                const double expected = staticValue(r, line.quantity(), Side::After);
                EXPECT_NEAR(line.value(s), expected, 1e-8 * std::max(1.0, std::fabs(expected)))
                    << q << (load == UnitLoad::DownY ? " down" : " along X") << " at s = " << s
                    << " (element " << leg->element << " x = " << x << ")";
            }
        }
    }
}

// Betti: R·1 + F·u(x) = 0, u the frame's motion under a unit settlement of
// the support in the reaction's direction and F the unit load.
TEST(InfluenceLine, AReactionsLineIsTheFramesMotionUnderAUnitSettlement) {
    // Each case settles one support of node 4 by 1 in one direction, solves the unloaded frame and
    // compares the line with the motion along the path. With a unit load down, F·u = -uy, so R =
    // uy. With a unit load along X, F·u = ux, so R = -ux. The third case compares the horizontal
    // reaction's line under vertical load with the Y motion under a horizontal settlement.
    const Frame f = computed(portal());
    struct Case {
        const char* quantity;
        double code;
        UnitLoad load;
    };
    for (const Case& c : {Case{"R:4:Y", 42, UnitLoad::DownY}, Case{"R:4:X", 41, UnitLoad::AlongX},
                          Case{"R:4:X", 41, UnitLoad::DownY}}) {
        FrameBuilder settled(test::kE);
        settled.node(0, 0).node(0, 4).node(6, 5).node(6, 0);
        settled.element(1, 2, test::kA, test::kI)
            .element(2, 3, test::kA, 2 * test::kI)
            .element(4, 3, test::kA, test::kI);
        // The second argument is the settlement: 1 on the code under test and 0 on the other, so
        // the other direction stays held.
        settled.fix(1).support(41, c.code == 41 ? 1 : 0).support(42, c.code == 42 ? 1 : 0);
        const FrameResults r = test::solve(settled);
        const InfluenceLine line = lineOf(f, c.quantity, {1, 2, 3}, c.load);
        for (int k = 0; k <= 30; ++k) {
            const double s = line.length() * k / 30;
            // Starting from the first leg and taking the last leg whose start is at or before s
            // puts a joint on the later leg.
            const PathLeg* leg = &line.legs().front();
            for (const PathLeg& l : line.legs()) {
                if (s >= l.s0) leg = &l;
            }
            const SectionValues v = test::member(r, leg->element).line.at(leg->xAt(s));
            const double expected = c.load == UnitLoad::DownY ? v.uy : -v.ux;
            // At k = 30, the path's end, the value is read on the Before side.
            EXPECT_NEAR(line.value(s, k == 30 ? Side::Before : Side::After), expected, 1e-8)
                << c.quantity << " at s = " << s;
        }
    }
}

// Section V:2:1.7 lies on element 2 at x = 1.7 from node 2, so X = 5 + 1.7 = 6.7. The path starts
// at node 3 (X = 10) and runs back, so s = 10 - 6.7 = 3.3.
TEST(InfluenceLine, PointsListTenthPointsAndTheSectionTwiceForShear) {
    const Frame f = computed(twoSpanBeam());
    const InfluenceLine line = lineOf(f, "V:2:1.7", {2, 1});
    const std::vector<InfluencePoint> points = line.points();
    // Eleven tenth points per element, both ends included, give 22 points; the section adds two
    // more, one for each side.
    ASSERT_EQ(points.size(), 2u * 11 + 2);
    // Travelling element 2 from node 3 back to node 2, then element 1.
    EXPECT_EQ(points.front().element, 2);
    EXPECT_DOUBLE_EQ(points.front().x, 5);
    EXPECT_DOUBLE_EQ(points.front().X, 10);
    // Points are listed in order of s, never decreasing; the two points at the section share one
    // s.
    for (std::size_t i = 1; i < points.size(); ++i) EXPECT_LE(points[i - 1].s, points[i].s);
    // The section at X = 6.7, s = 3.3: before it (load between the section
    // and node 3) and after it, 1 apart.
    std::vector<InfluencePoint> at;
    for (const InfluencePoint& p : points) {
        if (std::fabs(p.s - 3.3) < 1e-12) at.push_back(p);
    }
    ASSERT_EQ(at.size(), 2u);
    EXPECT_DOUBLE_EQ(at[0].X, 6.7);
    // Shear drops by 1 from the Before point to the After point, which is the order the list gives
    // them in.
    EXPECT_NEAR(at[1].value - at[0].value, -1, 1e-9);
    EXPECT_EQ(at[0].value, line.value(at[0].s, Side::Before));
    EXPECT_EQ(at[1].value, line.value(at[0].s, Side::After));
}

TEST(InfluenceLine, ExtremesAreTheLinesOwn) {
    const Frame f = computed(twoSpanBeam());
    const InfluenceLine line = lineOf(f, "M:1:5", {1, 2});
    // -a(25 - a²)/100 is least at a = 5/√3.
    const double a = 5 / std::sqrt(3.0);
    // The derivative 25 - 3a² vanishes at a = 5/√3 ≈ 2.887, giving about -0.481; on the first span
    // s = a. The maximum is 0, reached at the supports, because the line is nowhere positive.
    EXPECT_NEAR(line.min().value, -a * (25 - a * a) / 100, 1e-12);
    EXPECT_NEAR(line.min().s, a, 1e-6);
    EXPECT_NEAR(line.max().value, 0, 1e-12);
}

double bruteTrain(const InfluenceLine& line, const std::vector<TrainLoad>& train, bool largest,
                  double& where) {
    // The train's head moves from 0 to the length plus 4, the largest offset in the train used
    // below. A load with offset d stands at s - d. The strict comparison keeps the first position
    // of the best value in where.
    double best = largest ? -1e300 : 1e300;
    const int steps = 200000;
    const double end = line.length() + 4;
    for (int k = 0; k <= steps; ++k) {
        const double s = end * k / steps;
        double v = 0;
        for (const TrainLoad& l : train) v += l.magnitude * line.value(s - l.offset);
        if (largest ? v > best : v < best) best = v, where = s;
    }
    return best;
}

TEST(InfluenceTrain, ExtremesMatchBruteForce) {
    // Loads are written magnitude@offset and separated by commas: 100 at the head, 100 at 1.5
    // behind it and 50 at 4 behind it.
    const std::vector<TrainLoad> train = parseTrain("100@0,100@1.5,50@4");
    for (const char* q : {"M:1:5", "R:2:Y", "V:2:1", "M:1:2.5"}) {
        const Frame f = computed(twoSpanBeam());
        const InfluenceLine line = lineOf(f, q, {1, 2});
        const TrainExtremes t = trainExtremes(line, train);
        double sMax = 0, sMin = 0;
        const double max = bruteTrain(line, train, true, sMax);
        const double min = bruteTrain(line, train, false, sMin);
        // The exact extremes are at least the sampled ones, and close to them.
        EXPECT_GE(t.max.value, max - 1e-9) << q;
        EXPECT_NEAR(t.max.value, max, 1e-3 * std::max(1.0, std::fabs(max))) << q;
        EXPECT_LE(t.min.value, min + 1e-9) << q;
        EXPECT_NEAR(t.min.value, min, 1e-3 * std::max(1.0, std::fabs(min))) << q;
        // The reported position gives the reported value.
        double v = 0;
        for (const TrainLoad& l : train) v += l.magnitude * line.value(t.max.s - l.offset);
        EXPECT_NEAR(v, t.max.value, 1e-6 * std::max(1.0, std::fabs(v))) << q;
    }
}

TEST(InfluenceTrain, ALoadBeyondTheEndActsOnNothing) {
    const Frame f = computed(simpleBeam());
    const InfluenceLine line = lineOf(f, "R:1:Y", {1});
    // One load: the largest left reaction is the load at the left support.
    const TrainExtremes one = trainExtremes(line, {{10, 0}});
    EXPECT_NEAR(one.max.value, 10, 1e-9);
    EXPECT_NEAR(one.max.s, 0, 1e-9);
    EXPECT_NEAR(one.min.value, 0, 1e-9);
    // Two loads 10 apart on a beam of 6: never both on it.
    const TrainExtremes two = trainExtremes(line, {{10, 0}, {20, 10}});
    // With the head at s = 10, the load of 20 at offset 10 stands on the left support and gives
    // 20. The head is 4 past the beam's end and adds nothing.
    EXPECT_NEAR(two.max.value, 20, 1e-9);
    EXPECT_NEAR(two.max.s, 10, 1e-9);
}

TEST(InfluenceLane, CoversThePositiveAndTheNegativeParts) {
    const Frame f = computed(twoSpanBeam());
    // M:1:2.5 is positive over the first span and negative over the second.
    const InfluenceLine line = lineOf(f, "M:1:2.5", {1, 2});
    double positive = 0, negative = 0;
    const int steps = 400000;
    const double h = line.length() / steps;
    // Midpoint rule over 400,000 strips: each strip's area goes to the positive or the negative
    // sum according to the line's sign at its middle.
    for (int k = 0; k < steps; ++k) {
        const double v = line.value((k + 0.5) * h);
        (v > 0 ? positive : negative) += v * h;
    }
    // A lane of intensity 10 loads only where the line has the helpful sign. For the maximum that
    // is one stretch, the first span from 0 to 5.
    const LaneExtremes lane = laneExtremes(line, 10);
    EXPECT_NEAR(lane.max, 10 * positive, 1e-6);
    EXPECT_NEAR(lane.min, 10 * negative, 1e-6);
    ASSERT_EQ(lane.maxStretches.size(), 1u);
    EXPECT_NEAR(lane.maxStretches[0].first, 0, 1e-9);
    EXPECT_NEAR(lane.maxStretches[0].second, 5, 1e-6);
    // A lane of -10 makes the negative area count toward the maximum: -10 times the negative sum.
    const LaneExtremes up = laneExtremes(line, -10);
    EXPECT_NEAR(up.max, -10 * negative, 1e-6);
}

TEST(InfluenceInput, WhatDoesNotFitTheModelIsNamed) {
    const Frame f = computed(twoSpanBeam());
    struct Case {
        const char* quantity;
        const char* path;
        const char* reason;
    };
    // Each case pairs a quantity and a path with the exact message expected. The frame has 2
    // elements of length 5 and 3 nodes, and node 2 is held in Y only.
    for (const Case& c : {
             Case{"M:3:1", "1", "单元 3 不存在（共 2 个单元）"},
             Case{"M:1:6", "1", "截面位置 x = 6 不在单元 1 上（0 ≤ x ≤ 5）"},
             Case{"M:1:-1", "1", "截面位置 x = -1 不在单元 1 上（0 ≤ x ≤ 5）"},
             Case{"R:4:Y", "1", "结点 4 不存在（共 3 个结点）"},
             Case{"R:2:X", "1", "结点 2 在 X 方向没有约束，没有这个方向的支座反力"},
             Case{"M:1:1", "1,3", "路径中的单元 3 不存在（共 2 个单元）"},
             Case{"M:1:1", "1,1", "路径中单元 1 出现了两次"},
             Case{"M:1:1", "1,x", "路径“1,x”应是用逗号隔开的单元号，如 1,2,3"},
             Case{"M:1:1", "", "路径“”应是用逗号隔开的单元号，如 1,2,3"},
             Case{"Q:1:1", "1",
                  "影响线的量“Q:1:1”应写成 R:结点号:方向，或 M、V、N:单元号:到始端的距离"},
             Case{"R:2:Z", "1", "影响线的量“R:2:Z”应写成 R:结点号:方向（方向为 X、Y 或 R）"},
             Case{"M:1", "1",
                  "影响线的量“M:1”应写成 R:结点号:方向，或 M、V、N:单元号:到始端的距离"},
         }) {
        // Construction must throw InfluenceInputError. A line that gets built counts as a failure,
        // and the message is compared in full.
        try {
            const InfluenceLine line(f, parseQuantity(c.quantity), parsePath(c.path),
                                     UnitLoad::DownY);
            ADD_FAILURE() << c.quantity << " " << c.path << " was accepted";
        } catch (const InfluenceInputError& e) {
            EXPECT_EQ(std::string(e.what()), c.reason);
        }
    }
    // Elements that share no node do not form a chain.
    const Frame p = computed(portal());
    // Element 1 joins nodes 1 and 2 and element 3 joins nodes 4 and 3, so the step from 1 to 3
    // breaks the chain. EXPECT_THROW checks only the exception type; the next block checks the
    // message too.
    EXPECT_THROW(InfluenceLine(p, parseQuantity("M:1:1"), {1, 3, 2}, UnitLoad::DownY),
                 InfluenceInputError);
    try {
        InfluenceLine(p, parseQuantity("M:1:1"), {3, 1}, UnitLoad::DownY);
        ADD_FAILURE() << "3,1 was accepted";
    } catch (const InfluenceInputError& e) {
        EXPECT_EQ(std::string(e.what()), "路径中的单元 3 与单元 1 没有公共结点，连不成一条路径");
    }
    // Each text breaks the magnitude@offset form: a missing offset, a negative offset, a
    // non-numeric magnitude, a trailing comma, or two @ in one load.
    for (const char* bad : {"100", "100@-1", "a@0", "100@0,", "100@0@1"}) {
        EXPECT_THROW(parseTrain(bad), InfluenceInputError) << bad;
    }
}

}  // namespace
}  // namespace korvel

namespace korvel {
namespace {

TEST(DeckPath, RunsStraightAlongTheNonVerticalElementsFromTheLeft) {
    // A two-bay portal: columns 1 (node 1-2), 4 (node 5-3); beams 2 (2-3)
    // and 3 (4-3) drawn right to left; a third beam 5 (3-6) stepping up.
    test::FrameBuilder b(test::kE);
    // Nodes 1 (0,0), 2 (0,4), 3 (6,4), 4 (12,4), 5 (6,0) and 6 (12,8). Beams 2 and 3 lie on y = 4,
    // and element 5 climbs from (6,4) to (12,8).
    b.node(0, 0).node(0, 4).node(6, 4).node(12, 4).node(6, 0).node(12, 8);
    b.element(1, 2, test::kA, test::kI)
        .element(2, 3, test::kA, test::kI)
        .element(4, 3, test::kA, test::kI)
        .element(5, 3, test::kA, test::kI)
        .element(3, 6, test::kA, test::kI);
    b.fix(1).fix(5);
    Frame f = b.build();
    // Deck paths are read from the model of a built frame, with no analysis run.
    const FrameModel m = readModel(f);
    // Element 3 is drawn from node 4 to node 3, yet the path puts element 2 first, starting from
    // the left.
    EXPECT_EQ(deckThroughElement(m, 3), (std::vector<long>{2, 3}));
    EXPECT_EQ(deckThroughElement(m, 2), (std::vector<long>{2, 3}));
    EXPECT_EQ(deckThroughElement(m, 1), (std::vector<long>{1}));  // a column: itself
    // From node 2 the path takes the beams through it. Node 1 touches only column 1, so its path
    // is empty.
    EXPECT_EQ(deckThroughNode(m, 2), (std::vector<long>{2, 3}));
    EXPECT_EQ(deckThroughNode(m, 1), (std::vector<long>{}));  // only a column there
    // The inclined beam 5 runs on its own.
    EXPECT_EQ(deckThroughElement(m, 5), (std::vector<long>{5}));
}

}  // namespace
}  // namespace korvel
