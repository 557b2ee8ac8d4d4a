// korvel-batch --json end to end, and the JSON text of the results.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>

#include "analysis/driver.h"
#include "common/batch_run.h"
#include "common/frame_builder.h"
#include "report/report.h"
#include "results/frame_results.h"
#include "results/json_text.h"
#include "results/results_json.h"

namespace {

using namespace korvel::test;
using nlohmann::json;

// The example model, named by KORVEL_EXAMPLES_DIR.
const std::string kExample = std::string(KORVEL_EXAMPLES_DIR) + "/frame1.dat";

// A simply supported beam of length 8 with a force of -20 in Y at its middle.
const char* const kBeam =
    "\"梁\",\"\",\"\"\r\n2.1e8,1,2,3,1\r\n1,2,0.0102,3.224e-4\r\n0,0\r\n8,0\r\n"
    "11,0\r\n12,0\r\n22,0\r\n0\r\n1\r\n1,2,-20,4\r\n";

// Wraps a path in single quotes for the argument string, as the other files write inline.
std::string shq(const fs::path& p) { return "'" + p.string() + "'"; }

// Writing JSON must change neither stdout, nor stderr, nor the status compared with a run without
// --json.
TEST_F(Batch, JsonOfTheExampleLeavesStdoutAndStatusAsTheyAre) {
    const fs::path out = dir_ / "r.json";
    const BatchRun with = run("--json " + shq(out) + " " + shq(kExample));
    const BatchRun without = run(shq(kExample));
    ASSERT_EQ(with.status, 0) << with.err;
    EXPECT_EQ(with.out, without.out);
    EXPECT_EQ(with.err, without.err);
    const json j = json::parse(slurp(out));
    EXPECT_EQ(j["loadCases"], 1);
    ASSERT_EQ(j["nodes"].size(), 3u);
    ASSERT_EQ(j["members"].size(), 2u);
    for (const json& m : j["members"]) {
        // There are 21 stations, the ends of 20 equal intervals, so station k lies at k · L / 20.
        ASSERT_EQ(m["stations"].size(), 21u);
        const double L = m["length"];
        for (int k = 0; k <= 20; ++k) EXPECT_DOUBLE_EQ(m["stations"][k]["x"], k * L / 20);
    }
    // Member 1 runs from node 1 to node 2: its last station is node 2.
    const json& last = j["members"][0]["stations"][20];
    EXPECT_NEAR(last["ux"], j["nodes"][1]["ux"], 1e-12);
    EXPECT_NEAR(last["uy"], j["nodes"][1]["uy"], 1e-12);
    // The six reactions are ordered by node. Entry 2 is node 1's moment, entry 3 belongs to node
    // 3, and entries 0 and 3 are the horizontal ones.
    ASSERT_EQ(j["reactions"].size(), 6u);
    EXPECT_EQ(j["reactions"][2]["direction"], "R");
    EXPECT_EQ(j["reactions"][3]["node"], 3);
    EXPECT_LT(j["equilibrium"]["relative"].get<double>(), 1e-9);
    // Sum of the horizontal reactions balances the force of 10 on node 2.
    EXPECT_NEAR(j["reactions"][0]["value"].get<double>() + j["reactions"][3]["value"].get<double>(),
                -10, 1e-9);
}

// Each support takes 10 of the 20. The moment under the force is 10 · 4 = 40. Station 10 lies at
// 10 · 8 / 20 = 4, exactly on the force, and takes the shear after it, −10, not the 10 before it.
TEST_F(Batch, JsonTakesTheValueJustAfterAPointLoadAtAStation) {
    const fs::path out = dir_ / "beam.json";
    const BatchRun r = run("--json " + shq(out) + " " + shq(write("beam.dat", kBeam)));
    ASSERT_EQ(r.status, 0) << r.err;
    const json m = json::parse(slurp(out))["members"][0];
    EXPECT_NEAR(m["stations"][10]["V"], -10, 1e-9) << "station 10 lies on the force";
    EXPECT_NEAR(m["stations"][9]["V"], 10, 1e-9);
    EXPECT_NEAR(m["stations"][10]["M"], 40, 1e-9);
    // The force yields two extremes at the same place, listed before and after it.
    ASSERT_EQ(m["extremes"].size(), 2u);
    EXPECT_EQ(m["extremes"][0]["kind"], "beforePointLoad");
    EXPECT_EQ(m["extremes"][1]["kind"], "afterPointLoad");
    EXPECT_NEAR(m["extremes"][0]["V"], 10, 1e-9);
}

TEST_F(Batch, JsonWithoutLoadCasesHoldsTheModelOnly) {
    std::string model = kBeam;
    // This replaces the first occurrence of "2,3,1", which is the header's last three fields: 2
    // nodes, 3 constraints, 1 case. Only the case count changes, to 0.
    model.replace(model.find("2,3,1"), 5, "2,3,0");
    const fs::path out = dir_ / "model.json";
    const BatchRun r = run("--json " + shq(out) + " " + shq(write("m.dat", model)));
    ASSERT_EQ(r.status, 0) << r.err;
    const json j = json::parse(slurp(out));
    EXPECT_EQ(j["loadCases"], 0);
    ASSERT_EQ(j["nodes"].size(), 2u);
    // Without cases there are no displacements, no stations, no reactions and no equilibrium
    // check. Only the geometry is written.
    EXPECT_FALSE(j["nodes"][0].contains("ux"));
    EXPECT_EQ(j["members"][0]["length"], 8.0);
    EXPECT_FALSE(j["members"][0].contains("stations"));
    EXPECT_FALSE(j.contains("reactions"));
    EXPECT_FALSE(j.contains("equilibrium"));
}

TEST_F(Batch, AFailedComputationWritesNoJsonAndKeepsAnOldOne) {
    // Node 2 is held by nothing.
    const std::string bad =
        "\"\",\"\",\"\"\r\n200,1,2,3,1\r\n1,2,1,1\r\n0,0\r\n0,0\r\n11,0\r\n12,0\r\n13,"
        "0\r\n0\r\n0\r\n";
    const fs::path in = write("bad.dat", bad);
    const fs::path fresh = dir_ / "fresh.json";
    const fs::path old = write("old.json", "old");
    // A run without --json gives the stderr that the runs with --json must match exactly.
    const BatchRun without = run(shq(in));
    const BatchRun a = run("--json " + shq(fresh) + " " + shq(in));
    const BatchRun b = run("--json " + shq(old) + " " + shq(in));
    EXPECT_EQ(a.status, 1);
    EXPECT_EQ(a.err, without.err);
    EXPECT_TRUE(a.out.empty());
    EXPECT_FALSE(fs::exists(fresh));
    EXPECT_EQ(b.status, 1);
    EXPECT_EQ(slurp(old), "old");
    std::set<std::string> names;
    // The listing shows that neither run left a temporary file. Only the input, the old JSON and
    // the fixture's two capture files remain.
    for (const auto& entry : fs::directory_iterator(dir_)) names.insert(entry.path().filename());
    EXPECT_EQ(names, (std::set<std::string>{"bad.dat", "old.json", "stderr", "stdout"}));
}

TEST_F(Batch, JsonUsageErrors) {
    EXPECT_EQ(run("--json").status, 64);
    EXPECT_EQ(run("--json a.json --json b.json " + shq(kExample)).status, 64);
    // The two single quotes pass an empty file name, which is refused as a usage error.
    EXPECT_EQ(run("--json '' " + shq(kExample)).status, 64);
    EXPECT_EQ(run("--json " + shq(dir_ / "no-such-folder" / "x.json") + " " + shq(kExample)).status,
              73);
    EXPECT_NE(run("--help").out.find("--json"), std::string::npos);
}

// Every number comes back as the very double it was computed as.
TEST(ResultsJson, NumbersRoundTrip) {
    korvel::Frame f = korvel::test::FrameBuilder(2.1e8)
                          .node(0, 0)
                          .node(3.3, 1.7)
                          .element(1, 2, 0.0102, 3.224e-4)
                          .fix(1)
                          .nodalLoad(2, 1.0 / 3, -2.0 / 7, 0.1)
                          .memberLoad(1, 4, -1.1, 2.9)
                          .build();
    korvel::Report report;
    korvel::runAnalysis(f, report);
    const korvel::FrameResults r = korvel::computeResults(f);
    // EXPECT_EQ, not NEAR, is used below: the text must parse back to the identical double.
    const json j = json::parse(korvel::resultsJson(r));
    EXPECT_EQ(j["nodes"][1]["uy"].get<double>(), r.nodes[1].uy);
    const korvel::MemberLine& line = r.members[0].line;
    for (int k = 0; k <= 20; ++k) {
        const json& s = j["members"][0]["stations"][k];
        // The section is evaluated at the x read back from the JSON. The station position must
        // therefore round-trip too for M and uy to match bit for bit.
        const korvel::SectionValues v = line.at(s["x"].get<double>());
        EXPECT_EQ(s["M"].get<double>(), v.M);
        EXPECT_EQ(s["uy"].get<double>(), v.uy);
    }
    EXPECT_EQ(j["equilibrium"]["M"].get<double>(), r.equilibrium.M);
}

// The JSON text is written without a tree of values; its numbers keep
// the very text that nlohmann::json gives them.
TEST(ResultsJson, NumbersReadAsNlohmannWritesThem) {
    // The cases include signed zero, subnormals, values near the largest double, and a long
    // repeating fraction. They also include NaN and the infinities, which nlohmann::json dumps as
    // null.
    const double cases[] = {0.0,    -0.0,     1.0,       -20.0,     0.1,    1.0 / 3,
                            1e-4,   9.99e-5,  1e15,      1e16,      1e22,   -1.5e-5,
                            5e-324, 1.7e308,  123456.75, 2.1e8,     0.0102, -13.2,
                            NAN,    INFINITY, -INFINITY, 4.94e-322, 1e-300, 33.333333333333336};
    for (const double x : cases) {
        std::string text;
        korvel::appendJsonNumber(text, x);
        EXPECT_EQ(text, json(x).dump()) << x;
    }
    // A fixed seed gives the same 20000 bit patterns each run. Raw 64-bit words reach NaNs,
    // subnormals and every exponent.
    std::mt19937_64 bits(20261213);
    for (int i = 0; i < 20000; ++i) {
        const double x = std::bit_cast<double>(bits());
        std::string text;
        korvel::appendJsonNumber(text, x);
        // ASSERT stops at the first mismatch instead of reporting up to 20000 of them.
        ASSERT_EQ(text, json(x).dump()) << x;
    }
}

}  // namespace
