// korvel-batch --influence: the line's JSON member and its table after an
// unchanged report, and every input that does not fit as a usage error that
// writes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/batch_run.h"

namespace korvel::test {
namespace {

// Two spans of 5 on three supports, no loads; `cases` load cases.
std::string twoSpans(int cases = 1) {
    // The header fields are E, 2 members, 3 nodes, 4 constraints and the number of cases. The
    // nodes lie at X = 0, 5 and 10. The constraint codes give node 1 X and Y (11, 12), and nodes 2
    // and 3 Y only (22, 32). The two trailing 0 lines leave each case without loads.
    return "\"两跨连续梁\",\"IL\",\"\"\n2.1E+08,2,3,4," + std::to_string(cases) +
           "\n1,2,0.0102,0.0003224\n2,3,0.0102,0.0003224\n0,0\n5,0\n10,0\n"
           "11,0\n12,0\n22,0\n32,0\n0\n0\n";
}

// The run asks for the shear V at x = 1.7 on member 2, along the path 2 then 1. It applies a train
// of 100 at offset 0 and 50 at offset 2.
TEST_F(Batch, InfluenceJsonListsThePathsPointsAndTheTrainsWorst) {
    const fs::path in = write("beam.dat", twoSpans());
    const fs::path json = dir_ / "r.json";
    const BatchRun r = run("--influence V:2:1.7 --path 2,1 --train 100@0,50@2 --json '" +
                           json.string() + "' '" + in.string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json j = nlohmann::json::parse(slurp(json));
    const nlohmann::json& i = j.at("influence");
    EXPECT_EQ(i.at("quantity"), "V:2:1.7");
    EXPECT_EQ(i.at("direction"), "y");
    EXPECT_EQ(i.at("path"), nlohmann::json::array({2, 1}));
    const nlohmann::json& points = i.at("points");
    // There are 11 points per member at steps of 0.5. Then come two more at x = 1.7, which is not
    // one of those steps: one on each side of the shear jump.
    ASSERT_EQ(points.size(), 2u * 11 + 2);
    // Element 2 travelled from node 3: x counts from its start node all the same.
    EXPECT_EQ(points[0].at("element"), 2);
    // Member 2 runs from node 2 to node 3, so its end x = 5 sits at node 3, X = 10, where the path
    // begins.
    EXPECT_EQ(points[0].at("x"), 5.0);
    EXPECT_EQ(points[0].at("X"), 10.0);
    double last = -1;
    std::vector<double> atSection;
    for (const nlohmann::json& p : points) {
        // s must never decrease along the list. Equal values are allowed, as at the two points of
        // the section.
        EXPECT_GE(p.at("s").get<double>(), last);
        last = p.at("s").get<double>();
        // The section is at X = 5 + 1.7 = 6.7. The path starts at X = 10, so s = 10 − 6.7 = 3.3.
        // The 1e-12 tolerance admits rounding in that subtraction.
        if (std::fabs(last - 3.3) < 1e-12) atSection.push_back(p.at("value").get<double>());
    }
    ASSERT_EQ(atSection.size(), 2u);
    // Passing the section moves the unit load from one side of it to the other, so the line steps
    // by exactly −1 in path order.
    EXPECT_NEAR(atSection[1] - atSection[0], -1, 1e-9);
    EXPECT_TRUE(i.at("max").contains("s"));
    EXPECT_TRUE(i.at("train").at("max").contains("value"));
    EXPECT_TRUE(i.at("train").at("min").contains("s"));
    // Without --influence the JSON has no such member.
    ASSERT_EQ(run("--json '" + json.string() + "' '" + in.string() + "'").status, 0);
    EXPECT_FALSE(nlohmann::json::parse(slurp(json)).contains("influence"));
}

// The model has no load cases, yet the influence line of node 2's Y reaction is still computed,
// together with the lane's worst value.
TEST_F(Batch, AModelWithoutLoadCasesStillGivesItsLine) {
    const fs::path in = write("beam.dat", twoSpans(0));
    const fs::path json = dir_ / "r.json";
    const BatchRun r = run("--influence R:2:Y --path 1,2 --lane 10 --json '" + json.string() +
                           "' '" + in.string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json i = nlohmann::json::parse(slurp(json)).at("influence");
    // Path 1,2 starts at node 1, so node 2 lies at s = 5. A unit load standing there is carried by
    // that support alone, so the line peaks at 1.
    EXPECT_NEAR(i.at("max").at("value").get<double>(), 1, 1e-9);
    EXPECT_NEAR(i.at("max").at("s").get<double>(), 5, 1e-9);
    // The whole line is positive: the lane covers both spans, 10 · 6.25.
    EXPECT_NEAR(i.at("train").at("max").at("value").get<double>(), 62.5, 1e-6);
}

TEST_F(Batch, TheTableFollowsAnUnchangedReport) {
    const fs::path in = write("beam.dat", twoSpans());
    const BatchRun plain = run("'" + in.string() + "'");
    ASSERT_EQ(plain.status, 0) << plain.err;
    const BatchRun r = run("--influence M:1:5 --path 1,2 --lane 10 '" + in.string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    // The plain report must be an exact prefix of this run's stdout. Everything after it is the
    // table.
    ASSERT_EQ(r.out.substr(0, plain.out.size()), plain.out);
    const std::string table = r.out.substr(plain.out.size());
    EXPECT_EQ(
        table.rfind(
            "影响线：单元 1 x = 5.000 截面的弯矩 M；单位荷载沿单元 1、2 竖直向下移动；最大 ", 0),
        0u)
        << table;
    // M at x = 5 on member 1 is the moment over the middle support. The line is nowhere positive,
    // so the lane's maximum is 0. The minimum is −10 · 5² / 8 = −31.25 with both spans loaded.
    EXPECT_NE(table.find("；均布荷载最不利：最大 0.000，最小 -31.250\n"), std::string::npos)
        << table;
    EXPECT_NE(table.find("影响线值"), std::string::npos);
    // 2 elements of 11 points, the section once, a summary and a heading.
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 2 * 11 + 1 + 2);
    // With -o the report file is the plain run's; the table alone goes to stdout.
    const fs::path out = dir_ / "r.out", plainOut = dir_ / "p.out";
    // A reference report file comes from a run without --influence.
    ASSERT_EQ(run("-o '" + plainOut.string() + "' '" + in.string() + "'").status, 0);
    const BatchRun o =
        run("--influence M:1:5 --path 1,2 -o '" + out.string() + "' '" + in.string() + "'");
    ASSERT_EQ(o.status, 0) << o.err;
    // The files are identical, so the table never goes into the -o file.
    EXPECT_EQ(slurp(out), slurp(plainOut));
    EXPECT_EQ(o.out.rfind("影响线：", 0), 0u);
}

// The message is searched for anywhere in stderr, not only at its start.
struct UsageCase {
    const char* name;
    const char* args;
    const char* message;
};

// Failing cases are labelled by name only.
void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }

class InfluenceUsage : public Batch, public testing::WithParamInterface<UsageCase> {};

// Both -o and --json are given, so that the check can show that neither file is created when the
// arguments are refused.
TEST_P(InfluenceUsage, ExitsWith64AndWritesNothing) {
    const fs::path in = write("beam.dat", twoSpans());
    const fs::path out = dir_ / "r.out", json = dir_ / "r.json";
    const BatchRun r = run(std::string(GetParam().args) + " -o '" + out.string() + "' --json '" +
                           json.string() + "' '" + in.string() + "'");
    EXPECT_EQ(r.status, 64);
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
    EXPECT_FALSE(fs::exists(out));
    EXPECT_FALSE(fs::exists(json));
}

// The messages carry the model's own counts and limits: 2 members, 3 nodes and a member length of
// 5. Hence member 3, node 7, x = 5.5 and member 9 are refused. R:3:X is refused because node 3 is
// held only in Y.
INSTANTIATE_TEST_SUITE_P(
    Cases, InfluenceUsage,
    testing::Values(
        UsageCase{"NoPath", "--influence M:1:2", "--influence 缺少路径 --path"},
        UsageCase{"PathAlone", "--path 1", "--path 只能与 --influence 一起使用"},
        UsageCase{"TrainAlone", "--train 1@0", "--train 只能与 --influence 一起使用"},
        UsageCase{"NoSuchElement", "--influence M:3:1 --path 1", "单元 3 不存在（共 2 个单元）"},
        UsageCase{"XOutside", "--influence N:1:5.5 --path 1",
                  "截面位置 x = 5.5 不在单元 1 上（0 ≤ x ≤ 5）"},
        UsageCase{"NoSuchNode", "--influence R:7:Y --path 1", "结点 7 不存在（共 3 个结点）"},
        UsageCase{"NoRestraint", "--influence R:3:X --path 1",
                  "结点 3 在 X 方向没有约束，没有这个方向的支座反力"},
        UsageCase{"PathNoChain", "--influence M:1:1 --path 1,1", "路径中单元 1 出现了两次"},
        UsageCase{"PathElementMissing", "--influence M:1:1 --path 2,9",
                  "路径中的单元 9 不存在（共 2 个单元）"},
        UsageCase{"BadQuantity", "--influence X:1:1 --path 1", "影响线的量“X:1:1”应写成"},
        UsageCase{"BadDirection", "--influence M:1:1 --path 1 --direction z",
                  "--direction 应为 y（竖直向下）或 x（水平向右）：z"},
        UsageCase{"BadTrain", "--influence M:1:1 --path 1 --train 100", "荷载组“100”应写成"},
        UsageCase{"BadLane", "--influence M:1:1 --path 1 --lane ten",
                  "--lane 的均布荷载集度应是一个数：ten"}),
    [](const testing::TestParamInfo<UsageCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace korvel::test
