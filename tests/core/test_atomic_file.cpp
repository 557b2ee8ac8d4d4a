// Saving under a name: the links followed to the file replaced, the kinds
// of file refused, and named pipes written into.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <string>

#include "common/fifo_reader.h"
#include "io/atomic_file.h"
#include "io/codec.h"
#include "io/report_file.h"
#include "model/errors.h"

namespace {

using namespace korvel;
using namespace korvel::test;
namespace fs = std::filesystem;

// Each test gets its own temporary folder with a folder sub inside; at() gives a name's path in
// it, and TearDown removes it all.
class SaveFolder : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "korvel-save-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        fs::create_directory(dir_ / "sub");
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string at(const std::string& name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

// The text old lets a test tell a replaced file from one never written.
void oldFile(const fs::path& path) { std::ofstream(path) << "old"; }

// The links and files made in the folder, the name saved under and the
// file that gets the bytes.
struct LinkCase {
    const char* name;
    // Builds the case's links and files inside the folder it is given; saved and target are
    // relative to that folder.
    std::function<void(const fs::path& dir)> make;
    const char* saved;
    const char* target;
};

// Lets gtest print a failing case by its name alone.
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class Links : public SaveFolder, public testing::WithParamInterface<LinkCase> {};

TEST_P(Links, TheFileAtTheEndIsReplacedAndEveryLinkStays) {
    const LinkCase& c = GetParam();
    c.make(dir_);
    std::map<fs::path, fs::path> before;
    // Records each link and its exact text, so the checks below catch a link replaced by a file or
    // pointed elsewhere.
    for (const auto& e : fs::recursive_directory_iterator(dir_)) {
        if (e.is_symlink()) before[e.path()] = fs::read_symlink(e.path());
    }
    writeFileAtomic(at(c.saved), "new");
    EXPECT_EQ(readWholeFile(at(c.target)), "new");
    for (const auto& [path, to] : before) {
        EXPECT_TRUE(fs::is_symlink(path)) << path;
        EXPECT_EQ(fs::read_symlink(path), to) << path;
    }
    std::size_t files = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir_)) {
        // is_regular_file follows links, so the !is_symlink test stops a link to the target from
        // being counted as a second file.
        files += e.is_regular_file() && !e.is_symlink();
    }
    EXPECT_EQ(files, 1u) << "the target alone, no temporary file";
}

INSTANTIATE_TEST_SUITE_P(Cases, Links,
                         testing::Values(
                             // a relative link is read from the link's own folder
                             LinkCase{"relative_from_its_folder",
                                      [](const fs::path& d) {
                                          oldFile(d / "sub/t.out");
                                          fs::create_symlink("t.out", d / "sub/l.out");
                                      },
                                      "sub/l.out", "sub/t.out"},
                             LinkCase{"chain_absolute_then_relative",
                                      [](const fs::path& d) {
                                          oldFile(d / "sub/t.out");
                                          // The relative text sub/t.out is read from b.out's
                                          // folder, the test folder, so a.out resolves through
                                          // b.out to sub/t.out.
                                          fs::create_symlink("sub/t.out", d / "b.out");
                                          fs::create_symlink(d / "b.out", d / "a.out");
                                      },
                                      "a.out", "sub/t.out"},
                             LinkCase{"dangling_makes_its_target",
                                      [](const fs::path& d) {
                                          // Nothing exists at sub/new.out, so the save must create
                                          // it there and leave l.out pointing at it.
                                          fs::create_symlink("sub/new.out", d / "l.out");
                                      },
                                      "l.out", "sub/new.out"},
                             LinkCase{"through_a_linked_folder",
                                      [](const fs::path& d) {
                                          oldFile(d / "sub/t.out");
                                          fs::create_symlink(d / "sub/t.out", d / "sub/l.out");
                                          // s/l.out is reached through the linked folder s, yet
                                          // the file replaced is sub/t.out and both links stay.
                                          fs::create_symlink("sub", d / "s");
                                      },
                                      "s/l.out", "sub/t.out"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFolder, ALoopOfLinksIsRefused) {
    fs::create_symlink("b", dir_ / "a");
    // Following a and b never ends at a file, so the save fails with FileError and leaves both
    // links as they were.
    fs::create_symlink("a", dir_ / "b");
    EXPECT_THROW(writeFileAtomic(at("a"), "new"), FileError);
    EXPECT_TRUE(fs::is_symlink(dir_ / "a"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "b"));
}

// A socket cannot be opened and a folder not replaced: the reason names
// the file and its kind, and the name stays what it was.
TEST_F(SaveFolder, ASocketOrAFolderIsRefusedWithItsKind) {
    const std::string socketPath = at("s.out");
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.size(), sizeof addr.sun_path);
    std::strcpy(addr.sun_path, socketPath.c_str());
    // bind makes the socket file at the path; sun_path holds only so many bytes, hence the size
    // check before strcpy.
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
    const std::pair<std::string, std::string> cases[] = {
        {socketPath, "“" + socketPath + "”是套接字，不能写入"},
        {at("sub"), "“" + at("sub") + "”是文件夹，不能写入"}};
    for (const auto& [path, reason] : cases) {
        try {
            writeFileAtomic(path, "new");
            ADD_FAILURE() << path << " was written";
        } catch (const FileError& e) {
            EXPECT_EQ(std::string(e.what()), reason);
        }
    }
    ::close(sock);
    // Closing the socket leaves its file in place, so this confirms the refused save did not
    // replace it.
    EXPECT_TRUE(fs::is_socket(socketPath));
    EXPECT_TRUE(fs::is_directory(at("sub")));
}

// The window never waits for a pipe's reader: without one the save is
// refused at once with the reason.
TEST_F(SaveFolder, APipeWithoutAReaderIsRefusedWhenWaitingIsNot) {
    ASSERT_EQ(::mkfifo(at("p.out").c_str(), 0600), 0);
    try {
        // OutputWait::Never: with no process reading the pipe, the save fails at once instead of
        // blocking in open.
        writeFileAtomic(at("p.out"), "new", OutputWait::Never);
        ADD_FAILURE() << "written";
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "“" + at("p.out") + "”是命名管道，现在没有程序从中读取，不能写入");
    }
    EXPECT_TRUE(fs::is_fifo(at("p.out")));
}

