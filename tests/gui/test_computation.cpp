// The command "开始计算" on the classic road: the report in both panes, the
// normalized raw data text, the results view, and the error path.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

#include "analysis/driver.h"
#include "gui_fixture.h"
#include "gui_helpers.h"
#include "rawdata/raw_reader.h"
#include "report/report.h"
#include "shell/classic_entry.h"
#include "shell/computation.h"
#include "ui/twips.h"

namespace korvel::test {
namespace {

class ComputationTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        choose(0);
    }
    // Types `text`, presses "输入完毕" and answers the question with `answer`.
    void computeTyped(const QString& text) {
        typeInto(&main(), QStringLiteral("Tsend1"), text);
        dialogs.answer(MsgAnswer::Yes);
        click(&main(), QStringLiteral("Comend"));
    }
    QString pane(const char* name) { return textOf(&main(), QString::fromUtf8(name)); }
    bool comendEnabled() { return control(&main(), QStringLiteral("Comend")).isEnabled(); }
    void expectOnePane() {
        EXPECT_EQ(Twips::width(&control(&main(), QStringLiteral("Tsend1"))), 8795);
        EXPECT_FALSE(control(&main(), QStringLiteral("Tsend2")).isVisible());
        EXPECT_FALSE(control(&main(), QStringLiteral("L11")).isVisible());
        EXPECT_EQ(control(&main(), QStringLiteral("Comsee")).toolTip(), QStringLiteral("单屏"));
    }
    void expectQuestion(const MessageCall& m) {
        EXPECT_EQ(m.prompt, QStringLiteral("核对完毕，开始计算？"));
        EXPECT_EQ(m.title, QStringLiteral("开始计算"));
        EXPECT_EQ(m.icon, MsgIcon::Information);
        EXPECT_EQ(m.buttons, MsgButtons::YesNo);
    }
};

TEST_F(ComputationTest, ClassicRoadEndsWithTheReportInBothPanes) {
    // Where the user put the window and how large the user made it.
    main().move(30, 40);
    main().resize(main().width() + 60, main().height() - 25);
    QCoreApplication::processEvents();
    const QRect placed = main().frameGeometry();
    computeTyped(kExamplePaneText);
    ASSERT_EQ(dialogs.messages.size(), 1u) << "only the question, no error";
    expectQuestion(dialogs.messages[0]);

    const QString report = pane("Tsend1");
    EXPECT_EQ(report, coreReport(kExamplePaneText));
    EXPECT_EQ(pane("Tsend"), report);
    EXPECT_FALSE(report.contains(QLatin1Char('\r')));
    EXPECT_TRUE(report.contains(QStringLiteral("平面刚结构1")));
    EXPECT_TRUE(report.contains(QStringLiteral("结果输出")));
    // The typed text was already in the written form.
    EXPECT_EQ(pane("Tsend2"), kExamplePaneText);
    EXPECT_EQ(control<QLabel>(&main(), QStringLiteral("L1")).text(), QStringLiteral("结果输出"));
    EXPECT_FALSE(comendEnabled());
    EXPECT_FALSE(control(&main(), QStringLiteral("Frmplan")).isVisible());
    EXPECT_TRUE(control(&main(), QStringLiteral("Picout")).isVisible());
    expectOnePane();
    EXPECT_EQ(main().frameGeometry(), placed) << "the window stays as the user left it";
    EXPECT_EQ(Twips::top(&control(&main(), QStringLiteral("Picleck"))), 240) << "the base layout";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "busy pointer restored";
    EXPECT_EQ(main().document().source(), FrameDocument::Source::RawText);
}

TEST_F(ComputationTest, TextIsNormalizedInTsend2) {
    // The same fields, every record on one line and a blank after a comma.
    QString typed = kExamplePaneText;
    typed.replace(QLatin1Char('\n'), QLatin1Char(','));
    typed.replace(QStringLiteral("200,"), QStringLiteral(" 200,"));
    typed.chop(1);
    computeTyped(typed);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(pane("Tsend2"), kExamplePaneText);
    EXPECT_EQ(pane("Tsend1"), coreReport(kExamplePaneText));
}

