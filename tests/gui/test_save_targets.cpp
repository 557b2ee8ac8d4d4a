// The window's saves under a name that is not a plain file of its own: a
// named pipe with or without a reader, a character device, a symbolic link
// and a private file. The name keeps standing for what it stood for, and
// the window never waits for a pipe's reader.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>

#include "common/fifo_reader.h"
#include "gui_fixture.h"
#include "gui_helpers.h"
#include "io/atomic_file.h"
#include "io/codec.h"

namespace korvel::test {
namespace {

namespace fs = std::filesystem;

// Each test starts from a completed computation of the example text, so a report exists to save.
// report holds the pane text, which must equal coreReport.
class SaveTargetTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        choose(0);
        typeInto(&main(), QStringLiteral("Tsend1"), kExamplePaneText);
        dialogs.answer(MsgAnswer::Yes);
        click(&main(), QStringLiteral("Comend"));
        report = textOf(&main(), QStringLiteral("Tsend1"));
        ASSERT_EQ(report, coreReport(kExamplePaneText));
    }
    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }
    // "保存计算结果" under `file`; the last message box it showed.
    MessageCall saveReport(const std::string& file) {
        dialogs.answerFile(QString::fromStdString(file));
        dialogs.answer(MsgAnswer::Ok);
        ::korvel::test::choose(&main(), QStringLiteral("mnusave"));
        return dialogs.messages.back();
    }
    void expectSaved(const MessageCall& m, const std::string& file) {
        // The reason is streamed with the failure, so an unexpected failure shows its cause.
        EXPECT_EQ(m.icon, MsgIcon::Information) << m.reason.toStdString();
        EXPECT_EQ(m.prompt, QStringLiteral("文件保存完毕于:") + QString::fromStdString(file));
        EXPECT_TRUE(main().document().reportSaved());
    }
    // These are the expected file bytes: the report with CRLF line ends, encoded as GBK.
    std::string reportBytes() const { return encodeGbk(toCrLf(report.toStdString())); }

    QTemporaryDir dir;
    QString report;
};

TEST_F(SaveTargetTest, APipeWithAReaderGetsTheReport) {
    // The reader is made on the path and must be ready before the save, so the pipe already has a
    // reader when the window writes.
    FifoReader reader(path("p.out"));
    ASSERT_TRUE(reader.ready());
    expectSaved(saveReport(path("p.out")), path("p.out"));
    EXPECT_EQ(reader.take(), reportBytes());
    EXPECT_TRUE(fs::is_fifo(path("p.out")));
}

TEST_F(SaveTargetTest, APipeWithoutAReaderIsRefusedWithoutWaiting) {
    // The pipe is made with no reader. The test would hang if the save waited for one, so refusing
    // it also shows that the window does not block.
    ASSERT_EQ(::mkfifo(path("p.out").c_str(), 0600), 0);
    const MessageCall m = saveReport(path("p.out"));
    EXPECT_EQ(m.icon, MsgIcon::Critical);
    EXPECT_EQ(m.prompt, QStringLiteral("文件未能保存，原有文件保持不变。"));
    EXPECT_EQ(m.reason.toStdString(),
              "“" + path("p.out") + "”是命名管道，现在没有程序从中读取，不能写入");
    EXPECT_FALSE(main().document().reportSaved());
    EXPECT_TRUE(fs::is_fifo(path("p.out")));
}

TEST_F(SaveTargetTest, ACharacterDeviceStaysADevice) {
    // The test is skipped, with the errno text, where the device node cannot be made.
    if (!makeNullDevice(path("null.out"))) GTEST_SKIP() << std::strerror(errno);
    expectSaved(saveReport(path("null.out")), path("null.out"));
    struct stat st {};
    ASSERT_EQ(::lstat(path("null.out").c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    const fs::directory_iterator names(dir.path().toStdString());
    // The only entry left in the directory is the device itself.
    EXPECT_EQ(std::distance(names, fs::directory_iterator()), 1) << "no temporary file is left";
}

TEST_F(SaveTargetTest, ALinkStaysAndItsTargetGetsTheReport) {
    fs::create_directory(path("real"));
    writeFileAtomic(path("real/r.out"), "old");
    // The relative link target "real/r.out" resolves from the temporary directory, and it must
    // stay relative after the save.
    fs::create_symlink("real/r.out", path("l.out"));
    expectSaved(saveReport(path("l.out")), path("l.out"));
    EXPECT_TRUE(fs::is_symlink(path("l.out")));
    EXPECT_EQ(fs::read_symlink(path("l.out")), "real/r.out");
    EXPECT_EQ(readWholeFile(path("real/r.out")), reportBytes());
}

TEST_F(SaveTargetTest, APrivateFileStaysPrivate) {
    writeFileAtomic(path("r.out"), "old");
    ASSERT_EQ(::chmod(path("r.out").c_str(), 0600), 0);
    expectSaved(saveReport(path("r.out")), path("r.out"));
    EXPECT_EQ(readWholeFile(path("r.out")), reportBytes());
    struct stat st {};
    ASSERT_EQ(::stat(path("r.out").c_str(), &st), 0);
    // Masking with 07777 drops the file-type bits, so only the permission bits are compared with
    // 0600.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

}  // namespace
}  // namespace korvel::test
