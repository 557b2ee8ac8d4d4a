// Reading a raw data file that a person named: ordinary files are read,
// every file that could make the reading wait or never end is refused at
// once with a reason that names it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/case_printer.h"
#include "io/ordinary_file.h"
#include "model/errors.h"

namespace korvel {
namespace {

using test::PrintTo;
namespace fs = std::filesystem;

// Without a reason, the read must return content, which is empty by default, as in empty_file.
struct FileCase {
    const char* name;
    // Makes the file in the folder `dir` and returns the path to read.
    std::function<std::string(const fs::path& dir)> make;
    // Empty: the file is read and gives `content`. Else the reason holds
    // each of these texts and the path.
    std::vector<std::string> reasonHas;
    std::string content = {};
};

// Binary mode keeps the \r\n bytes; the temporary stream closes before the path is returned.
std::string written(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

// Each test gets a fresh folder that is removed with everything in it afterwards. mkdtemp replaces
// the XXXXXX in the buffer in place, which is why it is given pattern.data().
class OrdinaryFile : public ::testing::TestWithParam<FileCase> {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "korvel-ordinary-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

// An empty path means the system lacks that kind of file, so the case is skipped instead of
// failing.
TEST_P(OrdinaryFile, ReadsOrRefusesWithoutWaiting) {
    const FileCase& c = GetParam();
    const std::string path = c.make(dir);
    if (path.empty()) GTEST_SKIP() << "this system has no such file";
    if (c.reasonHas.empty()) {
        EXPECT_EQ(readOrdinaryFile(path), c.content);
        return;
    }
    try {
        readOrdinaryFile(path);
        // Reaching here means a file that should have been refused was read.
        ADD_FAILURE() << "read " << path;
    } catch (const FileError& e) {
        const std::string reason = e.what();
        // The reason must quote the path in curly quotes, besides holding each listed text.
        EXPECT_NE(reason.find("“" + path + "”"), std::string::npos) << reason;
        for (const std::string& text : c.reasonHas) {
            EXPECT_NE(reason.find(text), std::string::npos) << reason << " lacks " << text;
        }
    }
}

// Returns the path, or an empty text when it is absent so the case is skipped.
std::string existing(const char* path) { return fs::exists(path) ? path : std::string(); }

// A refused case must fail at once; a read that blocked on a fifo or a tty would hang the test
// rather than fail it. The proc_kmsg case is skipped where that file is absent.
INSTANTIATE_TEST_SUITE_P(
    Kinds, OrdinaryFile,
    ::testing::Values(
        FileCase{"ordinary_file",
                 [](const fs::path& d) { return written(d / "frame.dat", "\"a\"\r\n1,2\r\n"); },
                 {},
                 "\"a\"\r\n1,2\r\n"},
        FileCase{"empty_file", [](const fs::path& d) { return written(d / "e.dat", ""); }, {}},
        FileCase{"fifo_named_dat",
                 [](const fs::path& d) {
                     const fs::path p = d / "x.dat";
                     // If mkfifo fails the empty path skips the case.
                     return ::mkfifo(p.c_str(), 0600) == 0 ? p.string() : std::string();
                 },
                 {"不是普通文件（命名管道）", "不能作为数据文件置入"}},
        FileCase{
            "folder", [](const fs::path& d) { return d.string(); }, {"不是普通文件（文件夹）"}},
        FileCase{"dev_null",
                 [](const fs::path&) { return existing("/dev/null"); },
                 {"不是普通文件（字符设备）"}},
        FileCase{"dev_tty",
                 [](const fs::path&) { return existing("/dev/tty"); },
                 {"不是普通文件（字符设备）"}},
        FileCase{"proc_status",
                 [](const fs::path&) { return existing("/proc/self/status"); },
                 {"位于系统文件夹 /proc 之中"}},
        FileCase{"proc_kmsg",
                 [](const fs::path&) { return existing("/proc/kmsg"); },
                 {"位于系统文件夹 /proc 之中"}},
        FileCase{
            "sys_file",
            [](const fs::path&) { return existing("/sys/kernel/mm/transparent_hugepage/enabled"); },
            {"位于系统文件夹 /sys 之中"}},
        FileCase{"link_into_proc",
                 [](const fs::path& d) {
                     const fs::path p = d / "status.dat";
                     // The link sits outside /proc, but the reason must name both the target and
                     // the system folder it leads into.
                     fs::create_symlink("/proc/self/status", p);
                     return p.string();
                 },
                 {"指向 /proc/", "位于系统文件夹 /proc 之中"}},
        FileCase{"missing_file",
                 [](const fs::path& d) { return (d / "none.dat").string(); },
                 {"无法打开", "文件不存在"}},
        FileCase{"beyond_the_limit",
                 [](const fs::path& d) {
                     const fs::path p = d / "huge.dat";
                     std::ofstream(p).close();
                     // resize_file makes a sparse file one byte over kMaxDataFileBytes, so the
                     // size limit is checked without writing that many bytes.
                     fs::resize_file(p, kMaxDataFileBytes + 1);  // sparse, no disk used
                     return p.string();
                 },
                 {"超过数据文件的上限 256 MB"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The names a printed document may not be written into, decided without
// opening them; `reasonHas` empty: nothing stands in the way.
class PrintTarget : public OrdinaryFile {};

// Unlike readOrdinaryFile, printTargetProblem returns its reason as text, empty when nothing
// stands in the way.
TEST_P(PrintTarget, IsRefusedByItsKindAndPlace) {
    const FileCase& c = GetParam();
    const std::string path = c.make(dir);
    if (path.empty()) GTEST_SKIP() << "this system has no such file";
    const std::string problem = printTargetProblem(path);
    if (c.reasonHas.empty()) {
        EXPECT_EQ(problem, "");
        return;
    }
    // rfind from position 0 checks that the problem begins with the quoted path.
    EXPECT_EQ(problem.rfind("“" + path + "”", 0), 0u) << problem;
    for (const std::string& text : c.reasonHas) {
        EXPECT_NE(problem.find(text), std::string::npos) << problem << " lacks " << text;
    }
}

// Gives an empty path when mkfifo fails, as the skip expects.
std::string fifo(const fs::path& p) {
    return ::mkfifo(p.c_str(), 0600) == 0 ? p.string() : std::string();
}

std::string link(const fs::path& to, const fs::path& p) {
    // create_symlink throws std::filesystem::error if the link cannot be made.
    fs::create_symlink(to, p);
    return p.string();
}

// A new file and a file in a folder that does not exist yet are both accepted, since the checks
// look only at what exists. A link to a fifo is judged by the fifo it leads to.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PrintTarget,
    ::testing::Values(
        FileCase{"new_file", [](const fs::path& d) { return (d / "new.pdf").string(); }, {}},
        FileCase{
            "ordinary_file", [](const fs::path& d) { return written(d / "old.pdf", "x"); }, {}},
        FileCase{"in_a_missing_folder",
                 [](const fs::path& d) { return (d / "no" / "r.pdf").string(); },
                 {}},
        FileCase{"fifo",
                 [](const fs::path& d) { return fifo(d / "p.pdf"); },
                 {"是一个命名管道，不是普通文件"}},
        FileCase{"link_to_a_fifo",
                 [](const fs::path& d) { return link(fifo(d / "p"), d / "l.pdf"); },
                 {"是一个命名管道"}},
        FileCase{"folder", [](const fs::path& d) { return d.string(); }, {"是一个文件夹"}},
        FileCase{"dev_null",
                 [](const fs::path&) { return existing("/dev/null"); },
                 {"是一个字符设备，不是普通文件"}},
        FileCase{"proc_status",
                 [](const fs::path&) { return existing("/proc/self/status"); },
                 {"位于系统文件夹 /proc 之中"}},
        FileCase{"link_into_proc",
                 [](const fs::path& d) { return link("/proc/self/status", d / "s.pdf"); },
                 {"指向 /proc/", "位于系统文件夹 /proc 之中"}},
        FileCase{"new_file_under_dev",
                 [](const fs::path&) {
                     // /dev/shm is a folder where a new file could be made, yet any name under
                     // /dev is refused for its place.
                     return fs::is_directory("/dev/shm") ? "/dev/shm/korvel-no-such.pdf"
                                                         : std::string();
                 },
                 {"位于系统文件夹 /dev 之中"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The link target or path is resolved and its top system folder is returned: /proc itself counts,
// while / and the temp folder give an empty text. A path that does not exist also gives an empty
// text because there is nothing to resolve.
TEST(SystemFolder, NamesTheFolderALinkLeadsInto) {
    EXPECT_EQ(systemFolderOf("/proc/self/status"), "/proc");
    EXPECT_EQ(systemFolderOf("/proc"), "/proc");
    EXPECT_EQ(systemFolderOf("/dev/null"), "/dev");
    EXPECT_EQ(systemFolderOf("/"), "");
    EXPECT_EQ(systemFolderOf("/no/such/file"), "") << "nothing to resolve";
    EXPECT_EQ(systemFolderOf(fs::temp_directory_path().string()), "");
}

}  // namespace
}  // namespace korvel
