// Leaving the program never loses work without a question: typed raw data
// text, guided rows and a report that were never saved bring up
// "您要存盘吗？" with Yes, No and Cancel, whether the user chooses "退出",
// closes the main window, or closes the start window after "新的计算".
// Yes saves what would be lost and keeps the program running; Cancel only
// keeps it running; No ends it.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <ostream>
#include <string>

#include "gui_helpers.h"
#include "guided_road.h"
#include "io/codec.h"
#include "rawdata/raw_reader.h"
#include "rawdata/raw_writer.h"

namespace korvel::test {
namespace {

enum class Work {
    Nothing,
    Typed,
    LoadedFile,
    GuidedTitleOnly,
    GuidedControlData,
    GuidedPartway,
    GuidedAll,
    Report
};
enum class Leave { Exit, CloseMain, CloseStartAfterNew };

struct KeepCase {
    const char* name;
    Work work;
    Leave leave;
    MsgAnswer answer;       // Ok: no question is expected
    const char* saveTitle;  // the save dialog that Yes opens
    friend void PrintTo(const KeepCase& c, std::ostream* os) { *os << c.name; }
};

// A raw data file read back and written in the normalized form.
std::string normalized(const QByteArray& file) {
    Frame f;
    giandata(f, decodeText(file.toStdString()));
    return rawDataText(f);
}

class KeepWorkTest : public GuidedTest, public ::testing::WithParamInterface<KeepCase> {
  protected:
    void classic() {
        ::korvel::test::choose(w, QStringLiteral("mnucomput"));
        ProgramTest::choose(0);
    }
    void makeWork(Work work) {
        switch (work) {
            case Work::Nothing:
                classic();
                break;
            case Work::Typed:
                classic();
                typeInto(w, QStringLiteral("Tsend1"), kExamplePaneText);
                break;
            case Work::LoadedFile: {
                classic();
                QFile file(dir.filePath(QStringLiteral("loaded.dat")));
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(gbkCrLf(kExamplePaneText));
                file.close();
                dialogs.answerFile(file.fileName());
                ::korvel::test::choose(w, QStringLiteral("mnudata"));
                break;
            }
            case Work::GuidedTitleOnly:
                walkTo(1);
                break;
            case Work::GuidedControlData:
                walkTo(2);  // the control data confirmed, the member panel open
                break;
            case Work::GuidedPartway:
                walkTo(3);  // the members entered, the node panel open
                break;
            case Work::GuidedAll:
                walkTo(8);
                break;
            case Work::Report:
                classic();
                typeInto(w, QStringLiteral("Tsend1"), kExamplePaneText);
                dialogs.answer(MsgAnswer::Yes);
                click(w, QStringLiteral("Comend"));
                ASSERT_TRUE(w->hasReport());
                break;
        }
    }
    void leave(Leave how) {
        if (how == Leave::Exit) {
            ::korvel::test::choose(w, QStringLiteral("mnuexit"));
        } else if (how == Leave::CloseMain) {
            w->close();
        } else {
            start->close();
        }
    }
    QWidget& stayingWindow(Leave how) {
        return how == Leave::CloseStartAfterNew ? static_cast<QWidget&>(*start) : *w;
    }
    void expectSaved(Work work, const QByteArray& file, const QString& reportShown) {
        if (work == Work::Typed || work == Work::LoadedFile) {
            EXPECT_EQ(file, gbkCrLf(kExamplePaneText));
        } else if (work == Work::Report) {
            EXPECT_EQ(file, gbkCrLf(reportShown));
        } else if (work == Work::GuidedAll) {
            EXPECT_EQ(normalized(file), normalized(gbkCrLf(firstTextsRawData(w->T1[2]->text()))));
        } else if (work == Work::GuidedControlData) {
            // Readable raw data: the control data as entered, the rows zeros.
            Frame f;
            ASSERT_NO_THROW(giandata(f, decodeText(file.toStdString())));
            EXPECT_GT(f.elementCount, 0);
            EXPECT_GT(f.nodeCount, 0);
        } else if (work == Work::GuidedPartway) {
            // Readable raw data: the members as entered, the rest zeros.
            Frame f;
            ASSERT_NO_THROW(giandata(f, decodeText(file.toStdString())));
            EXPECT_EQ(f.elementCount, 2);
            EXPECT_EQ(f.elemEndNode[2], 3);
            EXPECT_EQ(f.constraintCount, 3);
            EXPECT_EQ(f.supportCode[3].number, 0);
        }
    }

