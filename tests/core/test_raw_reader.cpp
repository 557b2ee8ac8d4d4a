// The raw data reader: layouts, counts, failures with their reasons, and
// the scratch file it goes through.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/case_printer.h"
#include "common/example_model.h"
#include "common/scratch_env.h"
#include "io/atomic_file.h"
#include "io/codec.h"
#include "model/errors.h"
#include "model/frame.h"
#include "rawdata/raw_reader.h"
#include "rawdata/raw_writer.h"

namespace korvel {
namespace {

using test::PrintTo;

using test::ScratchEnvTest;

using test::joined;
using test::kExampleLines;
// A read of this text must give back exactly this text through rawDataText, which makes it the
// reference for every layout.
const std::string& kExample = test::kExampleText;

// The example with line `lineNo` (from 1) replaced.
std::string exampleWith(std::size_t lineNo, const std::string& line) {
    // lines.at throws when lineNo is 0 or beyond the last line, so a wrong line number stops the
    // test.
    std::vector<std::string> lines = kExampleLines;
    lines.at(lineNo - 1) = line;
    return joined(lines, "\r\n");
}

class RawReader : public ScratchEnvTest {
  protected:
    void SetUp() override {
        ScratchEnvTest::SetUp();
        // ScratchEnvTest::SetUp runs first; resetAll then gives each test an empty model.
        resetAll(f);
    }
    // Reads `text`, expecting a FormatError; returns its reason.
    std::string failure(const std::string& text) {
        // Every failure must also remove the scratch file. Without a FormatError, the failure is
        // recorded and an empty reason is returned, so the caller's comparison fails too.
        try {
            giandata(f, text);
        } catch (const FormatError& e) {
            EXPECT_FALSE(scratchExists()) << "scratch file left after a failure";
            return e.what();
        }
        ADD_FAILURE() << "no FormatError";
        return {};
    }
    Frame f;
};

TEST_F(RawReader, ExampleFileFillsTheModel) {
    // The file on disk is decoded with decodeText before being read, unlike the texts built in the
    // tests.
    const std::string bytes = readWholeFile(KORVEL_TEST_DATA_DIR "/example.dat");
    ASSERT_FALSE(bytes.empty());
    giandata(f, decodeText(bytes));
    EXPECT_FALSE(scratchExists());
    EXPECT_EQ(f.headingTexts[0], "平面刚结构1");
    EXPECT_EQ(f.headingTexts[1], "VS-100");
    EXPECT_EQ(f.headingTexts[2], "");
    EXPECT_EQ(f.modulusE.num(), 200);
    EXPECT_EQ(f.elementCount, 2);
    EXPECT_EQ(f.nodeCount, 3);
    EXPECT_EQ(f.constraintCount, 6);
    EXPECT_EQ(f.loadCaseCount.num(), 1);
    ASSERT_EQ(f.elemEndNode.upper(), 2);
    EXPECT_EQ(f.elemStartNode[2].num(), 2);
    EXPECT_EQ(f.elemEndNode[2], 3);
    EXPECT_EQ(f.elemArea[2].num(), 1);
    EXPECT_EQ(f.elemInertia[2].num(), 2);
    ASSERT_EQ(f.nodeY.upper(), 3);
    EXPECT_EQ(f.nodeX[3].num(), 6);
    EXPECT_EQ(f.nodeY[2].num(), 4);
    ASSERT_EQ(f.supportCode.upper(), 6);
    EXPECT_EQ(f.supportCode[4].num(), 31);
    EXPECT_EQ(f.supportDisp[6].num(), 0);
    EXPECT_EQ(f.nodalLoadCount, 1);
    EXPECT_EQ(f.nodalLoadNode[1].num(), 2);
    EXPECT_EQ(f.nodalLoadPX[1].num(), 10);
    EXPECT_EQ(f.memberLoadCount, 1);
    EXPECT_EQ(f.memberLoadElem[1].num(), 2);
    EXPECT_EQ(f.memberLoadType[1].num(), 4);
    EXPECT_EQ(f.memberLoadValue[1].num(), 5);
    EXPECT_EQ(f.memberLoadDist[1].num(), 6);
    // The scratch folder left behind must be open to its owner only.
    struct stat st {};
    ASSERT_EQ(::stat(folder().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700U);
}

struct LayoutCase {
    const char* name;
    std::string text;
};
class RawReaderLayout : public RawReader, public testing::WithParamInterface<LayoutCase> {};
// Every layout must read into the model that writes back as the CRLF example.
TEST_P(RawReaderLayout, ReadsTheSameModel) {
    giandata(f, GetParam().text);
    EXPECT_EQ(rawDataText(f), kExample);
}

std::string withoutFinalEnd(std::string text) {
    // Drops the last character, the line end after the final line.
    text.pop_back();
    return text;
}

std::string oneFieldPerLine() {
    std::string text;
    for (std::string line : kExampleLines) {
        // Replaces each comma with a line end, so every field stands on a line of its own.
        for (char& c : line) {
            if (c == ',') c = '\n';
        }
        text += line + "\n";
    }
    return text;
}

// Fields are read in sequence, so the record boundaries do not matter: records can be joined by
// lone CR, by commas, or by blanks and tabs. Text after the last needed field, even an unclosed
// quote, is never read.
INSTANTIATE_TEST_SUITE_P(
    Cases, RawReaderLayout,
    testing::Values(LayoutCase{"crlf_lines", kExample},
                    LayoutCase{"lf_lines_no_final_end",
                               withoutFinalEnd(joined(kExampleLines, "\n"))},
                    LayoutCase{"lone_cr_lines", joined(kExampleLines, "\r")},
                    LayoutCase{"all_on_one_line", joined(kExampleLines, ",")},
                    LayoutCase{"one_field_per_line", oneFieldPerLine()},
                    LayoutCase{"blanks_and_tabs", joined(kExampleLines, " \t\r\n ")},
                    LayoutCase{"extra_text_ignored", kExample + "7,8,\"more\r\n\"unclosed"}),
    [](const auto& info) { return std::string(info.param.name); });

// A frame has members, nodes and supports: only the load counts may be 0
// (the counts' limits, rawdata/count_limits.h).
TEST_F(RawReader, LoadCountsOfZeroReadNoRowsAndEmptyTheArrays) {
    // Reading the full example first gives the load arrays rows, so the test shows that a count of
    // 0 empties them.
    giandata(f, kExample);
    giandata(f,
             "\"\",\"\",\"\"\r\n1,1,2,3,0\r\n1,2,1,1\r\n0,0\r\n1,0\r\n11,0\r\n12,0\r\n13,"
             "0\r\n0\r\n0\r\n");
    EXPECT_EQ(f.elementCount, 1);
    EXPECT_EQ(f.elemEndNode.upper(), 1);
    EXPECT_EQ(f.nodalLoadCount, 0);
    EXPECT_EQ(f.nodalLoadPM.upper(), 0);
    EXPECT_EQ(f.memberLoadCount, 0);
    EXPECT_EQ(f.memberLoadDist.upper(), 0);
    EXPECT_EQ(f.loadCaseCount.num(), 0);
}

// An empty line is an empty field, read as 0, so the first element's start becomes 0, its end
// takes the old start 1 and its area the old end 2, and the shift carries on to the counts further
// down.
TEST_F(RawReader, BlankLineShiftsEveryLaterField) {
    std::vector<std::string> lines = kExampleLines;
    lines.insert(lines.begin() + 2, "");
    giandata(f, joined(lines, "\r\n"));
    EXPECT_EQ(f.elemStartNode[1].num(), 0) << "the blank line is the first element's start node";
    EXPECT_EQ(f.elemEndNode[1], 1);
    EXPECT_EQ(f.elemArea[1].num(), 2);
    EXPECT_EQ(f.nodalLoadCount, 0);
}

TEST_F(RawReader, EmptyFieldsAndQuotedNumbersAreNumbers) {
    // Field 3 is empty and reads as the number 0, not as text; the quoted "2.5" still reads as a
    // number.
    giandata(f, exampleWith(3, "1,2,,\"2.5\""));
    EXPECT_FALSE(f.elemArea[1].isText());
    EXPECT_EQ(f.elemArea[1].num(), 0);
    EXPECT_EQ(f.elemInertia[1].num(), 2.5);
}

TEST_F(RawReader, ValueThatIsNotANumberIsKeptAsTextWithItsPlace) {
    giandata(f, exampleWith(5, "abc,\"x, y\""));
    ASSERT_TRUE(f.nodeX[1].isText());
    EXPECT_EQ(f.nodeX[1].text(), "abc");
    EXPECT_EQ(f.nodeX[1].where(), "第 5 行第 1 个字段（X坐标）");
    EXPECT_EQ(f.nodeY[1].text(), "x, y");
    // Asking a text value for its number throws rather than giving 0.
    EXPECT_THROW((void)f.nodeX[1].num(), NotANumberError);
}

TEST_F(RawReader, HeadingNumberBecomesItsText) {
    // Each heading keeps its field's own text without the blanks around it, so "001" is not read
    // as 1 and "2.50" keeps its zero.
    giandata(f, exampleWith(1, "001 ,2.50,\t\"x\""));
    EXPECT_EQ(f.headingTexts[0], "001");
    EXPECT_EQ(f.headingTexts[1], "2.50");
    EXPECT_EQ(f.headingTexts[2], "x");
}

struct FailureCase {
    const char* name;
    std::string text;
    std::string reason;
};
class RawReaderFailure : public RawReader, public testing::WithParamInterface<FailureCase> {};
TEST_P(RawReaderFailure, FailsWithReason) {
    EXPECT_EQ(failure(GetParam().text), GetParam().reason);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, RawReaderFailure,
    testing::Values(
        FailureCase{"one_field_too_few", kExample.substr(0, kExample.size() - 4) + "\r\n",
                    "第 16 行第 1 个字段（非结点荷载数）“1”超出余下的文本：每行 4 个字段，余下只有 "
                    "3 个字段"},
        FailureCase{"count_record_missing",
                    joined(std::vector<std::string>(kExampleLines.begin(), kExampleLines.end() - 2),
                           "\r\n"),
                    "第 15 行第 4 个字段之后文本已结束：还缺非结点荷载数据（非结点荷载数）"},
        FailureCase{"empty_text", " \t", "文本中没有任何数据：还缺标题（题名）"},
        FailureCase{"ends_in_control", "\"a\",\"b\",\"c\"\r\n200,2",
                    "第 2 行第 2 个字段之后文本已结束：还缺控制数据（结点总数）"},
        FailureCase{"count_not_a_number", exampleWith(2, "200,abc,3,6,1"),
                    "第 2 行第 2 个字段（单元总数）“abc”不是数字"},
        FailureCase{"negative_count", exampleWith(2, "200,2,-3,6,1"),
                    "第 2 行第 3 个字段（结点总数）为负数"},
        FailureCase{"fractional_count", exampleWith(2, "200,2.5,3,6,1"),
                    "第 2 行第 2 个字段（单元总数）“2.5”不是整数"},
        FailureCase{"count_beyond_double", exampleWith(2, "200,2,3,1e999,1"),
                    "第 2 行第 4 个字段（约束条件总数）“1e999”超出双精度数范围"},
        // Reported as the reading while typing reports it.
        FailureCase{"huge_count", exampleWith(2, "200,1e12,3,6,1"),
                    "第 2 行第 2 个字段（单元总数）“1e12”不是 1～32767 之间的整数"},
        FailureCase{"count_one_too_many", exampleWith(16, "2"),
                    "第 16 行第 1 个字段（非结点荷载数）“2”超出余下的文本：每行 4 个字段，余下只有 "
                    "4 个字段"},
        FailureCase{"nodal_count_not_a_number", exampleWith(14, "x"),
                    "第 14 行第 1 个字段（结点荷载数）“x”不是数字"},
        FailureCase{"end_node_beyond_16_bits", exampleWith(4, "2,40000,1,2"),
                    "第 4 行第 2 个字段（末端号）40000 超出 16 位整数范围"},
        FailureCase{"end_node_not_a_number", exampleWith(3, "1,abc,1,2"),
                    "第 3 行第 2 个字段（末端号）“abc”不是数字"},
        FailureCase{"value_beyond_double", exampleWith(3, "1,2,1e400,2"),
                    "第 3 行第 3 个字段（面积）“1e400”超出双精度数范围"},
        FailureCase{"unclosed_quote_in_heading", exampleWith(1, "\"平面,\"VS\"x"),
                    "第 1 行第 1 个字段的引号没有结束：结束的双引号之后应是逗号或行尾，且不能跨行"},
        FailureCase{
            "unclosed_quote_in_required_row", exampleWith(17, "2,4,\"5,6"),
            "第 17 行第 3 个字段的引号没有结束：结束的双引号之后应是逗号或行尾，且不能跨行"}),
    [](const auto& info) { return std::string(info.param.name); });

// The first read leaves two element rows; since the refused count is checked before anything is
// allocated, those rows remain.
TEST_F(RawReader, HugeCountFailsBeforeAllocating) {
    giandata(f, kExample);
    EXPECT_NE(failure(exampleWith(2, "200,1e12,3,6,1")).find("（单元总数）“1e12”"),
              std::string::npos);
    EXPECT_EQ(f.elemStartNode.upper(), 2) << "the element arrays were not re-allocated";
}

// The control record is read whole; a negative node count fails only when
// the node block is allocated, after the element block has been read.
TEST_F(RawReader, FailureKeepsTheBlocksReadBeforeIt) {
    // The heading, the control record with a node count of -3, one element row, then the example
    // from its fifth line on.
    giandata(f, kExample);
    std::vector<std::string> lines = {"\"新\",\"B-2\",\"t\"", "300,1,-3,7,2", "1,3,5,6"};
    lines.insert(lines.end(), kExampleLines.begin() + 4, kExampleLines.end());
    EXPECT_EQ(failure(joined(lines, "\r\n")), "第 2 行第 3 个字段（结点总数）为负数");
    EXPECT_EQ(f.headingTexts[0], "新");
    EXPECT_EQ(f.modulusE.num(), 300);
    // The control values are stored as read, the negative count included, before the node block
    // fails.
    EXPECT_EQ(f.nodeCount, -3);
    EXPECT_EQ(f.constraintCount, 7);
    EXPECT_EQ(f.loadCaseCount.num(), 2);
    ASSERT_EQ(f.elemEndNode.upper(), 1) << "the element block was read";
    EXPECT_EQ(f.elemEndNode[1], 3);
    EXPECT_EQ(f.elemInertia[1].num(), 6);
    EXPECT_EQ(f.nodeX.upper(), 3) << "the node block keeps its previous content";
    EXPECT_EQ(f.nodeY[2].num(), 4);
    EXPECT_EQ(f.supportCode.upper(), 6);
}

TEST_F(RawReader, FailureInsideABlockLeavesItPartlyFilled) {
    giandata(f, kExample);
    EXPECT_EQ(failure(exampleWith(4, "3,40000,1,2")),
              "第 4 行第 2 个字段（末端号）40000 超出 16 位整数范围");
    // The element block is allocated afresh for 2 rows and filled up to the failing field, so row
    // 2 has its start 3 but zero end and area.
    ASSERT_EQ(f.elemEndNode.upper(), 2);
    EXPECT_EQ(f.elemEndNode[1], 2) << "row 1 was read again";
    EXPECT_EQ(f.elemStartNode[2].num(), 3) << "row 2 up to the failing field";
    EXPECT_EQ(f.elemEndNode[2], 0);
    EXPECT_EQ(f.elemArea[2].num(), 0) << "the re-allocated array is zero beyond it";
    EXPECT_EQ(f.nodeX[3].num(), 6) << "later blocks keep their previous content";
}

// A text of empty fields costs a byte per field but a whole Value in the
// model; the arrays of one read stop at a budget, before allocating.
TEST_F(RawReader, ModelArraysStayWithinTheirMemoryBudget) {
    // Before the member loads the arrays take 12 + 8 + 14 + 8 = 42 Values; their 8 more make 50,
    // which fits a budget of 50 but not 49.
    const std::size_t v = sizeof(Value);
    // Slots 0..n of every array: (2+1)*4 + (3+1)*2 + (6+1)*2 + (1+1)*4 + (1+1)*4 = 50.
    giandata(f, kExample, 50 * v);
    resetAll(f);
    try {
        giandata(f, kExample, 49 * v);
        ADD_FAILURE() << "no FormatError";
    } catch (const FormatError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("第 16 行第 1 个字段（非结点荷载数）“1”过大", 0), 0U)
            << e.what();
    }
    // After resetAll the member load arrays are empty, and the refusal leaves them that way.
    EXPECT_EQ(f.memberLoadElem.upper(), 0) << "refused before allocating";
    EXPECT_FALSE(scratchExists());
}

TEST_F(RawReader, EndNodeRoundsHalfToEven) {
    // 2.5 rounds to the even 2, and 32767.4 rounds to 32767, still inside 16 bits.
    giandata(f, exampleWith(3, "1,2.5,1,2"));
    EXPECT_EQ(f.elemEndNode[1], 2);
    giandata(f, exampleWith(3, "1,32767.4,1,2"));
    EXPECT_EQ(f.elemEndNode[1], 32767);
}

TEST_F(RawReader, SymlinkAtScratchPathIsNotFollowed) {
    ASSERT_EQ(::mkdir(folder().c_str(), 0700), 0);
    const std::string target = runtime_ + "/target.txt";
    std::ofstream(target) << "keep";
    ASSERT_EQ(::symlink(target.c_str(), scratchPath().c_str()), 0);
    // The reader refuses the link instead of writing through it, and the target keeps its content.
    EXPECT_NE(failure(kExample).find("是符号链接，拒绝使用"), std::string::npos);
    EXPECT_EQ(readWholeFile(target), "keep");
}

TEST_F(RawReader, FolderOpenToOthersIsRefused) {
    ASSERT_EQ(::mkdir(folder().c_str(), 0700), 0);
    ASSERT_EQ(::chmod(folder().c_str(), 0755), 0);
    // The reason gives the folder's mode and the mode it asks for.
    EXPECT_EQ(failure(kExample),
              "临时文件夹 " + folder() +
                  " 允许其他用户访问（权限 0755），拒绝使用；请把它的权限改为 0700");
}

TEST_F(RawReader, FallsBackToCacheFolderWithoutUsableRuntimeFolder) {
    // HOME is saved so it can be restored whether or not it was set; XDG_RUNTIME_DIR is pointed at
    // a folder that does not exist.
    const char* oldHome = std::getenv("HOME");
    const bool hadHome = oldHome != nullptr;
    const std::string savedHome = hadHome ? oldHome : "";
    ::setenv("XDG_RUNTIME_DIR", (runtime_ + "/missing").c_str(), 1);
    ::setenv("HOME", runtime_.c_str(), 1);
    giandata(f, kExample);
    struct stat st {};
    // The cache folder under HOME must have been made and the scratch file in it removed. Both are
    // checked before HOME is restored and asserted after, so a failing expectation cannot leave
    // HOME changed.
    const bool made = ::stat((runtime_ + "/.cache/korvel").c_str(), &st) == 0;
    const bool gone = ::lstat((runtime_ + "/.cache/korvel/scratch.tmp").c_str(), &st) != 0;
    if (hadHome) {
        ::setenv("HOME", savedHome.c_str(), 1);
    } else {
        ::unsetenv("HOME");
    }
    EXPECT_TRUE(made);
    EXPECT_TRUE(gone);
}

// Holds the scratch lock as another running copy would.
class LockHolder {
  public:
    // The mkdir result is ignored, so a folder that already exists is used as it is. The exclusive
    // flock is held for as long as the descriptor stays open.
    explicit LockHolder(const std::string& folder) {
        ::mkdir(folder.c_str(), 0700);
        fd_ = ::open((folder + "/scratch.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        EXPECT_EQ(::flock(fd_, LOCK_EX), 0);
    }
    ~LockHolder() { release(); }
    // Closing the descriptor drops the lock; setting it to -1 makes a second call, from the
    // destructor, do nothing.
    void release() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

  private:
    int fd_ = -1;
};

TEST_F(RawReader, WaitsForAnotherCopyToReleaseTheLock) {
    LockHolder other(folder());
    // The thread frees the lock after 300 ms, so giandata must wait and then succeed. The join
    // comes before the test ends, so other outlives the thread.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.release();
    });
    giandata(f, kExample);
    releaser.join();
}

TEST_F(RawReader, GivesUpWhenTheLockIsNeverReleased) {
    LockHolder other(folder());
    // The reason says the wait lasted 5 seconds before the reader gave up.
    EXPECT_EQ(failure(kExample),
              "临时文件夹 " + folder() + " 正被另一个运行中的本程序使用，等待 5 秒后仍未释放");
}

}  // namespace
}  // namespace korvel
