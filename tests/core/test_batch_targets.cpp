// Every output of korvel-batch under a name that is not a plain file of its
// own: a named pipe read by another thread, a character device, a symbolic
// link and a private file. The name keeps standing for what it stood for.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "common/batch_run.h"
#include "common/fifo_reader.h"

namespace {

using namespace korvel::test;

const std::string kExample = std::string(KORVEL_EXAMPLES_DIR) + "/frame1.dat";

std::string shq(const fs::path& p) { return "'" + p.string() + "'"; }

struct OutputCase {
    const char* name;
    const char* option;
    const char* file;   // its extension names the picture's format
    const char* magic;  // the output's first bytes, for one that is not the same each time
};

void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }

class BatchTarget : public Batch, public testing::WithParamInterface<OutputCase> {
  protected:
    fs::path name() const { return dir_ / GetParam().file; }
    BatchRun runInto(const fs::path& path) {
        return run(std::string(GetParam().option) + " " + shq(path) + " " + shq(kExample));
    }
    // The output as written to a new file, made once per output.
    const std::string& expected() {
        static std::map<std::string, std::string> made;
        std::string& bytes = made[GetParam().name];
        if (bytes.empty()) {
            fs::create_directory(dir_ / "plain");
            const fs::path plain = dir_ / "plain" / GetParam().file;
            EXPECT_EQ(runInto(plain).status, 0);
            bytes = slurp(plain);
            fs::remove_all(dir_ / "plain");
        }
        return bytes;
    }
    void expectOutput(const std::string& bytes) {
        ASSERT_FALSE(expected().empty());
        if (GetParam().magic == nullptr) {
            EXPECT_EQ(bytes, expected());
        } else {
            EXPECT_EQ(bytes.substr(0, std::strlen(GetParam().magic)), GetParam().magic);
            EXPECT_GT(bytes.size(), expected().size() / 2);
        }
    }
    // The names in `folder`: nothing but what the test made there.
    static std::set<std::string> names(const fs::path& folder) {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename());
        return out;
    }
};

TEST_P(BatchTarget, IntoANamedPipeTheReaderGetsItAll) {
    expected();  // made before the pipe
    FifoReader reader(name());
    ASSERT_TRUE(reader.ready()) << std::strerror(errno);
    const BatchRun r = runInto(name());
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string got = reader.take();
    EXPECT_TRUE(reader.ended()) << "the writer closed the pipe";
    expectOutput(got);
    struct stat st {};
    ASSERT_EQ(::lstat(name().c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe is still a pipe";
}

TEST_P(BatchTarget, IntoACharacterDeviceThatStaysOne) {
    if (!makeNullDevice(name())) GTEST_SKIP() << "no device made: " << std::strerror(errno);
    const BatchRun r = runInto(name());
    ASSERT_EQ(r.status, 0) << r.err;
    struct stat st {};
    ASSERT_EQ(::lstat(name().c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode)) << "the device is still a device";
    EXPECT_EQ(st.st_rdev, ::makedev(1, 3));
    EXPECT_EQ(names(dir_), (std::set<std::string>{GetParam().file, "stderr", "stdout"}));
}

TEST_P(BatchTarget, ThroughASymbolicLinkItsTargetIsReplaced) {
    const std::string link = std::string("real/") + GetParam().file;
    fs::create_directory(dir_ / "real");
    write(link, "old");
    ASSERT_EQ(::symlink(link.c_str(), name().c_str()), 0);
    const BatchRun r = runInto(name());
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(fs::is_symlink(name())) << "the link is still a link";
    EXPECT_EQ(fs::read_symlink(name()), link);
    expectOutput(slurp(dir_ / link));
    EXPECT_EQ(names(dir_ / "real"), std::set<std::string>{GetParam().file});
    EXPECT_EQ(names(dir_), (std::set<std::string>{GetParam().file, "real", "stderr", "stdout"}));
}

// As root the file is also given away first: its owner and group stay too.
TEST_P(BatchTarget, IntoAPrivateFileItKeepsItsModeOwnerAndGroup) {
    write(GetParam().file, "old");
    ASSERT_EQ(::chmod(name().c_str(), 0600), 0);
    const bool givenAway = ::chown(name().c_str(), 4321, 8765) == 0;
    struct stat before {};
    ASSERT_EQ(::stat(name().c_str(), &before), 0);
    const BatchRun r = runInto(name());
    ASSERT_EQ(r.status, 0) << r.err;
    expectOutput(slurp(name()));
    struct stat after {};
    ASSERT_EQ(::stat(name().c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0600u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    if (givenAway) {
        EXPECT_EQ(after.st_uid, 4321u);
    }
}

const OutputCase kOutputs[] = {
    {"report", "-o", "r.out", nullptr},
    {"json", "--json", "r.json", nullptr},
    {"raw_data", "--raw-out", "r.dat", nullptr},
#ifdef KORVEL_BATCH_HAS_PICTURE
    {"picture", "--picture", "m.png", nullptr},
    {"sheet", "--sheet", "s.pdf", "%PDF-"},  // it tells the time of the computation
#endif
};

INSTANTIATE_TEST_SUITE_P(Outputs, BatchTarget, testing::ValuesIn(kOutputs),
                         [](const auto& info) { return std::string(info.param.name); });

// A failed computation gives the pipe's reader an end without a line of the
// report, so a reader waiting on it is not left waiting.
TEST_F(Batch, AFailedComputationGivesAPipeNothingButItsEnd) {
    const fs::path in =
        write("bad.dat",
              "\"\",\"\",\"\"\r\n200,1,2,3,1\r\n1,2,1,1\r\n0,0\r\n0,0\r\n11,0\r\n12,"
              "0\r\n13,0\r\n0\r\n0\r\n");
    FifoReader reader((dir_ / "r.out").string());
    ASSERT_TRUE(reader.ready());
    const BatchRun r = run("-o " + shq(dir_ / "r.out") + " " + shq(in));
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(reader.take(), "");
    EXPECT_TRUE(reader.ended());
}

}  // namespace
