// korvel-batch end to end: arguments, encodings, exit statuses and the golden report.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "common/batch_run.h"
#include "common/case_printer.h"
#include "io/atomic_file.h"
#include "io/codec.h"

namespace {

using namespace korvel::test;
using korvel::test::PrintTo;

// The shared example model. It is built once at static initialization from KORVEL_EXAMPLES_DIR,
// and every test here that names the example reads this same file.
const std::string kExample = std::string(KORVEL_EXAMPLES_DIR) + "/frame1.dat";

// A raw data file in tests/data (or the example) and its golden report.
struct GoldenCase {
    // Used by the instantiation's name generator as the test name. gtest accepts only letters,
    // digits and underscores there, and each case needs its own name.
    const char* name;
    // A full path, either the example or a file under KORVEL_TEST_DATA_DIR. It is passed to the
    // program in single quotes.
    std::string input;
    const char* golden;  // in tests/data
};

// gtest finds this overload by argument-dependent lookup. A failing case is then labelled as "name
// (path)" instead of as a dump of the struct's bytes.
void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name << " (" << c.input << ")"; }

class GoldenReport : public Batch, public testing::WithParamInterface<GoldenCase> {};

TEST_P(GoldenReport, MatchesTheGoldenFile) {
    // Only the input path is given. The report therefore goes to stdout, where it is compared with
    // the golden file.
    const BatchRun r = run("'" + GetParam().input + "'");
    // ASSERT ends the test on a nonzero status and shows stderr. A run that failed is then not
    // also reported as a differing report.
    ASSERT_EQ(r.status, 0) << r.err;
    const fs::path golden = fs::path(KORVEL_TEST_DATA_DIR) / GetParam().golden;
    const std::string expected = korvel::readWholeFile(golden);
    // On a mismatch the output is kept beside the golden file as "<golden>.actual", so it can be
    // inspected or copied over the golden.
    if (r.out != expected) {
        const fs::path actual = golden.string() + ".actual";
        // The file is opened in binary mode so that the bytes land exactly as the program wrote
        // them.
        std::ofstream(actual, std::ios::binary) << r.out;
        // The diff is run through std::system only so its output can be read. Its status is
        // ignored, and the failure comes from ADD_FAILURE alone.
        const std::string diff = "diff -u '" + golden.string() + "' '" + actual.string() + "'";
        // ADD_FAILURE, not FAIL, so that the diff below still runs after the failure is recorded.
        ADD_FAILURE() << "report differs from " << golden << "; written " << actual;
        (void)std::system(diff.c_str());
    }
    // This is checked even when the report matched. A golden file that itself held CR LF, matched
    // exactly, still fails here.
    EXPECT_EQ(r.out.find('\r'), std::string::npos) << "stdout has LF line ends";
}

// two_bay_settlement: member loads of types 1 to 3, a settling support and
// two load cases, whose blocks repeat.
INSTANTIATE_TEST_SUITE_P(Cases, GoldenReport,
                         testing::Values(GoldenCase{"example", kExample, "frame1.out"},
                                         GoldenCase{"two_bay_settlement",
                                                    std::string(KORVEL_TEST_DATA_DIR) +
                                                        "/two_bay_settlement.dat",
                                                    "two_bay_settlement.out"}),
                         [](const auto& info) { return std::string(info.param.name); });

// One run gets both --raw-out and -o. The raw copy must equal the input byte for byte, stdout must
// stay empty, and the report file must be the stdout report with its line ends converted and then
// encoded.
TEST_F(Batch, RawOutReproducesTheExampleByteForByteAndDashOWritesGbkCrLf) {
    const fs::path raw = dir_ / "raw.dat", report = dir_ / "report.out";
    const BatchRun r =
        run("--raw-out '" + raw.string() + "' -o '" + report.string() + "' '" + kExample + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(korvel::readWholeFile(raw), korvel::readWholeFile(kExample));
    EXPECT_TRUE(r.out.empty()) << "with -o the report goes to the file only";
    const std::string gbk = korvel::readWholeFile(report);
    // A second run without -o gives the LF report that serves as the reference for the file.
    const std::string lf = run("'" + kExample + "'").out;
    EXPECT_EQ(gbk, korvel::encodeGbk(korvel::toCrLf(lf)));
    EXPECT_NE(gbk.find("\xBD\xE1\xB9\xFB\xCA\xE4\xB3\xF6"), std::string::npos) << "结果输出 in GBK";
}

TEST_F(Batch, ReadsUtf8InputAsWellAsGbk) {
    // The example is decoded and written back as text, giving utf8.dat. The report from that copy
    // must equal the report from the original file.
    const fs::path utf8 = write("utf8.dat", korvel::decodeText(korvel::readWholeFile(kExample)));
    const BatchRun a = run("'" + utf8.string() + "'");
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, run("'" + kExample + "'").out);
}

// One program run per case. Each case holds the exit status and the text that stderr must begin
// with.
struct StatusCase {
    const char* name;
    const char* input;  // file content, or nullptr for a missing file
    const char* extra;  // extra arguments before the input
    int status;
    // This is a prefix, not a substring. See the rfind check below.
    const char* stderrStart;
};

