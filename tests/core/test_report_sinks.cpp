// The report's sinks of korvel-batch: the GBK file and the stdout spool,
// and the cache that encodes the report to GBK.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "common/case_printer.h"
#include "io/atomic_file.h"
#include "io/codec.h"
#include "io/gbk_encoder.h"
#include "io/report_file.h"
#include "io/report_spool.h"
#include "model/errors.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;
using test::PrintTo;

struct GbkCase {
    const char* name;
    std::string utf8;
};

class GbkCache : public testing::TestWithParam<GbkCase> {};

// The same bytes as the iconv codec, also for a second pass from the cache.
TEST_P(GbkCache, GivesTheBytesOfEncodeGbk) {
    // One encoder serves both passes, so the first pass fills its cache and the second uses it.
    GbkEncoder encoder;
    std::string out;
    encoder.append(GetParam().utf8, out);
    EXPECT_EQ(out, encodeGbk(GetParam().utf8));
    // append adds to out rather than replacing it, so out is emptied before the second pass.
    out.clear();
    encoder.append(GetParam().utf8, out);
    EXPECT_EQ(out, encodeGbk(GetParam().utf8)) << "from the cache";
}

// Besides plain ASCII and report text, the cases hold characters GBK lacks, invalid UTF-8 bytes
// and the empty text; for each one, the replacement bytes must also match encodeGbk.
INSTANTIATE_TEST_SUITE_P(
    Texts, GbkCache,
    testing::Values(GbkCase{"ascii_longer_than_a_word", " 1         -0.25      1.5E-05 \r\n"},
                    GbkCase{"report_labels", " 结点号 结点X方向位移 始端弯矩 荷载到始端距离"},
                    GbkCase{"rule_with_heading", "-----条件输入-----结果输出----"},
                    GbkCase{"euro_and_two_byte_latin", "\xE2\x82\xAC \xC3\xA9"},
                    GbkCase{"outside_gbk_emoji", "a\xF0\x9F\x98\x80z"},
                    GbkCase{"tag_character", "x\xF3\xA0\x80\x81y"},
                    GbkCase{"invalid_bytes",
                            "\xFF\xE4\xBD"
                            "a\x80\xC0"},
                    GbkCase{"empty", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Each test gets its own folder under the system temporary folder, which is removed whole
// afterwards, so folder counts see only that test's files.
class SinkFolder : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "korvel-sink-XXXXXX").string();
        // mkdtemp fills in the XXXXXX in place, so pattern becomes the name of the created folder.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Lines of ~100 bytes with a Chinese label now and then, `bytes` in all.
    static void writeLines(ReportSink& sink, std::size_t bytes, std::string& utf8) {
        // The loop stops once the text reaches `bytes`, so the total is at least that much and
        // exceeds it by less than one line.
        for (std::size_t n = 0; utf8.size() < bytes; ++n) {
            std::string line = n % 50 == 0 ? " 结点号 " : " ";
            line += std::to_string(n) + std::string(90, ' ') + "-0.125";
            // The sink gets the line without its end. The CRLF copy in utf8 is what the file
            // sink's output is compared against after GBK encoding.
            sink.display(line);
            utf8 += line + "\r\n";
        }
    }
    // Reads from the start to the end of the file, leaving the offset at the end.
    std::string readBack(int fd) {
        std::string out;
        char buf[65536];
        ::lseek(fd, 0, SEEK_SET);
        for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
            out.append(buf, static_cast<std::size_t>(n));
        return out;
    }

    fs::path dir_;
};

TEST_F(SinkFolder, FileSinkWritesGbkCrLfOnCommitOnly) {
    const fs::path path = dir_ / "r.out";
    ReportFile file(path.string());
    std::string utf8;
    // Three blocks' worth of lines makes the report larger than a block, while the name must still
    // be absent before commit.
    writeLines(file, 3 * ReportFile::kBlockBytes, utf8);
    EXPECT_FALSE(fs::exists(path)) << "nothing under the name before commit";
    file.commit();
    EXPECT_EQ(readWholeFile(path.string()), encodeGbk(utf8));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
        << "no temporary file is left";
}

TEST_F(SinkFolder, DiscardKeepsTheOldFileAndLeavesNoTemporary) {
    const fs::path path = dir_ / "r.out";
    // A file already under the name must survive a discarded report.
    writeFileAtomic(path.string(), "old");
    ReportFile file(path.string());
    std::string utf8;
    writeLines(file, 2 * ReportFile::kBlockBytes, utf8);
    file.discard();
    EXPECT_TRUE(file.empty());
    // A commit after discard has nothing to publish and leaves the old content.
    file.commit();
    EXPECT_EQ(readWholeFile(path.string()), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// The error waits for commit: the computation never sees it.
TEST_F(SinkFolder, AFileThatCannotBeCreatedFailsAtCommit) {
    ReportFile file((dir_ / "missing" / "r.out").string());
    std::string utf8;
    EXPECT_NO_THROW(writeLines(file, 1000, utf8));
    EXPECT_THROW(file.commit(), FileError);
}

struct SpoolCase {
    const char* name;
    // memoryBytes is passed to the spool's constructor, and reportBytes is how much text is
    // written.
    std::size_t memoryBytes;
    std::size_t reportBytes;
};

class Spool : public SinkFolder, public testing::WithParamInterface<SpoolCase> {};

// In memory or through the temporary file, stdout gets the same LF text.
TEST_P(Spool, CopiesTheReportWithLfLineEnds) {
    ReportSpool spool(GetParam().memoryBytes);
    std::string utf8;
    writeLines(spool, GetParam().reportBytes, utf8);
    // An unnamed read-write file in the test folder receives the copy; O_TMPFILE is a Linux open
    // flag.
    const int fd = ::open(dir_.c_str(), O_TMPFILE | O_RDWR, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(spool.writeTo(fd));
    // The copy is compared with LF text still in UTF-8, unlike the file sink's GBK output.
    EXPECT_EQ(readBack(fd), toLf(utf8));
    ::close(fd);
}

// 3 << 20 is 3 MiB. A 1 MiB limit with a 3 MiB report, and a limit of 0, send the report through
// the temporary file, and the extra 77 bytes keep the size off a whole MiB.
INSTANTIATE_TEST_SUITE_P(
    Sizes, Spool,
    testing::Values(SpoolCase{"small_in_memory", ReportSpool::kMemoryBytes, 5000},
                    SpoolCase{"blocks_in_memory", ReportSpool::kMemoryBytes, 3 << 20},
                    SpoolCase{"through_the_temporary_file", 1 << 20, 3 << 20},
                    SpoolCase{"temporary_file_from_the_first_block", 0, (2 << 20) + 77}),
    [](const auto& info) { return std::string(info.param.name); });

// Standard output that is a file the report only extends gets the blocks
// as they are written; without a commit the file is cut back to where the
// report began, so a failed computation leaves what was there before.
TEST_F(SinkFolder, StdoutThatIsAFileGetsTheReportAsItIsWrittenOrNothing) {
    // The third case lets the spool go out of scope with neither writeTo nor discard.
    for (const char* end : {"commit", "discard", "destroy"}) {
        SCOPED_TRACE(end);
        const fs::path path = dir_ / (std::string(end) + ".out");
        const int fd = ::open(path.c_str(), O_CREAT | O_RDWR | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        // Seven bytes are already in the file, and every case must keep them in front of any
        // report.
        ASSERT_EQ(::write(fd, "before\n", 7), 7);
        std::string utf8;
        {
            // The spool lives only in this block, so its destructor runs before the file is
            // checked.
            ReportSpool spool(ReportSpool::kMemoryBytes);
            ASSERT_TRUE(spool.streamInto(fd));
            writeLines(spool, 3 << 20, utf8);
            // More than 2 MiB of the 3 MiB report must be in the file before any writeTo.
            EXPECT_GT(fs::file_size(path), std::size_t{2} << 20) << "written while produced";
            if (std::string(end) == "commit") {
                // Here writeTo completes a report that was already streamed, rather than copying
                // it whole.
                ASSERT_TRUE(spool.writeTo(fd));
            } else if (std::string(end) == "discard") {
                spool.discard();
            }
        }
        const std::string expected =
            std::string(end) == "commit" ? "before\n" + toLf(utf8) : std::string("before\n");
        EXPECT_EQ(readBack(fd), expected);
        // readBack leaves the offset at the file's end, so this also checks the file's length
        // against the expected text.
        EXPECT_EQ(::lseek(fd, 0, SEEK_CUR), static_cast<off_t>(expected.size()))
            << "the next write follows what the file holds";
        ::close(fd);
    }
}

struct HeldBackCase {
    const char* name;
    int flags;    // extra open flags of the destination
    bool rewind;  // positioned at its start rather than its end
};

class HeldBack : public SinkFolder, public testing::WithParamInterface<HeldBackCase> {};

// A file opened for appending (another writer may add to it), or one the
// report would overwrite in the middle, is not written into before the
// end: the report is held back and copied whole.
TEST_P(HeldBack, IsNotStreamedInto) {
    const fs::path path = dir_ / "out";
    const int fd = ::open(path.c_str(), O_CREAT | O_RDWR | GetParam().flags, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "before\n", 7), 7);
    // Back at the start, a report streamed in would overwrite the seven bytes already there.
    if (GetParam().rewind) ::lseek(fd, 0, SEEK_SET);
    // With a memory limit of 0 and 2 MiB written below, nothing is kept in memory, yet the file
    // must stay at 7 bytes.
    ReportSpool spool(0);
    EXPECT_FALSE(spool.streamInto(fd));
    std::string utf8;
    writeLines(spool, 2 << 20, utf8);
    EXPECT_EQ(fs::file_size(path), 7u);
    // The rewound file gets no copy; only the appending case checks that the whole report follows
    // the old line.
    if (!GetParam().rewind) {
        ASSERT_TRUE(spool.writeTo(fd));
        EXPECT_EQ(readBack(fd), "before\n" + toLf(utf8));
    }
    ::close(fd);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeldBack,
                         testing::Values(HeldBackCase{"opened_for_appending", O_APPEND, false},
                                         HeldBackCase{"positioned_before_its_end", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpoolStream, APipeIsNotStreamedInto) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    // The spool is default-constructed, and streamInto must refuse the pipe's write end.
    ReportSpool spool;
    EXPECT_FALSE(spool.streamInto(ends[1]));
    ::close(ends[0]);
    ::close(ends[1]);
}

// Saves TMPDIR before each test and restores it afterwards, because these tests point it elsewhere
// and the environment is shared by the whole process.
class SpoolTmpdir : public SinkFolder {
  protected:
    void SetUp() override {
        SinkFolder::SetUp();
        if (const char* old = std::getenv("TMPDIR")) saved_ = old;
    }
    void TearDown() override {
        // A TMPDIR that was set but empty is unset here rather than restored as empty.
        if (saved_.empty())
            ::unsetenv("TMPDIR");
        else
            ::setenv("TMPDIR", saved_.c_str(), 1);
        SinkFolder::TearDown();
    }
    std::string saved_;
};

TEST_F(SpoolTmpdir, AMissingTemporaryFolderFailsTheCopyNotTheLines) {
    ::setenv("TMPDIR", (dir_ / "missing").c_str(), 1);
    ReportSpool spool(0);
    std::string utf8;
    EXPECT_NO_THROW(writeLines(spool, 2 << 20, utf8));
    EXPECT_THROW(spool.writeTo(STDERR_FILENO), FileError);
}

TEST_F(SpoolTmpdir, TheTemporaryFileLeavesNoNameBehind) {
    ::setenv("TMPDIR", dir_.c_str(), 1);
    ReportSpool spool(0);
    std::string utf8;
    writeLines(spool, 2 << 20, utf8);
    // The folder stays empty while the spool holds 2 MiB beyond its memory limit of 0, so its
    // temporary file has no name in it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 0);
    spool.discard();
    EXPECT_TRUE(spool.empty());
}

}  // namespace
}  // namespace korvel