    QTemporaryDir dir;
};

TEST_P(KeepWorkTest, AsksBeforeLosingWork) {
    const KeepCase& c = GetParam();
    ASSERT_TRUE(dir.isValid());
    makeWork(c.work);
    const QString reportShown = w->Tsend1->toPlainText();
    if (c.leave == Leave::CloseStartAfterNew)
        ::korvel::test::choose(w, QStringLiteral("mnucomput"));
    const std::size_t before = dialogs.messages.size();
    const bool asks = c.answer != MsgAnswer::Ok;
    const QString path = dir.filePath(QStringLiteral("kept.dat"));
    if (asks) dialogs.answer(c.answer);
    if (c.answer == MsgAnswer::Yes) {
        dialogs.answerFile(path);
        dialogs.answer(MsgAnswer::Ok);  // "文件保存完毕于:"
    }
    leave(c.leave);

    ASSERT_EQ(dialogs.messages.size(),
              before + (asks ? 1u : 0u) + (c.answer == MsgAnswer::Yes ? 1u : 0u));
    if (asks) {
        const MessageCall& q = dialogs.messages[before];
        EXPECT_EQ(q.prompt, QStringLiteral("您要存盘吗？"));
        EXPECT_EQ(q.title, QStringLiteral("KORVEL"));
        EXPECT_EQ(q.icon, MsgIcon::Information);
        EXPECT_EQ(q.buttons, MsgButtons::YesNoCancel);
    }
    const bool stays = c.answer == MsgAnswer::Yes || c.answer == MsgAnswer::Cancel;
    EXPECT_EQ(programEnds, stays ? 0 : 1);
    if (!stays) return;
    EXPECT_TRUE(stayingWindow(c.leave).isVisible()) << "a window stays";
    if (c.answer == MsgAnswer::Yes) {
        ASSERT_FALSE(dialogs.files.empty());
        EXPECT_EQ(dialogs.files.back().request.title, QString::fromUtf8(c.saveTitle));
        expectSaved(c.work, readBytes(path), reportShown);
        leave(c.leave);  // saved now: no more question
        EXPECT_EQ(programEnds, 1);
        return;
    }
    // Cancel: nothing saved, nothing changed, and the next try asks again.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(w->Tsend1->toPlainText(), reportShown);
    dialogs.answer(MsgAnswer::No);
    leave(c.leave);
    EXPECT_EQ(programEnds, 1);
}

constexpr const char* kRaw = "保存原始数据";
constexpr const char* kReport = "保存计算结果";

INSTANTIATE_TEST_SUITE_P(
    Leaving, KeepWorkTest,
    ::testing::Values(
        KeepCase{"nothing_typed_exit", Work::Nothing, Leave::Exit, MsgAnswer::Ok, ""},
        KeepCase{"typed_exit_no", Work::Typed, Leave::Exit, MsgAnswer::No, ""},
        KeepCase{"typed_exit_cancel", Work::Typed, Leave::Exit, MsgAnswer::Cancel, ""},
        KeepCase{"typed_exit_yes", Work::Typed, Leave::Exit, MsgAnswer::Yes, kRaw},
        KeepCase{"typed_close_cancel", Work::Typed, Leave::CloseMain, MsgAnswer::Cancel, ""},
        KeepCase{"typed_close_yes", Work::Typed, Leave::CloseMain, MsgAnswer::Yes, kRaw},
        KeepCase{"loaded_file_yes_saves_raw_data", Work::LoadedFile, Leave::Exit, MsgAnswer::Yes,
                 kRaw},
        KeepCase{"guided_title_only_exit", Work::GuidedTitleOnly, Leave::Exit, MsgAnswer::Ok, ""},
        KeepCase{"guided_control_data_exit_yes", Work::GuidedControlData, Leave::Exit,
                 MsgAnswer::Yes, kRaw},
        KeepCase{"guided_partway_close_yes", Work::GuidedPartway, Leave::CloseMain, MsgAnswer::Yes,
                 kRaw},
        KeepCase{"guided_all_exit_yes", Work::GuidedAll, Leave::Exit, MsgAnswer::Yes, kRaw},
        KeepCase{"guided_all_exit_cancel", Work::GuidedAll, Leave::Exit, MsgAnswer::Cancel, ""},
        KeepCase{"report_exit_cancel", Work::Report, Leave::Exit, MsgAnswer::Cancel, ""},
        KeepCase{"nothing_after_new_close_start", Work::Nothing, Leave::CloseStartAfterNew,
                 MsgAnswer::Ok, ""},
        KeepCase{"report_after_new_close_start_no", Work::Report, Leave::CloseStartAfterNew,
                 MsgAnswer::No, ""},
        KeepCase{"report_after_new_close_start_cancel", Work::Report, Leave::CloseStartAfterNew,
                 MsgAnswer::Cancel, ""},
        KeepCase{"report_after_new_close_start_yes", Work::Report, Leave::CloseStartAfterNew,
                 MsgAnswer::Yes, kReport},
        KeepCase{"typed_after_new_close_start_yes", Work::Typed, Leave::CloseStartAfterNew,
                 MsgAnswer::Yes, kRaw}),
    [](const auto& info) { return std::string(info.param.name); });

// Saved once, then typed on: the text typed since the save is asked for.
TEST_F(GuidedTest, TextTypedAfterARawDataSaveIsAskedForAgain) {
    ::korvel::test::choose(w, QStringLiteral("mnucomput"));
    ProgramTest::choose(0);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    typeInto(w, QStringLiteral("Tsend1"), QStringLiteral("\"a\",\"b\",\"c\"\n"));
    dialogs.answer(MsgAnswer::Yes);
    dialogs.answerFile(dir.filePath(QStringLiteral("a.dat")));
    dialogs.answer(MsgAnswer::Ok);
    ::korvel::test::choose(w, QStringLiteral("mnuexit"));
    ASSERT_TRUE(w->document().rawDataSaved());
    typeInto(w, QStringLiteral("Tsend1"), QStringLiteral("200,2,3,6,1\n"));
    dialogs.answer(MsgAnswer::No);
    ::korvel::test::choose(w, QStringLiteral("mnuexit"));
    EXPECT_EQ(dialogs.messages.back().prompt, QStringLiteral("您要存盘吗？"));
    EXPECT_EQ(programEnds, 1);
}

// Saved once, then changed and computed in vain: the text given back after
// the failure still counts as typed since the save.
TEST_F(GuidedTest, TextGivenBackAfterAFailedComputationIsStillUnsaved) {
    ::korvel::test::choose(w, QStringLiteral("mnucomput"));
    ProgramTest::choose(0);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    typeInto(w, QStringLiteral("Tsend1"), kExamplePaneText);
    w->Tsend2->setPlainText(kExamplePaneText);
    dialogs.answerFile(dir.filePath(QStringLiteral("a.dat")));
    dialogs.answer(MsgAnswer::Ok);
    ::korvel::test::choose(w, QStringLiteral("mnusaved"));
    ASSERT_TRUE(w->document().rawDataSaved());
    w->Tsend1->document()->setModified(false);
    // Element 2 now ends at node 9, which the frame does not have.
    QString changed = kExamplePaneText;
    changed.replace(QStringLiteral("\n2,3,1,2\n"), QStringLiteral("\n2,9,1,2\n"));
    ASSERT_NE(changed, kExamplePaneText);
    w->Tsend1->setPlainText(QString());
    typeInto(w, QStringLiteral("Tsend1"), changed);
    dialogs.answer(MsgAnswer::Yes);
    dialogs.answer(MsgAnswer::Ok);
    click(w, QStringLiteral("Comend"));
    ASSERT_EQ(dialogs.messages.back().title, QStringLiteral("计算出错："));
    ASSERT_EQ(w->Tsend1->toPlainText(), changed);
    dialogs.answer(MsgAnswer::No);
    ::korvel::test::choose(w, QStringLiteral("mnuexit"));
    EXPECT_EQ(dialogs.messages.back().prompt, QStringLiteral("您要存盘吗？"));
    EXPECT_EQ(programEnds, 1);
}

// Choosing an input mode again after "新的计算" starts afresh, so unsaved
// work is asked for first: Cancel keeps it and the start window, No lets the
// new input begin.
TEST_F(GuidedTest, ChoosingAModeAgainAsksBeforeStartingAfresh) {
    ::korvel::test::choose(w, QStringLiteral("mnucomput"));
    ProgramTest::choose(0);
    typeInto(w, QStringLiteral("Tsend1"), kExamplePaneText);
    ::korvel::test::choose(w, QStringLiteral("mnucomput"));
    dialogs.answer(MsgAnswer::Cancel);
    start->Comfs[1]->click();
    EXPECT_EQ(dialogs.messages.back().prompt, QStringLiteral("您要存盘吗？"));
    EXPECT_EQ(dialogs.messages.back().buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(w->Tsend1->toPlainText(), kExamplePaneText) << "Cancel keeps the typed text";
    EXPECT_TRUE(start->isVisible());
    EXPECT_FALSE(w->isVisible());
    dialogs.answer(MsgAnswer::No);
    ProgramTest::choose(0);
    EXPECT_TRUE(w->Tsend1->toPlainText().isEmpty()) << "No starts afresh";
    EXPECT_TRUE(w->isVisible());
}

}  // namespace
}  // namespace korvel::test