class BatchStatus : public Batch, public testing::WithParamInterface<StatusCase> {};

TEST_P(BatchStatus, ExitStatusAndMessage) {
    const StatusCase& c = GetParam();
    // A nullptr input names a file in dir_ that is never created, which gives the missing-input
    // case. Any other input is written to in.dat first.
    const fs::path in = c.input ? write("in.dat", c.input) : dir_ / "missing.dat";
    const BatchRun r = run(std::string(c.extra) + " '" + in.string() + "'");
    EXPECT_EQ(r.status, c.status) << r.err;
    // rfind starting at 0 can only match at offset 0, so this is a starts-with test.
    EXPECT_EQ(r.err.rfind(c.stderrStart, 0), 0u) << r.err;
    // Only failing runs must leave stdout empty; a run with status 0 may print its report.
    if (c.status != 0) {
        EXPECT_TRUE(r.out.empty());
    }
}

// The cases cover these statuses: 2 for text that cannot be read as a frame, including a member
// count of 0. 1 covers data that reads but is refused, such as a node held by nothing or the
// direction digit 4 in the code 14. 64 covers bad arguments, and 66 a missing input file.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchStatus,
    testing::Values(StatusCase{"format_error", "\"a\",\"b\",\"c\"\r\n200,1,2\r\n", "", 2,
                               "数据格式有误，请你检查！\n原因："},
                    StatusCase{"computation_error",
                               "\"\",\"\",\"\"\r\n200,1,2,3,1\r\n1,2,1,1\r\n0,0\r\n0,0\r\n11,"
                               "0\r\n12,0\r\n13,0\r\n0\r\n0\r\n",
                               "", 1, "数据有误，请你检查！\n原因："},
                    StatusCase{"constraint_direction_digit",
                               "\"\",\"\",\"\"\r\n200,1,2,3,1\r\n1,2,1,1\r\n0,0\r\n4,0\r\n11,"
                               "0\r\n12,0\r\n14,0\r\n0\r\n0\r\n",
                               "", 1,
                               "数据有误，请你检查！\n原因：约束条件第 3 行（代码 14）的方向数字 4 "
                               "不是 1（X）、2（Y）或 3（转角）"},
                    // A frame without members is refused at its count, as the
                    // guided input and the reading while typing refuse it.
                    StatusCase{
                        "no_elements",
                        "\"\",\"\",\"\"\r\n200,0,1,3,1\r\n0,0\r\n11,0\r\n12,0\r\n13,"
                        "0\r\n0\r\n0\r\n",
                        "", 2,
                        "数据格式有误，请你检查！\n原因：第 2 行第 2 个字段（单元总数）“0”不是 "
                        "1～32767 之间的整数"},
                    StatusCase{"missing_input", nullptr, "", 66, "korvel-batch: "},
                    StatusCase{"unknown_option", "", "--bogus", 64, "korvel-batch: "},
                    StatusCase{"two_inputs", "", "extra.dat", 64, "korvel-batch: "},
                    StatusCase{"dash_o_without_file_name", "", "-o", 64, "korvel-batch: "}),
    [](const auto& info) { return std::string(info.param.name); });

// --help must exit with 0 and mention --raw-out and the status 66. --version prints the name and
// KORVEL_VERSION joined by literal concatenation. An empty argument string is status 64.
TEST_F(Batch, HelpVersionAndMissingArguments) {
    const BatchRun help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--raw-out"), std::string::npos);
    // This only checks that the digits 66 appear somewhere in the help text.
    EXPECT_NE(help.out.find("66"), std::string::npos);
    EXPECT_EQ(run("--version").out, "korvel-batch " KORVEL_VERSION "\n");
    EXPECT_EQ(run("").status, 64);
}

// The report's parent folder does not exist, so the file cannot be created. The status must be 73,
// and stderr must name the path.
TEST_F(Batch, AnOutputThatCannotBeWrittenExitsWith73) {
    const BatchRun r =
        run("-o '" + (dir_ / "no-such-folder" / "x.out").string() + "' '" + kExample + "'");
    EXPECT_EQ(r.status, 73);
    EXPECT_NE(r.err.find("no-such-folder"), std::string::npos) << r.err;
}

TEST_F(Batch, AFailedWriteKeepsTheOldFile) {
    // Root is not stopped by the folder's permissions, so the write would succeed and the check
    // would show nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "root may write into a read-only folder";
    // A folder of its own: stdout and stderr of the run go into dir_.
    const fs::path folder = dir_ / "read-only";
    fs::create_directory(folder);
    const fs::path target = folder / "old.out";
    // An old report is put in place first, so there is content whose survival can be checked.
    korvel::writeFileAtomic(target.string(), "old report");
    // Write permission is taken from the folder, not from the file. No new entry can be made in
    // the folder, while the file stays readable.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    const BatchRun r = run("-o '" + target.string() + "' '" + kExample + "'");
    // Permissions are restored right after the run, before any check, so that the folder can be
    // removed again.
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(r.status, 73) << r.err;
    EXPECT_EQ(korvel::readWholeFile(target), "old report");
}

}  // namespace
