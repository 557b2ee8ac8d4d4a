// Printing into a PDF file, as the print dialog's "print to file" leaves
// the printer, for each of the three print commands: the report ("打印"),
// the picture ("打印" of the picture window) and the calculation sheet
// ("打印图文计算书…"). A name that cannot take a document is refused before
// anything is opened, naming the file and the reason; a named pipe never
// makes the window wait. A document that is written extracts every
// character as itself, and a picture is printed on a page it fits.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "common/pdf_tools.h"
#include "graph_fixture.h"

namespace korvel::test {
namespace {

// Stands by while a print into the named pipe `path` runs. Should the print
// still be waiting for a reader after a while, it reads the pipe to its end,
// so that a print blocked on the pipe ends (and its test fails) instead of
// hanging for ever.
class PipeRescue {
  public:
    explicit PipeRescue(std::string path)
        : path_(std::move(path)), thread_([this] { standBy(); }) {}
    ~PipeRescue() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    // Whether anything was written into the pipe.
    bool wasWrittenInto() const { return written_; }

  private:
    void standBy() {
        std::unique_lock<std::mutex> lock(mutex_);
        if (wake_.wait_for(lock, std::chrono::seconds(10), [this] { return done_; })) return;
        lock.unlock();
        const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) return;
        const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        char buf[65536];
        while (std::chrono::steady_clock::now() < until) {
            pollfd wait{fd, POLLIN, 0};
            ::poll(&wait, 1, 100);
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n > 0) written_ = true;
            if (n == 0) break;  // no writer (any more)
        }
        ::close(fd);
    }

    std::string path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::atomic<bool> written_{false};
    std::thread thread_;  // last: it starts with the members above made
};

// What Qt writes to the program's output meanwhile.
QStringList qtOutput;
void keepQtOutput(QtMsgType, const QMessageLogContext&, const QString& text) { qtOutput << text; }

class PrintFileTest : public GraphTest {
  protected:
    void SetUp() override {
        GraphTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        computeTyped(kExamplePaneText);
        openWindow();
        click(&graph(), arrayName("Optview", 2));
    }

    struct Command {
        const char* name;
        std::function<void()> run;
    };
    std::vector<Command> commands() {
        return {
            {"report", [this] { korvel::test::choose(&main(), QStringLiteral("mnuprint")); }},
            {"picture", [this] { click(&graph(), QStringLiteral("Comprint")); }},
            {"sheet", [this] { korvel::test::choose(&main(), QStringLiteral("mnusheetprint")); }}};
    }

    // Prints with `command` into `fileName`, which must be refused for `reason`.
    void expectRefused(const Command& command, const QString& fileName, const QString& reason) {
        SCOPED_TRACE(command.name);
        printer.printIntoFile(fileName);
        dialogs.answer(MsgAnswer::Ok);
        const std::size_t before = dialogs.messages.size();
        qtOutput.clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepQtOutput);
        command.run();
        qInstallMessageHandler(previous);
        ASSERT_EQ(dialogs.messages.size(), before + 1) << "no message";
        const MessageCall& m = dialogs.messages.back();
        EXPECT_EQ(m.prompt.toStdString(), "未能打印。");
        EXPECT_EQ(m.icon, MsgIcon::Critical);
        EXPECT_EQ(m.reason.toStdString(),
                  QStringLiteral("无法写入 PDF 文件“%1”：%2").arg(fileName, reason).toStdString());
        EXPECT_TRUE(qtOutput.isEmpty()) << qtOutput.join('\n').toStdString();
    }

    QTemporaryDir dir;
};

TEST_F(PrintFileTest, ANameThatCannotTakeTheDocumentIsRefusedWithItsKind) {
    const QString pipe = dir.filePath(QStringLiteral("pipe.pdf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString folder = dir.filePath(QStringLiteral("folder.pdf"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString missing = dir.filePath(QStringLiteral("no/such/r.pdf"));
    for (const Command& command : commands()) {
        {
            const PipeRescue rescue(pipe.toStdString());
            expectRefused(command, pipe,
                          QStringLiteral("“%1”是一个命名管道，不是普通文件").arg(pipe));
            EXPECT_FALSE(rescue.wasWrittenInto()) << command.name << " printed into the pipe";
        }
        expectRefused(command, folder, QStringLiteral("“%1”是一个文件夹").arg(folder));
        expectRefused(
            command, missing,
            QStringLiteral("文件夹“%1”不存在").arg(dir.filePath(QStringLiteral("no/such"))));
    }
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(pipe).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe stays a pipe";
    EXPECT_TRUE(QDir(folder).isEmpty());
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System).size(),
        2)
        << "no file left beside them";
}

TEST_F(PrintFileTest, EveryPrintedDocumentExtractsEveryCharacterAsItself) {
    for (const Command& command : commands()) {
        SCOPED_TRACE(command.name);
        const QString file = dir.filePath(QString::fromUtf8(command.name) + ".pdf");
        printer.printIntoFile(file);
        command.run();
        const std::string text = pdfText(file.toStdString());
        EXPECT_NE(text.find(command.name == std::string("report") ? "结点X方向位移" : "受拉一侧"),
                  std::string::npos)
            << text;
        EXPECT_FALSE(hasRadical(text)) << text;
    }
}

// A frame wider than high is printed across a landscape page, a column down
// a portrait one; the legend is wrapped within the page.
TEST_F(PrintFileTest, APrintedPictureFitsItsPage) {
    const struct {
        const char* name;
        QString text;
        bool wide;
    } cases[] = {{"frame", kExamplePaneText, true}, {"column", columnText(), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        computeTyped(c.text);
        click(&graph(), arrayName("Optview", 2));
        const std::string file = dir.filePath(QString::fromUtf8(c.name) + ".pdf").toStdString();
        printer.printIntoFile(QString::fromStdString(file));
        click(&graph(), QStringLiteral("Comprint"));
        const std::vector<PdfPageSize> pages = pdfPageSizes(file);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].width > pages[0].height, c.wide);
        EXPECT_LE(pdfRightmostWord(file, 1, 1), pages[0].width);
        EXPECT_NE(withoutBlanks(pdfText(file)).find(withoutBlanks(signConventions().toStdString())),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace korvel::test