TEST_F(ComputationTest, NodeHeldByNothingEmptiesTheReportAndGivesTheTextBack) {
    // A fourth node that no member touches and no support holds.
    QString text = kExamplePaneText;
    text.replace(QStringLiteral("200,2,3,6,1"), QStringLiteral("200,2,4,6,1"));
    text.replace(QStringLiteral("6,4\n"), QStringLiteral("6,4\n10,0\n"));
    bool cursorRestoredAtTheMessage = false;
    dialogs.onMessage = [&](const MessageCall&) {
        cursorRestoredAtTheMessage = QGuiApplication::overrideCursor() == nullptr;
    };
    typeInto(&main(), QStringLiteral("Tsend1"), text);
    dialogs.answer(MsgAnswer::Yes);
    dialogs.answer(MsgAnswer::Ok);
    click(&main(), QStringLiteral("Comend"));
    ASSERT_EQ(dialogs.messages.size(), 2u);
    expectQuestion(dialogs.messages[0]);
    const MessageCall& error = dialogs.messages[1];
    EXPECT_EQ(error.prompt, QStringLiteral("数据有误，请你检查！"));
    EXPECT_EQ(error.title, QStringLiteral("计算出错："));
    EXPECT_EQ(error.icon, MsgIcon::Critical);
    EXPECT_EQ(error.buttons, MsgButtons::Ok);
    EXPECT_FALSE(error.reason.isEmpty()) << "the reason is shown under the prompt";
    EXPECT_TRUE(cursorRestoredAtTheMessage);
    EXPECT_EQ(pane("Tsend1"), text) << "the typed text is back for correction";
    EXPECT_TRUE(pane("Tsend").isEmpty());
    // The steps after the analysis did not run.
    EXPECT_EQ(pane("Tsend2"), text) << "the copy of the typed text";
    EXPECT_EQ(control<QLabel>(&main(), QStringLiteral("L1")).text(), QStringLiteral("数据输入"));
    EXPECT_EQ(main().centralWidget()->height(), Twips::toPx(7335)) << "no base layout";
    EXPECT_TRUE(comendEnabled()) << "one click computes the corrected text";
    expectOnePane();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ComputationTest, ReportReachesEachPaneInOneUpdate) {
    // 300 load cases: the echo and 300 pairs of result blocks.
    QString text = kExamplePaneText;
    text.replace(QStringLiteral("200,2,3,6,1"), QStringLiteral("200,2,3,6,300"));
    int tsend1Updates = 0;
    int tsendUpdates = 0;
    typeInto(&main(), QStringLiteral("Tsend1"), text);
    QObject::connect(main().Tsend1, &QPlainTextEdit::textChanged, [&] { ++tsend1Updates; });
    QObject::connect(main().Tsend, &QTextEdit::textChanged, [&] { ++tsendUpdates; });
    dialogs.answer(MsgAnswer::Yes);
    click(&main(), QStringLiteral("Comend"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // One emptying before the computation and one for the whole report.
    EXPECT_EQ(tsend1Updates, 2);
    const QString report = pane("Tsend1");
    EXPECT_GT(report.count(QLatin1Char('\n')), 300 * 7);
    EXPECT_EQ(report, coreReport(text));
}

// The report is laid out once: it goes into Tsend1 when the pane already
// has its final width and line-number margin (a change of either after
// would lay the whole report out again).
TEST_F(ComputationTest, ReportGoesIntoTsend1AtItsFinalWidthAndMargin) {
    QString text = kExamplePaneText;
    text.replace(QStringLiteral("200,2,3,6,1"), QStringLiteral("200,2,3,6,300"));
    typeInto(&main(), QStringLiteral("Tsend1"), text);
    auto* tsend1 = main().Tsend1;
    QSize viewportAtReport;
    QObject::connect(tsend1, &QPlainTextEdit::textChanged, [&] {
        if (tsend1->document()->blockCount() > 1) viewportAtReport = tsend1->viewport()->size();
    });
    dialogs.answer(MsgAnswer::Yes);
    click(&main(), QStringLiteral("Comend"));
    ASSERT_GT(tsend1->document()->blockCount(), 1000);
    ASSERT_TRUE(viewportAtReport.isValid());
    EXPECT_EQ(viewportAtReport, tsend1->viewport()->size());
}

TEST_F(ComputationTest, ClassicSetupAfterAComputation) {
    computeTyped(kExamplePaneText);
    ASSERT_FALSE(comendEnabled());
    const int height = Twips::windowHeight(&main());
    ::korvel::test::choose(&main(), QStringLiteral("mnucomput"));
    dialogs.answer(MsgAnswer::No);  // the unsaved report is not kept
    choose(0);
    EXPECT_TRUE(pane("Tsend1").isEmpty());
    EXPECT_TRUE(pane("Tsend2").isEmpty());
    EXPECT_FALSE(control(&main(), QStringLiteral("Tsend2")).isVisible());
    EXPECT_EQ(pane("Tsend"), buildFormatText());
    EXPECT_TRUE(comendEnabled()) << "emptying the report enabled it";
    EXPECT_EQ(Twips::width(&control(&main(), QStringLiteral("Tsend1"))), 4455);
    EXPECT_EQ(control(&main(), QStringLiteral("Comsee")).toolTip(), QStringLiteral("双屏"));
    EXPECT_TRUE(control(&main(), QStringLiteral("L11")).isVisible());
    // The caption and the geometry are not touched by the set-up.
    EXPECT_EQ(control<QLabel>(&main(), QStringLiteral("L1")).text(), QStringLiteral("结果输出"));
    EXPECT_EQ(Twips::windowHeight(&main()), height);
    EXPECT_EQ(main().document().frame().nodeCount, 0) << "the model was reset";
}

TEST_F(ComputationTest, ToggleAfterAComputationShowsTheGuideInTsend2) {
    computeTyped(kExamplePaneText);
    click(&main(), QStringLiteral("Comsee"));
    EXPECT_EQ(Twips::width(&control(&main(), QStringLiteral("Tsend1"))), 4455);
    // L11 still reads "输入格式": the raw data pane now shows the guide.
    EXPECT_EQ(pane("Tsend2"), buildFormatText());
}

TEST_F(ComputationTest, TitlesTypedInTheHeadingGoToTheRawDataText) {
    QString text = kExamplePaneText;
    text.replace(QStringLiteral("\"平面刚结构1\",\"VS-100\",\"\""),
                 QStringLiteral("\"门架,甲\",\"A-1\",\"2024\""));
    computeTyped(text);
    EXPECT_EQ(main().T1[0]->text(), QStringLiteral("门架,甲"));
    EXPECT_EQ(main().T1[2]->text(), QStringLiteral("2024"));
    EXPECT_TRUE(pane("Tsend2").startsWith(QStringLiteral("\"门架,甲\",\"A-1\",\"2024\"\n")));
}

}  // namespace
}  // namespace korvel::test