// The report goes through the pipe in many blocks as a whole after commit,
// and not at all after discard; either way the reader sees the pipe's end.
TEST_F(SaveFolder, TheReportFileWritesIntoAPipeOnCommitOnly) {
    for (const bool commit : {true, false}) {
        SCOPED_TRACE(commit ? "commit" : "discard");
        // Removes the previous round's pipe, since the reader's mkfifo fails on an existing name
        // and ready() would be false.
        fs::remove(dir_ / "r.out");
        FifoReader reader(at("r.out"));
        ASSERT_TRUE(reader.ready());
        std::string utf8;
        {
            ReportFile file(at("r.out"), OutputWait::Allowed);
            // Writing at least three blocks makes the report cross several block boundaries before
            // it ends.
            for (int n = 0; utf8.size() < 3 * ReportFile::kBlockBytes; ++n) {
                const std::string line = " 结点号 " + std::to_string(n) + std::string(80, ' ');
                file.display(line);
                utf8 += line + "\r\n";
            }
            if (commit) {
                file.commit();
            } else {
                file.discard();
            }
        }
        // The pipe receives the GBK encoding of the whole text with \r\n line ends, or nothing on
        // discard; ended() shows the writer opened and closed it either way.
        EXPECT_EQ(reader.take(), commit ? encodeGbk(utf8) : "");
        EXPECT_TRUE(reader.ended());
        EXPECT_TRUE(fs::is_fifo(at("r.out")));
    }
}

// A reader that goes away fails the save; SIGPIPE does not end the program.
TEST_F(SaveFolder, AReaderThatLeavesFailsTheSaveNotTheProgram) {
    ASSERT_EQ(::mkfifo(at("p.out").c_str(), 0600), 0);
    // Opening the read end without waiting gives AtomicFile's open a reader, so it does not block.
    const int reader = ::open(at("p.out").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    AtomicFile file(at("p.out"), OutputWait::Allowed);
    file.write(std::string(std::size_t{1} << 20, 'x'));
    ::close(reader);
    // The reader is gone before commit writes, so the write fails and commit throws FileError.
    EXPECT_THROW(file.commit(), FileError);
    sigset_t pending;
    // A SIGPIPE still pending here would mean the signal was only held back; none may be left
    // queued.
    sigpending(&pending);
    EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
    sigset_t mask;
    pthread_sigmask(SIG_SETMASK, nullptr, &mask);
    EXPECT_EQ(sigismember(&mask, SIGPIPE), 0) << "the signal mask is as it was";
}

}  // namespace
