// The calculation sheet in the file menu: its two items enabled only while
// a completed computation's sheet is kept, saved as a PDF through the
// scripted file dialog, and printed through the scripted print dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QDateTime>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QThread>
#include <regex>
#include <string>

#include "common/pdf_tools.h"
#include "gui_fixture.h"
#include "gui_helpers.h"

namespace korvel::test {
namespace {

// Two nodes in one place: read, then failing in the computation.
const QString kFailingText =
    QStringLiteral("\"\",\"\",\"\"\n200,1,2,3,1\n1,2,1,1\n0,0\n0,0\n11,0\n12,0\n13,0\n0\n0\n");

class SheetCommandTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        choose(0);
    }
    QAction& item(const char* name) { return control<QAction>(&main(), QString::fromUtf8(name)); }
    // Both items must agree. itemsEnabled and itemsDisabled are not negations of each other, so a
    // state with one item on and one off fails both.
    bool itemsEnabled() {
        return item("mnusheet").isEnabled() && item("mnusheetprint").isEnabled();
    }
    bool itemsDisabled() {
        return !item("mnusheet").isEnabled() && !item("mnusheetprint").isEnabled();
    }
    // Types `text`, presses "输入完毕" and confirms; a failure's message is answered.
    void compute(const QString& text, bool fails = false) {
        control<QPlainTextEdit>(&main(), QStringLiteral("Tsend1")).clear();
        typeInto(&main(), QStringLiteral("Tsend1"), text);
        dialogs.answer(MsgAnswer::Yes);
        // A failing computation shows an error box, so its Ok answer is queued after the Yes for
        // the confirmation.
        if (fails) dialogs.answer(MsgAnswer::Ok);
        click(&main(), QStringLiteral("Comend"));
    }
    void menu(const char* name) { ::korvel::test::choose(&main(), QString::fromUtf8(name)); }
    std::string path(const char* name) {
        return dir.filePath(QString::fromUtf8(name)).toStdString();
    }

    QTemporaryDir dir;
};

// The items follow this sequence: off at the start, on after a success, off after a failure, on
// again after a success, and off after mnucomput starts anew.
TEST_F(SheetCommandTest, ItemsAreEnabledFromASuccessUntilAFailureOrANewStart) {
    EXPECT_TRUE(itemsDisabled()) << "before any computation";
    compute(kExamplePaneText);
    EXPECT_TRUE(itemsEnabled()) << "after a completed computation";
    compute(kFailingText, true);
    ASSERT_EQ(dialogs.messages.back().prompt, QStringLiteral("数据有误，请你检查！"));
    EXPECT_TRUE(itemsDisabled()) << "after a failed computation";
    compute(kExamplePaneText);
    EXPECT_TRUE(itemsEnabled());
    menu("mnucomput");
    EXPECT_TRUE(itemsDisabled()) << "after a new start";
}

