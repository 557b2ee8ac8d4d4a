// "保存原始数据" saves the raw data text of the frame, whatever the right
// pane shows: the written form of the computation whose report is shown,
// else the text typed in the left pane, else the guided input; never the
// format guide or a report. With nothing to save it says so.
#include <gtest/gtest.h>

#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextEdit>
#include <string>

#include "gui_fixture.h"
#include "gui_helpers.h"
#include "io/codec.h"
#include "rawdata/raw_reader.h"
#include "rawdata/raw_writer.h"
#include "shell/classic_entry.h"

namespace korvel::test {
namespace {

// The written form of `text`, as a computation of it leaves it in Tsend2.
QString writtenForm(const QString& text) {
    Frame f;
    giandata(f, text.toStdString());
    return QString::fromStdString(toLf(rawDataText(f)));
}

class SaveRawDataTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        choose(0);
    }
    QString pane(const char* name) { return textOf(&main(), QString::fromUtf8(name)); }
    void menu(const char* name) { ::korvel::test::choose(&main(), QString::fromUtf8(name)); }
    // Types `text`, presses "输入完毕" and answers Yes (and OK to an error).
    void computeTyped(const QString& text, bool fails) {
        control<QPlainTextEdit>(&main(), QStringLiteral("Tsend1")).clear();
        typeInto(&main(), QStringLiteral("Tsend1"), text);
        dialogs.answer(MsgAnswer::Yes);
        if (fails) dialogs.answer(MsgAnswer::Ok);
        click(&main(), QStringLiteral("Comend"));
    }
    // Saves under `path` through "保存原始数据" and returns the bytes saved.
    QByteArray saveAs(const QString& path, const QString& savedAs = {}) {
        dialogs.answerFile(path);
        dialogs.answer(MsgAnswer::Ok);
        menu("mnusaved");
        const QString saved = savedAs.isEmpty() ? path : savedAs;
        EXPECT_EQ(dialogs.messages.back().prompt, QStringLiteral("文件保存完毕于:") + saved);
        return readBytes(saved);
    }

    QTemporaryDir dir;
};

// The right pane holds the format guide after the pane toggle with the
// caption "输入格式"; the saved file is still the frame's written form.
TEST_F(SaveRawDataTest, SavesTheComputedTextAfterAFailureAndAfterThePaneToggle) {
    QString bad = kExamplePaneText;
    bad.replace(QStringLiteral("200,2,3,6,1"), QStringLiteral("abc,2,3,6,1"));
    computeTyped(bad, true);
    computeTyped(kExamplePaneText, false);
    ASSERT_EQ(pane("Tsend1"), coreReport(kExamplePaneText));
    const QByteArray expected = gbkCrLf(writtenForm(kExamplePaneText));

    EXPECT_EQ(saveAs(dir.filePath(QStringLiteral("a.dat"))), expected);
    for (int toggle = 0; toggle < 2; ++toggle) {
        click(&main(), QStringLiteral("Comsee"));
        const QString name = QStringLiteral("b%1.dat").arg(toggle);
        EXPECT_EQ(saveAs(dir.filePath(name)), expected) << "after toggle " << toggle + 1;
    }
    EXPECT_NE(pane("Tsend2"), writtenForm(kExamplePaneText)) << "the right pane shows the guide";
    EXPECT_TRUE(main().document().rawDataSaved());
}

// Before the first "输入完毕" the typed text is the raw data; a name typed
// without an extension gets ".dat".
TEST_F(SaveRawDataTest, SavesTheTypedTextBeforeAnyComputationUnderADatName) {
    typeInto(&main(), QStringLiteral("Tsend1"), kExamplePaneText);
    EXPECT_EQ(
        saveAs(dir.filePath(QStringLiteral("frame")), dir.filePath(QStringLiteral("frame.dat"))),
        gbkCrLf(kExamplePaneText));
    ASSERT_EQ(dialogs.files.size(), 1u);
    EXPECT_EQ(dialogs.files[0].request.defaultSuffix, QStringLiteral("dat"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("frame"))));
    EXPECT_FALSE(
        control<QPlainTextEdit>(&main(), QStringLiteral("Tsend1")).document()->isModified())
        << "the typed text counts as saved";
}

// A text typed over the report and read in vain is the raw data now.
TEST_F(SaveRawDataTest, SavesATextTypedOverTheReportOnceItWasRead) {
    computeTyped(kExamplePaneText, false);
    const QString typed = QStringLiteral("\"x\",\"y\",\"\"\n200,abc");
    control<QPlainTextEdit>(&main(), QStringLiteral("Tsend1")).clear();
    typeInto(&main(), QStringLiteral("Tsend1"), typed);
    dialogs.answer(MsgAnswer::Ok);  // "数据格式有误，请你检查！"
    click(&main(), QStringLiteral("Comend"));
    ASSERT_EQ(dialogs.messages.back().prompt, QStringLiteral("数据格式有误，请你检查！"));
    EXPECT_EQ(saveAs(dir.filePath(QStringLiteral("typed.dat"))), gbkCrLf(typed));
}

TEST_F(SaveRawDataTest, NothingToSaveSaysSoAndOpensNoDialog) {
    dialogs.answer(MsgAnswer::Ok);
    menu("mnusaved");
    EXPECT_TRUE(dialogs.files.empty());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const MessageCall& m = dialogs.messages[0];
    EXPECT_EQ(m.prompt, QStringLiteral("还没有原始数据：请先输入数据，再保存原始数据。"));
    EXPECT_EQ(m.title, QStringLiteral("KORVEL："));
    EXPECT_EQ(m.icon, MsgIcon::Information);
    EXPECT_FALSE(main().document().rawDataSaved());
}

}  // namespace
}  // namespace korvel::test
