// Replays the fuzz target's seed corpus and every input that once made it
// fail (tests/fuzz/regressions/) through the same path: decode, read, and
// compute with a small report cap. A reading may fail only as a format
// error and a computation only through MAIN's error path with a reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/analysis_fixture.h"
#include "common/scratch_env.h"
#include "io/atomic_file.h"
#include "io/codec.h"
#include "model/errors.h"
#include "rawdata/live_reading.h"
#include "rawdata/raw_writer.h"

namespace korvel {
namespace {

using test::ScratchEnvTest;

namespace fs = std::filesystem;

std::vector<fs::path> filesIn(const fs::path& dir) {
    std::vector<fs::path> files;
    if (!fs::is_directory(dir)) return files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.is_regular_file() && entry.path().filename() != "README.md") {
            files.push_back(entry.path());
        }
    }
    return files;
}

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Runs one input as the fuzz target does; `computed` tells whether it got
// through the computation.
void replay(const fs::path& p, bool& computed) {
    SCOPED_TRACE(p.string());
    computed = false;
    const std::string text = decodeText(readWholeFile(p));
    const LiveReading live = readLive(text);
    EXPECT_FALSE(startsWith(live.message, "读入原始数据时出错")) << live.message;
    EXPECT_FALSE(startsWith(live.message, "内存不足")) << live.message;
    Frame f;
    resetAll(f);
    try {
        giandata(f, text);
    } catch (const FormatError& e) {
        EXPECT_FALSE(startsWith(e.what(), "读入原始数据时出错")) << e.what();
        EXPECT_FALSE(startsWith(e.what(), "内存不足")) << e.what();
        EXPECT_NE(live.state, LiveState::Complete) << e.what();
        return;
    }
    if (live.state == LiveState::Complete) {
        EXPECT_EQ(rawDataText(live.frame), rawDataText(f)) << "both modes read the same model";
    }
    Report report(std::size_t{1} << 16);
    test::RecordingHooks hooks;
    computed = MAIN(f, report, hooks);
    if (!computed) {
        EXPECT_FALSE(hooks.reason.empty());
        EXPECT_FALSE(startsWith(hooks.reason, "内部错误")) << hooks.reason;
        EXPECT_FALSE(startsWith(hooks.reason, "内存不足")) << hooks.reason;
        EXPECT_TRUE(report.empty());
    }
}

class FuzzReplay : public ScratchEnvTest {};

// The seeds must compute; an input kept in regressions/ must
// pass the same checks as in the fuzz target, whether it computes or not.
TEST_F(FuzzReplay, SeedsComputeAndRegressionInputsFailOnlyWithAReason) {
    const auto seeds = filesIn(fs::path(KORVEL_FUZZ_DIR) / "corpus");
    ASSERT_FALSE(seeds.empty());
    for (const fs::path& p : seeds) {
        bool computed = false;
        replay(p, computed);
        EXPECT_TRUE(computed) << p;
    }
    for (const fs::path& p : filesIn(fs::path(KORVEL_FUZZ_DIR) / "regressions")) {
        bool computed = false;
        replay(p, computed);
    }
}

}  // namespace
}  // namespace korvel