// The time in the title block is the end of the computation, not of the save.
TEST_F(SheetCommandTest, SavingWritesThePdfUnderTheChosenName) {
    // One second is taken off because the stamp has only whole seconds; a truncated stamp could
    // otherwise fall just before the start time.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    compute(kExamplePaneText);
    const QDateTime computed = QDateTime::currentDateTime();
    // Sleeping 1100 ms puts the save at least one whole second after computed, so a stamp taken at
    // save time would fail the upper bound.
    QThread::msleep(1100);
    const std::string pdf = path("sheet.pdf");
    dialogs.answerFile(QString::fromStdString(pdf));
    dialogs.answer(MsgAnswer::Ok);
    menu("mnusheet");

    const FileRequest& asked = dialogs.files.back().request;
    EXPECT_TRUE(dialogs.files.back().save);
    EXPECT_EQ(asked.title, QStringLiteral("导出图文计算书"));
    EXPECT_EQ(asked.filter, QStringLiteral("PDF 文件 (*.pdf)|*.pdf"));
    // Overwrite confirmation is the only flag requested.
    EXPECT_EQ(asked.flags, kConfirmOverwrite);
    EXPECT_EQ(asked.fileName, QStringLiteral("VS-100.pdf"));
    EXPECT_EQ(dialogs.messages.back().prompt,
              QStringLiteral("文件保存完毕于:") + QString::fromStdString(pdf));

    // The title page, the input conditions and the report pages give at least five pages.
    EXPECT_GE(pdfPageSizes(pdf).size(), 5u);
    const std::string text = pdfText(pdf);
    EXPECT_NE(text.find("平面刚架静力计算书"), std::string::npos);
    EXPECT_NE(text.find("条件输入"), std::string::npos);
    std::smatch at;
    // The pattern captures the date and time that follow "计算时间", in the same yyyy-MM-dd HH:mm:ss
    // form that is parsed below.
    const std::regex stamp(R"(计算时间\s+(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d))");
    ASSERT_TRUE(std::regex_search(text, at, stamp));
    const QDateTime stamped =
        QDateTime::fromString(QString::fromStdString(at[1]), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    EXPECT_GE(stamped, before);
    EXPECT_LE(stamped, computed);
}

TEST_F(SheetCommandTest, ACancelledDialogWritesNothing) {
    compute(kExamplePaneText);
    const std::size_t messages = dialogs.messages.size();
    // An empty file answer stands for a cancelled dialog, so no message is queued for it.
    dialogs.answerFile(QString());
    menu("mnusheet");
    EXPECT_EQ(dialogs.messages.size(), messages);
    // The directory stays empty, with no sheet and no temporary file.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(SheetCommandTest, AFailedSaveIsReportedAndLeavesNoFile) {
    compute(kExamplePaneText);
    // The missing subdirectory makes the write fail.
    const std::string pdf = path("missing/sheet.pdf");
    dialogs.answerFile(QString::fromStdString(pdf));
    dialogs.answer(MsgAnswer::Ok);
    menu("mnusheet");
    const MessageCall& m = dialogs.messages.back();
    EXPECT_EQ(m.prompt, QStringLiteral("图文计算书未能保存，原有文件保持不变。"));
    EXPECT_EQ(m.icon, MsgIcon::Critical);
    EXPECT_TRUE(m.reason.contains(QStringLiteral("missing/sheet.pdf"))) << m.reason.toStdString();
    // The failed save leaves no partial or temporary file behind.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(SheetCommandTest, PrintingPaintsTheSamePagesAfterThePrintDialog) {
    compute(kExamplePaneText);
    menu("mnusheetprint");
    EXPECT_EQ(printer.printDialogs, 1);
    ASSERT_EQ(printer.printedDocuments.size(), 1u);
    const std::string pdf = path("printed.pdf");
    QFile file(QString::fromStdString(pdf));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The printed bytes are written out as a PDF, so the same page and text helpers can inspect
    // them.
    file.write(printer.printedDocuments.front());
    file.close();
    const std::vector<PdfPageSize> pages = pdfPageSizes(pdf);
    ASSERT_GE(pages.size(), 5u);
    // The first page must be portrait, taller than wide, and the last page landscape, wider than
    // tall.
    EXPECT_LT(pages.front().width, pages.front().height) << "the title page stands";
    EXPECT_GT(pages.back().width, pages.back().height) << "the report's pages lie";
    EXPECT_NE(pdfText(pdf).find("弯矩图 M：画在受拉"), std::string::npos);
}

TEST_F(SheetCommandTest, ACancelledPrintDialogPrintsNothingAndAFailedPrintIsReported) {
    compute(kExamplePaneText);
    // A rejected print dialog must print nothing. The failure path that follows needs the dialog
    // accepted again.
    printer.acceptPrintDialog = false;
    menu("mnusheetprint");
    EXPECT_TRUE(printer.printedDocuments.empty());
    printer.acceptPrintDialog = true;
    // failWith makes the print fail. Its text must come back as the reason of the "未能打印。" message.
    printer.failWith = QStringLiteral("打印机脱机");
    dialogs.answer(MsgAnswer::Ok);
    menu("mnusheetprint");
    EXPECT_EQ(dialogs.messages.back().prompt, QStringLiteral("未能打印。"));
    EXPECT_EQ(dialogs.messages.back().reason, QStringLiteral("打印机脱机"));
}

}  // namespace
}  // namespace korvel::test
