// The file menu as a user meets it: loading a raw data file, saving the raw
// data and the report, printing, and leaving the program, with the dialogs
// scripted and the files read back byte for byte.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <ostream>
#include <string>

#include "analysis/driver.h"
#include "gui_fixture.h"
#include "gui_helpers.h"
#include "io/codec.h"
#include "rawdata/raw_reader.h"
#include "report/report.h"
#include "shell/computation.h"
#include "shell/file_commands.h"
#include "ui/twips.h"

namespace korvel::test {
namespace {

// Filters in the "label|pattern" form the file commands pass to the dialogs.
const QString kDataFilter = QStringLiteral("数据文件 (*.dat)|*.dat");
const QString kReportFilter = QStringLiteral("结果文件 (*.out)|*.out");

// True only when the file opens and every byte is written.
bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Runs each test in the main window reached through choose(0), with a temporary folder to read
// from and save into.
class FileCommandTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        choose(0);
    }
    // The text of the pane with that object name in the main window.
    QString pane(const char* name) { return textOf(&main(), QString::fromUtf8(name)); }
    QString caption(const char* name) {
        return control<QLabel>(&main(), QString::fromUtf8(name)).text();
    }
    // Triggers the menu item with that object name, as a user's choice would.
    void menu(const char* name) { ::korvel::test::choose(&main(), QString::fromUtf8(name)); }
    // Loads `path` through "置入数据文件(&I)".
    void load(const QString& path) {
        // The name is queued before the menu runs, so the open dialog that mnudata shows receives
        // it.
        dialogs.answerFile(path);
        menu("mnudata");
    }
    // Types the example, presses "输入完毕" and answers Yes.
    void compute() {
        typeInto(&main(), QStringLiteral("Tsend1"), kExamplePaneText);
        dialogs.answer(MsgAnswer::Yes);
        click(&main(), QStringLiteral("Comend"));
        // After computing, the left pane holds the report in place of the typed input.
        ASSERT_EQ(pane("Tsend1"), coreReport(kExamplePaneText));
    }
    // Saves through `item` under `path`, answering the completion message.
    void save(const char* item, const QString& path) {
        dialogs.answerFile(path);
        // Ok is queued for the completion message that a successful save shows.
        dialogs.answer(MsgAnswer::Ok);
        menu(item);
    }
    // The state a failing or cancelled command must leave alone; the defaulted == compares every
    // field, pane texts, captions and both saved flags.
    struct Snapshot {
        QString tsend, tsend1, tsend2, l1, l11;
        bool rawSaved;
        bool reportSaved;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() {
        return {pane("Tsend"),
                pane("Tsend1"),
                pane("Tsend2"),
                caption("L1"),
                caption("L11"),
                main().document().rawDataSaved(),
                main().document().reportSaved()};
    }
    // The completion message after a save: the prompt is "文件保存完毕于:" followed directly by the path,
    // with no space in between.
    void expectFileMessage(const MessageCall& m, const QString& path) {
        EXPECT_EQ(m.prompt, QStringLiteral("文件保存完毕于:") + path);
        EXPECT_EQ(m.title, QStringLiteral("KORVEL："));
        EXPECT_EQ(m.icon, MsgIcon::Information);
        EXPECT_EQ(m.buttons, MsgButtons::Ok);
    }

    QTemporaryDir dir;
};

// ---- Cancel in each dialog ------------------------------------------------

struct DialogCase {
    const char* name;
    const char* item;
    const char* title;
    bool save;
};

// Makes gtest print only the case name when a parameter is shown in a failure.
void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }

class CancelTest : public FileCommandTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(CancelTest, ShowsTheDialogWithItsSettingsAndChangesNothing) {
    const DialogCase& c = GetParam();
    compute();
    main().sfile->request.fileName = QStringLiteral("/earlier/frame.dat");
    const Snapshot before = snapshot();
    const std::size_t messagesBefore = dialogs.messages.size();
    // An empty name is the fake's answer for Cancel.
    dialogs.answerFile(QString());
    menu(c.item);

    ASSERT_EQ(dialogs.files.size(), 1u);
    const FileCall& call = dialogs.files[0];
    EXPECT_EQ(call.save, c.save);
    EXPECT_EQ(call.request.title, QString::fromUtf8(c.title));
    // Only the report save uses the .out filter; opening and saving raw data use the .dat filter.
    EXPECT_EQ(call.request.filter,
              QString::fromUtf8(c.item) == QStringLiteral("mnusave") ? kReportFilter : kDataFilter);
    // Both saves ask before overwriting; the open dialog gets no flags.
    EXPECT_EQ(call.request.flags, c.save ? kConfirmOverwrite : 0);
    // The save dialogs start with an empty name; the open dialog presets
    // the name of its last use.
    EXPECT_EQ(call.request.fileName, c.save ? QString() : QStringLiteral("/earlier/frame.dat"));
    EXPECT_EQ(dialogs.messages.size(), messagesBefore) << "a cancel shows no message";
    // A cancel leaves every pane, caption and saved flag as it was.
    EXPECT_EQ(snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(
    FileMenu, CancelTest,
    ::testing::Values(DialogCase{"open", "mnudata", "置入原始数据", false},
                      DialogCase{"save_raw_data", "mnusaved", "保存原始数据", true},
                      DialogCase{"save_report", "mnusave", "保存计算结果", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Before any computation there is no report: saving one says so, whether
// the left pane is empty or holds typed input, and opens no dialog.
TEST_F(FileCommandTest, SavingAReportBeforeAnyComputationSaysThereIsNone) {
    // Once with nothing typed and once with "1,2": either way there is no report yet.
    for (const QString& typed : {QString(), QStringLiteral("1,2")}) {
        typeInto(&main(), QStringLiteral("Tsend1"), typed);
        const std::size_t before = dialogs.messages.size();
        dialogs.answer(MsgAnswer::Ok);
        menu("mnusave");
        ASSERT_EQ(dialogs.messages.size(), before + 1);
        const MessageCall& m = dialogs.messages.back();
        EXPECT_EQ(m.prompt, QStringLiteral("还没有计算结果：请先完成计算，再保存计算结果。"));
        EXPECT_EQ(m.title, QStringLiteral("KORVEL："));
        EXPECT_EQ(m.icon, MsgIcon::Information);
        EXPECT_EQ(m.buttons, MsgButtons::Ok);
    }
    // The left pane is emptied, so saving raw data has nothing to save either.
    control<QPlainTextEdit>(&main(), QStringLiteral("Tsend1")).clear();
    dialogs.answer(MsgAnswer::Ok);
    menu("mnusaved");  // nothing typed: no raw data to save either
    EXPECT_TRUE(dialogs.files.empty());
    // Three messages: two from the loop and one from mnusaved, which opened no dialog.
    EXPECT_EQ(dialogs.messages.size(), 3u);
    EXPECT_FALSE(main().document().rawDataSaved());
    EXPECT_FALSE(main().document().reportSaved());
}

// ---- Loading --------------------------------------------------------------

struct EncodingCase {
    const char* name;
    // Turns the example text into the bytes of one encoding and line-end form.
    QByteArray (*bytes)(const QString&);
};

void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.name; }

class LoadTest : public FileCommandTest, public ::testing::WithParamInterface<EncodingCase> {};

TEST_P(LoadTest, FileShowsInBothPanesAndIsComputedByInputDone) {
    const QString path = dir.filePath(QStringLiteral("模型.dat"));
    // The file name is Chinese as well, so the name and the contents are both read correctly.
    ASSERT_TRUE(writeBytes(path, GetParam().bytes(kExamplePaneText)));
    load(path);

    EXPECT_EQ(pane("Tsend1"), kExamplePaneText);
    EXPECT_EQ(pane("Tsend2"), kExamplePaneText);
    // Tsend is filled with the loaded text as well as the two visible panes.
    EXPECT_EQ(pane("Tsend"), kExamplePaneText);
    EXPECT_EQ(caption("L1"), QStringLiteral("数据修改区"));
    EXPECT_EQ(caption("L11"), QStringLiteral("原文件区"));
    EXPECT_TRUE(shownIn(control(&main(), QStringLiteral("Tsend2"))));
    EXPECT_TRUE(shownIn(control(&main(), QStringLiteral("L11"))));
    // 4455 twips is the left pane's width in two-pane mode, and the toggle then offers "双屏".
    EXPECT_EQ(Twips::width(&control(&main(), QStringLiteral("Tsend1"))), 4455);
    EXPECT_EQ(control(&main(), QStringLiteral("Comsee")).toolTip(), QStringLiteral("双屏"));
    EXPECT_EQ(main().document().frame().nodeCount, 0) << "loading reads nothing into the model";
    EXPECT_TRUE(dialogs.messages.empty());

    dialogs.answer(MsgAnswer::Yes);
    click(&main(), QStringLiteral("Comend"));
    EXPECT_EQ(pane("Tsend1"), coreReport(kExamplePaneText));
    // The example frame has 3 nodes once it is computed.
    EXPECT_EQ(main().document().frame().nodeCount, 3);
}

INSTANTIATE_TEST_SUITE_P(
    FileMenu, LoadTest,
    ::testing::Values(EncodingCase{"gbk_crlf", gbkCrLf},
                      EncodingCase{"utf8_lf", [](const QString& t) { return t.toUtf8(); }},
                      EncodingCase{"utf8_bom_crlf",
                                   [](const QString& t) {
                                       // The UTF-8 byte order mark, as the case name says, put in
                                       // front of the text with CR LF line ends.
                                       return QByteArray("\xEF\xBB\xBF") +
                                              QByteArray::fromStdString(toCrLf(t.toStdString()));
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileCommandTest, FileThatCannotBeReadChangesNothingAndSaysWhy) {
    typeInto(&main(), QStringLiteral("Tsend1"), QStringLiteral("1,2"));
    // Files whose reading would wait for ever or never end are refused too.
    const QString fifo = dir.filePath(QStringLiteral("pipe.dat"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString procLink = dir.filePath(QStringLiteral("status.dat"));
    // The link's own path lies in the temporary folder, so refusing it cannot rest on the text of
    // the path alone.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/status"), procLink));
    for (const QString& path :
         {dir.filePath(QStringLiteral("missing.dat")), dir.path() /* a folder */, fifo,
          QStringLiteral("/dev/zero"), QStringLiteral("/proc/self/status"), procLink}) {
        const Snapshot before = snapshot();
        // Ok is queued for each path's error message.
        dialogs.answer(MsgAnswer::Ok);
        load(path);
        ASSERT_FALSE(dialogs.messages.empty());
        const MessageCall& m = dialogs.messages.back();
        EXPECT_EQ(m.icon, MsgIcon::Critical);
        EXPECT_TRUE(m.prompt.startsWith(QStringLiteral("数据文件未能置入")))
            << m.prompt.toStdString();
        // The reason names the path that failed, whichever kind of file it was.
        EXPECT_TRUE(m.reason.contains(path)) << m.reason.toStdString();
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(FileCommandTest, NamedPipeIsRefusedWithItsKind) {
    typeInto(&main(), QStringLiteral("Tsend1"), QStringLiteral("1,2"));
    const QString fifo = dir.filePath(QStringLiteral("x.dat"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const Snapshot before = snapshot();
    dialogs.answer(MsgAnswer::Ok);
    // loadDataFile is called directly, with no dialog, and reports the refusal through its return
    // value.
    EXPECT_FALSE(main().files().loadDataFile(fifo));
    ASSERT_FALSE(dialogs.messages.empty());
    const MessageCall& m = dialogs.messages.back();
    EXPECT_EQ(m.prompt, QStringLiteral("数据文件未能置入，各区内容未改变。"));
    EXPECT_EQ(m.icon, MsgIcon::Critical);
    // The reason names the file's kind, a named pipe, not only that it could not be read.
    EXPECT_EQ(m.reason,
              QStringLiteral("“%1”不是普通文件（命名管道），不能作为数据文件置入").arg(fifo));
    EXPECT_EQ(snapshot(), before);
}

// ---- Saving and printing --------------------------------------------------

TEST_F(FileCommandTest, SavedFilesAreGbkWithCrLfAndPrintFollowsTheLastSave) {
    // The example file that ships with the program, whose bytes are the reference for the saved
    // raw data.
    const QString example = QStringLiteral(KORVEL_EXAMPLES_DIR "/frame1.dat");
    const QByteArray exampleBytes = readBytes(example);
    ASSERT_FALSE(exampleBytes.isEmpty());
    load(example);
    dialogs.answer(MsgAnswer::Yes);
    click(&main(), QStringLiteral("Comend"));
    const QString report = pane("Tsend1");
    ASSERT_TRUE(report.contains(QStringLiteral("结果输出")));

    menu("mnuprint");
    const QString rawPath = dir.filePath(QStringLiteral("结果/frame1.dat"));
    // The raw data is saved into a subfolder, so the top of dir later holds only the report file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("结果")));
    save("mnusaved", rawPath);
    // Saving raw data writes back exactly the bytes of the example file that was loaded.
    EXPECT_EQ(readBytes(rawPath), exampleBytes) << "the written form of the example";
    expectFileMessage(dialogs.messages.back(), rawPath);
    EXPECT_TRUE(main().document().rawDataSaved());
    EXPECT_FALSE(main().document().reportSaved());
    menu("mnuprint");

    // The chosen name has no extension, and none is added when the report is saved.
    const QString reportPath = dir.filePath(QStringLiteral("frame1"));  // no extension added
    save("mnusave", reportPath);
    const QByteArray reportBytes = readBytes(reportPath);
    EXPECT_EQ(reportBytes, gbkCrLf(report));
    EXPECT_EQ(reportBytes.count("\r\n"), reportBytes.count('\n'));
    EXPECT_EQ(reportBytes.count("\r\n"), reportBytes.count('\r'));
    expectFileMessage(dialogs.messages.back(), reportPath);
    EXPECT_TRUE(main().document().reportSaved());
    menu("mnuprint");

    // Three prints, three print dialogs: the dialog comes up once before each print.
    EXPECT_EQ(printer.printDialogs, 3) << "the print dialog before each print";
    ASSERT_EQ(printer.printed.size(), 3u) << "one job per print";
    // The printed text is the pane's text with one newline added at the end.
    EXPECT_EQ(printer.printed[0], report + QLatin1Char('\n'));
    EXPECT_EQ(printer.printed[1], pane("Tsend2") + QLatin1Char('\n')) << "the raw data just saved";
    EXPECT_EQ(printer.printed[2], report + QLatin1Char('\n'));
    // The only file at the top of dir is frame1, the report; the raw data is in its subfolder, so
    // no temporary file was left.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "no temporary file is left";
}

TEST_F(FileCommandTest, SaveThatFailsKeepsTheOldFilePanesAndFlags) {
    compute();
    const QString folder = dir.filePath(QStringLiteral("old.out"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("old.out")));
    ASSERT_TRUE(writeBytes(folder + QStringLiteral("/kept"), "old"));
    // Two names that cannot be saved to, times two menu items: four failed saves in all.
    for (const QString& path : {dir.filePath(QStringLiteral("no/such/folder/r.out")), folder}) {
        for (const char* item : {"mnusave", "mnusaved"}) {
            const Snapshot before = snapshot();
            dialogs.answerFile(path);
            dialogs.answer(MsgAnswer::Ok);
            menu(item);
            const MessageCall& m = dialogs.messages.back();
            EXPECT_EQ(m.icon, MsgIcon::Critical);
            EXPECT_TRUE(m.prompt.startsWith(QStringLiteral("文件未能保存")))
                << m.prompt.toStdString();
            EXPECT_TRUE(m.reason.contains(path)) << m.reason.toStdString();
            EXPECT_EQ(snapshot(), before) << item;
        }
    }
    EXPECT_EQ(readBytes(folder + QStringLiteral("/kept")), QByteArray("old"));
    // The top of dir holds only folders, so a save that failed left no temporary file there.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 0) << "no temporary file is left";
}

TEST_F(FileCommandTest, PrintThatFailsSaysWhyAndEmptyTsendPrintsNothing) {
    // With Tsend empty, printing opens no dialog and shows no message.
    main().Tsend->setPlainText(QString());
    menu("mnuprint");
    EXPECT_EQ(printer.printDialogs, 0);
    EXPECT_TRUE(printer.printed.empty());
    EXPECT_TRUE(dialogs.messages.empty());

    compute();
    // The print dialog cancelled: nothing printed, nothing said.
    printer.acceptPrintDialog = false;
    menu("mnuprint");
    EXPECT_EQ(printer.printDialogs, 1);
    EXPECT_TRUE(printer.printed.empty());
    // The one message is the question answered during compute.
    EXPECT_EQ(dialogs.messages.size(), 1u) << "only the computation's question";
    printer.acceptPrintDialog = true;
    // The printer is scripted to fail with the no-printer message, which has to reach the user as
    // the reason.
    printer.failWith = kNoPrinterMessage;
    const Snapshot before = snapshot();
    dialogs.answer(MsgAnswer::Ok);
    menu("mnuprint");
    const MessageCall& m = dialogs.messages.back();
    EXPECT_EQ(m.icon, MsgIcon::Critical);
    EXPECT_TRUE(m.reason.contains(kNoPrinterMessage));
    EXPECT_EQ(snapshot(), before);
}

// ---- Leaving the program --------------------------------------------------

enum class Before { Nothing, Computed, RawDataSaved, ReportSaved };

// One way of leaving: what was done before, how the program is left, whether the save question
// comes up, and the answer to it.
struct ExitCase {
    const char* name;
    Before before;
    bool byClosing;    // closing the main window instead of "退出(&E)"
    bool asks;         // "您要存盘吗？" comes up
    MsgAnswer answer;  // the answer to it
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

class ExitTest : public FileCommandTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitTest, AsksExactlyWhenWorkWouldBeLost) {
    const ExitCase& c = GetParam();
    // Every case except Nothing computes a report first.
    if (c.before != Before::Nothing) compute();
    if (c.before == Before::RawDataSaved) save("mnusaved", dir.filePath(QStringLiteral("a.dat")));
    if (c.before == Before::ReportSaved) save("mnusave", dir.filePath(QStringLiteral("a.out")));
    const std::size_t messagesBefore = dialogs.messages.size();
    // An answer is queued only when the question is expected.
    if (c.asks) dialogs.answer(c.answer);
    const bool savesFirst = c.asks && c.answer == MsgAnswer::Yes;
    const QString reportPath = dir.filePath(QStringLiteral("exit.out"));
    // Yes leads to the report's save dialog: the name and the Ok for the completion message are
    // queued in the order they are asked for.
    if (savesFirst) {
        dialogs.answerFile(reportPath);
        dialogs.answer(MsgAnswer::Ok);
    }
    if (c.byClosing) {
        main().close();
    } else {
        menu("mnuexit");
    }

    // Expected count: computed_answer_yes adds 2, the question and the completion message;
    // computed_answer_no adds 1; a case with nothing to lose adds 0.
    ASSERT_EQ(dialogs.messages.size(),
              messagesBefore + (c.asks ? 1u : 0u) + (savesFirst ? 1u : 0u));
    if (c.asks) {
        const MessageCall& q = dialogs.messages[messagesBefore];
        EXPECT_EQ(q.prompt, QStringLiteral("您要存盘吗？"));
        EXPECT_EQ(q.title, QStringLiteral("KORVEL"));
        EXPECT_EQ(q.icon, MsgIcon::Information);
        EXPECT_EQ(q.buttons, MsgButtons::YesNoCancel);
    }
    // Saving on the way out does not end the program; any other way out ends it once.
    EXPECT_EQ(programEnds, savesFirst ? 0 : 1);
    if (!savesFirst) return;
    EXPECT_EQ(dialogs.files.back().request.title, QStringLiteral("保存计算结果"));
    EXPECT_EQ(readBytes(reportPath), gbkCrLf(pane("Tsend1")));
    EXPECT_EQ(main().isVisible(), true) << "the main window stays";
    // The report is saved now: leaving asks no more.
    menu("mnuexit");
    EXPECT_EQ(programEnds, 1);
}

INSTANTIATE_TEST_SUITE_P(
    FileMenu, ExitTest,
    ::testing::Values(
        ExitCase{"nothing_to_lose", Before::Nothing, false, false, MsgAnswer::No},
        ExitCase{"computed_answer_no", Before::Computed, false, true, MsgAnswer::No},
        ExitCase{"computed_answer_yes", Before::Computed, false, true, MsgAnswer::Yes},
        ExitCase{"only_raw_data_saved", Before::RawDataSaved, false, false, MsgAnswer::No},
        ExitCase{"report_saved", Before::ReportSaved, false, false, MsgAnswer::No},
        ExitCase{"close_nothing_to_lose", Before::Nothing, true, false, MsgAnswer::No},
        ExitCase{"close_computed_answer_no", Before::Computed, true, true, MsgAnswer::No},
        ExitCase{"close_computed_answer_yes", Before::Computed, true, true, MsgAnswer::Yes}),
    [](const auto& info) { return std::string(info.param.name); });

// Yes is answered but the save dialog is cancelled: the close is refused and the report stays
// unsaved.
TEST_F(FileCommandTest, YesWithTheSaveCancelledKeepsAskingLater) {
    compute();
    dialogs.answer(MsgAnswer::Yes);
    dialogs.answerFile(QString());
    main().close();
    EXPECT_EQ(programEnds, 0);
    EXPECT_TRUE(main().isVisible()) << "the close is refused so a window stays";
    // Because nothing was saved, the next exit asks again; No ends the program.
    dialogs.answer(MsgAnswer::No);
    menu("mnuexit");
    EXPECT_EQ(programEnds, 1);
}

}  // namespace
}  // namespace korvel::test
