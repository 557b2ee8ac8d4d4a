// Whole computations from raw data text, checked against closed-form results.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "common/analysis_fixture.h"
#include "common/case_printer.h"
#include "common/example_model.h"
#include "model/solved_values.h"

namespace korvel {
namespace {

using test::PrintTo;

using test::compute;

// EI is 2.1e8 × 1e-4 = 21000, the stiffness the closed forms below divide by.
constexpr double E = 2.1e8, A = 0.01, I = 1e-4;

std::string num(double x) {
    std::ostringstream s;
    s.precision(17);
    s << x;
    return s.str();
}

// One horizontal element from (0, 0) to (L, 0) with the given supports and loads.
std::string beam(double L, const std::string& supports, int nSupports, const std::string& nodal,
                 int nNodal, const std::string& member, int nMember) {
    // The rows are a title row of three quoted fields, then modulus, element count, node count,
    // constraint count and load case count, then the element (start node, end node, A, I), the two
    // node coordinates, the support rows, and the nodal and member loads, each block led by its
    // count.
    return "\"梁\",\"\",\"\"\n" + num(E) + ",1,2," + std::to_string(nSupports) + ",1\n1,2," +
           num(A) + "," + num(I) + "\n0,0\n" + num(L) + ",0\n" + supports + std::to_string(nNodal) +
           "\n" + nodal + std::to_string(nMember) + "\n" + member;
}

// A support code is 10 × node + direction (1 X, 2 Y, 3 rotation), each row followed by the
// displacement it prescribes.
const std::string kFixed1 = "11,0\n12,0\n13,0\n";
const std::string kFixed2 = "21,0\n22,0\n23,0\n";

// k runs 1 to 3 for the start's axial force, shear and moment and 4 to 6 for the end's; in these
// two-node beams node 2's X, Y and rotation are degrees of freedom 4, 5 and 6.
double endForce(const Frame& f, int k, int e = 1) { return memberEndForces(f)(k, e); }
double dof(const Frame& f, long number) { return displacements(f).at(number); }

TEST(ClosedForm, CantileverTipLoadGivesPL3Over3EI) {
    const double L = 4, P = 10, H = 5;
    Frame f;
    Report r;
    const auto out =
        compute(f, r, beam(L, kFixed1, 3, "2," + num(H) + "," + num(-P) + ",0\n", 1, "", 0));
    ASSERT_TRUE(out.ok) << out.reason;
    EXPECT_NEAR(dof(f, 4), H * L / (E * A), 1e-9 * H * L / (E * A));
    EXPECT_NEAR(dof(f, 5), -P * L * L * L / (3 * E * I), 1e-9 * P * L * L * L / (3 * E * I));
    EXPECT_NEAR(dof(f, 6), -P * L * L / (2 * E * I), 1e-9 * P * L * L / (2 * E * I));
    EXPECT_NEAR(dof(f, 1), 0.0, 1e-15);
    // Forces the nodes exert on the element: the support holds the load and its moment.
    EXPECT_NEAR(endForce(f, 1), -H, 1e-9);
    EXPECT_NEAR(endForce(f, 4), H, 1e-9);  // tension: negative at the start, positive at the end
    // The fixed end carries the shear P and the moment P × L = 40; the free end's moment is zero.
    EXPECT_NEAR(endForce(f, 2), P, 1e-9);
    EXPECT_NEAR(endForce(f, 3), P * L, 1e-9);
    EXPECT_NEAR(endForce(f, 5), -P, 1e-9);
    EXPECT_NEAR(endForce(f, 6), 0.0, 1e-9);
}

TEST(ClosedForm, FixedFixedBeamUnderFullUniformLoadHasEndMomentsQL2Over12) {
    Frame f;
    Report r;
    const auto out = compute(f, r, beam(6, kFixed1 + kFixed2, 6, "", 0, "1,4,-10,6\n", 1));
    ASSERT_TRUE(out.ok) << out.reason;
    // Index 0 is a placeholder so expected[k] lines up with the 1-based k; with q = 10 and L = 6
    // both qL/2 and qL²/12 are 30.
    const double expected[] = {0, 0, 30, 30, 0, 30, -30};  // qL/2 and qL^2/12 with q = 10, L = 6
    for (int k = 1; k <= 6; ++k) EXPECT_NEAR(endForce(f, k), expected[k], 1e-9) << "k = " << k;
    EXPECT_NE(r.text().find("30.000"), std::string::npos);
    EXPECT_NE(r.text().find("-30.000"), std::string::npos);
}

TEST(ClosedForm, ProppedCantileverUnderUniformLoadHasFixedEndMomentQL2Over8) {
    const double L = 6, q = 10;
    Frame f;
    Report r;
    // The extra row 22 holds node 2 in Y only, so its rotation is free: end moment 45, shears 37.5
    // and 22.5.
    const auto out = compute(f, r, beam(L, kFixed1 + "22,0\n", 4, "", 0, "1,4,-10,6\n", 1));
    ASSERT_TRUE(out.ok) << out.reason;
    EXPECT_NEAR(endForce(f, 3), q * L * L / 8, 1e-9);
    EXPECT_NEAR(endForce(f, 2), 5 * q * L / 8, 1e-9);
    EXPECT_NEAR(endForce(f, 5), 3 * q * L / 8, 1e-9);
    EXPECT_NEAR(endForce(f, 6), 0.0, 1e-9);
    const double rotation = q * L * L * L / (48 * E * I);  // at the propped end
    EXPECT_NEAR(dof(f, 6), rotation, 1e-9 * rotation);
}

TEST(ClosedForm, SettlementOfOneEndOfAFixedFixedBeam) {
    const double L = 4, d = 0.01;
    Frame f;
    Report r;
    // Row 22 prescribes node 2 to sink 0.01 while everything else stays fixed, giving shear 12 ×
    // 21000 × 0.01 / 64 = 39.375 and moment 78.75 at each end.
    const auto out = compute(f, r, beam(L, kFixed1 + "21,0\n22,-0.01\n23,0\n", 6, "", 0, "", 0));
    ASSERT_TRUE(out.ok) << out.reason;
    EXPECT_NEAR(dof(f, 5), -d, 1e-12);
    const double shear = 12 * E * I * d / (L * L * L), moment = 6 * E * I * d / (L * L);
    EXPECT_NEAR(endForce(f, 2), shear, 1e-9 * shear);
    EXPECT_NEAR(endForce(f, 3), moment, 1e-9 * moment);
    EXPECT_NEAR(endForce(f, 5), -shear, 1e-9 * shear);
    EXPECT_NEAR(endForce(f, 6), moment, 1e-9 * moment);
}

const std::string& kExample = test::kExampleText;

TEST(Equilibrium, EveryElementOfTheExampleIsInEquilibriumWithItsLoads) {
    Frame f;
    Report r;
    const auto out = compute(f, r, kExample);
    ASSERT_TRUE(out.ok) << out.reason;
    // Element 1 (0,0)-(0,4) carries no member load.
    EXPECT_NEAR(endForce(f, 1, 1) + endForce(f, 4, 1), 0, 1e-9);
    EXPECT_NEAR(endForce(f, 2, 1) + endForce(f, 5, 1), 0, 1e-9);
    // Moments about the start: both end moments plus the end shear times the length 4.
    EXPECT_NEAR(endForce(f, 3, 1) + endForce(f, 6, 1) + endForce(f, 5, 1) * 4, 0, 1e-9);
    // Element 2 (0,4)-(6,4): q = 5 upward over its length 6, along y'.
    EXPECT_NEAR(endForce(f, 1, 2) + endForce(f, 4, 2), 0, 1e-9);
    EXPECT_NEAR(endForce(f, 2, 2) + endForce(f, 5, 2) + 5 * 6, 0, 1e-9);
    // The load's resultant 30 acts at mid-length, 3 from the start, hence 5 × 6 × 3.
    EXPECT_NEAR(endForce(f, 3, 2) + endForce(f, 6, 2) + endForce(f, 5, 2) * 6 + 5 * 6 * 3, 0, 1e-9);
    // Node 2 is in equilibrium: the horizontal force 10 is carried by the two element ends.
    // Element 1's end is its node 2 (local x' = +Y); element 2's start is node 2 (x' = +X).
    const double fx = -endForce(f, 5, 1) + endForce(f, 1, 2);  // global X from both ends
    EXPECT_NEAR(fx, 10, 1e-9);
}

TEST(LoadCases, EveryCaseRepeatsTheSameDisplacementAndForceBlocks) {
    std::string two = kExample;
    // The replaced 11 characters are the header row, whose last field is the load case count.
    two.replace(two.find("200,2,3,6,1"), 11, "200,2,3,6,2");
    Frame f;
    Report r;
    ASSERT_TRUE(compute(f, r, two).ok);
    const std::string& t = r.text();
    const auto first = t.find("-------------------------结果输出");
    const auto second = t.find("-------------------------结果输出", first + 1);
    ASSERT_NE(second, std::string::npos);
    EXPECT_EQ(t.find("-------------------------结果输出", second + 1), std::string::npos);
    // Taking the rest of the text as the second block also proves nothing follows it.
    EXPECT_EQ(t.substr(first, second - first), t.substr(second)) << "two identical blocks";
    EXPECT_NE(t.substr(first, second - first).find(" 单元号"), std::string::npos)
        << "forces follow displacements inside each block";
}

TEST(LoadCases, ZeroCasesGiveOnlyTheEchoAndStillFinish) {
    std::string none = kExample;
    none.replace(none.find("200,2,3,6,1"), 11, "200,2,3,6,0");
    Frame f;
    Report r;
    const auto out = compute(f, r, none);
    ASSERT_TRUE(out.ok) << out.reason;
    // With no load case no results block is written, yet MAIN still succeeds and the raw text is
    // produced.
    EXPECT_EQ(r.text().find("结果输出"), std::string::npos);
    EXPECT_FALSE(out.rawText.empty()) << "the raw data text is still written";
}

struct FailureCase {
    const char* name;
    std::string text;
    const char* reasonPart;  // a fragment the reason must contain
};

// Every element leaves node 1, so node 1 couples with all others; the failure case uses 86 nodes
// and expects the reason to name 32767.
std::string starOfNodes(int n) {  // every node joined to node 1: the profile grows as N^2 / 2
    std::string t =
        "\"\",\"\",\"\"\n200," + std::to_string(n - 1) + "," + std::to_string(n) + ",3,1\n";
    for (int i = 2; i <= n; ++i) t += "1," + std::to_string(i) + ",1,1\n";
    // x = i keeps the nodes apart, so no element has zero length and the only fault is the
    // profile's size.
    for (int i = 1; i <= n; ++i) t += std::to_string(i) + "," + std::to_string(i * i % 7) + "\n";
    return t + "11,0\n12,0\n13,0\n0\n0\n";
}

// After the analysis the base layout, the report in the panes, the raw data
// text and the results view follow, each once.
TEST(Main, WindowStepsFollowTheAnalysisInOrder) {
    Frame f;
    Report r;
    test::RecordingHooks hooks;
    resetAll(f);
    giandata(f, beam(4, kFixed1, 3, "2,0,-10,0\n", 1, "", 0));
    ASSERT_TRUE(MAIN(f, r, hooks)) << hooks.reason;
    // The recorded steps must match exactly, so a missing, repeated or reordered step fails.
    EXPECT_EQ(hooks.steps, "bRdv");
    EXPECT_FALSE(r.empty()) << "the report stays with the caller unless a window takes it";
}

class ComputationFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(ComputationFailure, EndsInTheErrorPathWithAReasonAndAnEmptyReport) {
    Frame f;
    Report r;
    test::RecordingHooks hooks;
    resetAll(f);
    giandata(f, GetParam().text);
    EXPECT_FALSE(MAIN(f, r, hooks));
    EXPECT_TRUE(r.empty()) << "the report written so far is discarded";
    EXPECT_EQ(hooks.steps, "") << "the window steps are skipped";
    EXPECT_TRUE(hooks.rawText.empty());
    EXPECT_NE(hooks.reason.find(GetParam().reasonPart), std::string::npos) << hooks.reason;
}

// The cases are: a zero-length element; node 3 at (9, 9) joined to no element; code 52 naming node
// 5 of a two-node frame, reported by its support row; end node 11000; 40000 load cases; supports
// 12 and 22 holding only Y, so nothing resists X; and the value abc that is not a number.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComputationFailure,
    testing::Values(
        FailureCase{"zero_length_element", beam(0, kFixed1, 3, "", 0, "", 0), "单元 1"},
        FailureCase{
            "node_held_by_nothing",
            "\"\",\"\",\"\"\n200,1,3,6,1\n1,2,1,1\n0,0\n4,0\n9,9\n" + kFixed1 + kFixed2 + "0\n0\n",
            "结点 3"},
        FailureCase{"constraint_beyond_the_dofs", beam(4, kFixed1 + "52,0\n", 4, "", 0, "", 0),
                    "第 4 行"},
        FailureCase{"profile_over_32767", starOfNodes(86), "32767"},
        FailureCase{"end_node_triple_overflows",
                    "\"\",\"\",\"\"\n200,1,2,3,1\n1,11000,1,1\n0,0\n4,0\n" + kFixed1 + "0\n0\n",
                    "11000"},
        FailureCase{"forty_thousand_load_cases",
                    "\"\",\"\",\"\"\n200,1,2,3,40000\n1,2,1,1\n0,0\n4,0\n" + kFixed1 + "0\n0\n",
                    "荷载情况"},
        FailureCase{"mechanism_on_rollers",
                    "\"\",\"\",\"\"\n200,1,2,2,1\n1,2,1,1\n0,0\n4,0\n12,0\n22,0\n1\n2,0,-10,0\n0\n",
                    "X 方向"},
        FailureCase{"value_kept_as_text", beam(4, kFixed1, 3, "2,0,abc,0\n", 1, "", 0), "abc"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvel
