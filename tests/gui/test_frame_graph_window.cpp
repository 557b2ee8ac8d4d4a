// The picture window beside the main window: where it opens and how much
// of the screen it takes, and how long the outcome of "输入完毕" stays in it
// while the live reading of the text goes on.
#include <QTest>

#include "graph_fixture.h"
#include "shell/live_typing.h"
#include "ui/screen_area.h"

namespace korvel::test {
namespace {

struct OutcomeCase {
    const char* name;
    QString (*text)();
    bool failing;      // the computation fails
    const char* note;  // Labstate begins with this
    std::vector<bool> views;
};

QString zeroLengthText() {
    QString text = kExamplePaneText;
    text.replace(QStringLiteral("6,4\n11,0"), QStringLiteral("0,4\n11,0"));
    return text;
}
QString exampleText() { return kExamplePaneText; }

class GraphOutcomeTest : public GraphTest, public ::testing::WithParamInterface<OutcomeCase> {};

// The text given back to Tsend1 after a failure is the text read: the live
// reading leaves the picture alone until the user edits it.
TEST_P(GraphOutcomeTest, StaysUntilTheTextIsEdited) {
    const OutcomeCase& c = GetParam();
    openWindow();
    computeTyped(c.text(), MsgAnswer::Yes, c.failing);
    const QString outcome = note();
    ASSERT_TRUE(outcome.startsWith(QString::fromUtf8(c.note))) << outcome.toStdString();
    QTest::qWait(LiveTyping::kPauseMs + 200);
    EXPECT_EQ(note(), outcome);
    EXPECT_EQ(enabledViews(), c.views);
    if (!c.failing) return;  // the report in the pane is no raw data text
    EXPECT_FALSE(main().graphWindow().content().input.results.model.nodes.empty());

    main().Tsend1->moveCursor(QTextCursor::End);
    main().Tsend1->insertPlainText(QStringLiteral("\n"));
    QTest::qWait(LiveTyping::kPauseMs + 200);
    EXPECT_TRUE(note().startsWith(QStringLiteral("正在输入"))) << note().toStdString();
    EXPECT_EQ(enabledViews(), kModelOnly);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, GraphOutcomeTest,
    ::testing::Values(OutcomeCase{"mechanism",
                                  mechanismText,
                                  true,
                                  "计算失败：结构可变（结点 3",
                                  {true, true, false, false, false, false}},
                      OutcomeCase{"zero_length_member", zeroLengthText, true,
                                  "计算失败，没有结果：", kModelOnly},
                      OutcomeCase{"computed", exampleText, false, "计算成功", kAllViews}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

// A text put over the report of an earlier computation and computed in
// vain keeps its failure in the picture too.
TEST_F(GraphTest, AFailureOfATextPutOverAReportStays) {
    openWindow();
    computeTyped(kExamplePaneText);
    ASSERT_TRUE(main().hasReport());
    computeTyped(mechanismText(), MsgAnswer::Yes, true);
    const QString outcome = note();
    ASSERT_TRUE(outcome.startsWith(QStringLiteral("计算失败：结构可变"))) << outcome.toStdString();
    QTest::qWait(LiveTyping::kPauseMs + 200);
    EXPECT_EQ(note(), outcome);
}

// A text that cannot be read stays marked as such while it is unchanged,
// though "输入完毕" was pressed before the pause of the typing ended.
TEST_F(GraphTest, AnUnreadableTextStaysUnreadUntilEdited) {
    openWindow();
    dialogs.answer(MsgAnswer::Ok);
    main().Tsend1->setPlainText(QStringLiteral("\"x\",\"y\",\"\"\n200,abc"));
    click(&main(), QStringLiteral("Comend"));
    ASSERT_TRUE(note().startsWith(QStringLiteral("原始数据未能读入："))) << note().toStdString();
    QTest::qWait(LiveTyping::kPauseMs + 200);
    EXPECT_TRUE(note().startsWith(QStringLiteral("原始数据未能读入："))) << note().toStdString();
}

struct PlaceCase {
    const char* name;
    QRect owner;  // the main window's outer rectangle
    QRect clear;  // its typing pane
    QRect area;   // the screen's free area
    QRect placed;
};

class BesideRect : public ::testing::TestWithParam<PlaceCase> {};

// Wanted 960x720, no narrower than 400.
TEST_P(BesideRect, OpensBesideElseRightOfThePane) {
    const PlaceCase& c = GetParam();
    EXPECT_EQ(besideRect(QSize(960, 720), 400, c.owner, c.clear, c.area), c.placed);
}

INSTANTIATE_TEST_SUITE_P(Screens, BesideRect,
                         ::testing::Values(PlaceCase{"room_on_the_right",
                                                     {100, 50, 600, 500},
                                                     {110, 120, 300, 350},
                                                     {0, 0, 1920, 1080},
                                                     {700, 50, 960, 720}},
                                           PlaceCase{"half_the_width_on_the_right",
                                                     {600, 50, 600, 500},
                                                     {610, 120, 300, 350},
                                                     {0, 0, 1680, 1050},
                                                     {1200, 50, 480, 720}},
                                           PlaceCase{"room_on_the_left_only",
                                                     {1000, 50, 600, 500},
                                                     {1010, 120, 300, 350},
                                                     {0, 0, 1700, 1000},
                                                     {40, 50, 960, 720}},
                                           PlaceCase{"over_the_right_part",
                                                     {342, 262, 597, 520},
                                                     {352, 340, 300, 350},
                                                     {0, 0, 1280, 1024},
                                                     {652, 262, 628, 720}},
                                           PlaceCase{"moved_up_to_fit",
                                                     {342, 500, 597, 520},
                                                     {352, 580, 300, 350},
                                                     {0, 0, 1280, 1024},
                                                     {652, 304, 628, 720}},
                                           PlaceCase{"small_screen",
                                                     {101, 40, 597, 520},
                                                     {111, 110, 280, 350},
                                                     {0, 0, 800, 600},
                                                     {391, 0, 409, 600}},
                                           PlaceCase{"too_narrow_right_of_the_pane",
                                                     {0, 0, 800, 600},
                                                     {10, 60, 600, 350},
                                                     {0, 0, 800, 600},
                                                     {400, 0, 400, 600}},
                                           PlaceCase{"panel_on_top",
                                                     {300, 100, 600, 500},
                                                     {310, 170, 300, 350},
                                                     {0, 24, 1024, 744},
                                                     {610, 48, 414, 720}}),
                         [](const ::testing::TestParamInfo<PlaceCase>& info) {
                             return std::string(info.param.name);
                         });

QRect globalRect(const QWidget& w) { return {w.mapToGlobal(QPoint(0, 0)), w.size()}; }

// On the 800x600 screen of the tests: within the screen with every button,
// clear of Tsend1; moved by the user, it opens there again.
TEST_F(GraphTest, OpensOnTheScreenBesideTheTypingPane) {
    const QRect area = screenArea(&main());
    ASSERT_LE(area.width(), 800);
    openWindow();
    Frmgraph& window = graph();
    EXPECT_TRUE(area.contains(window.frameGeometry())) << "within the screen";
    for (const QWidget* kept :
         {static_cast<QWidget*>(main().Tsend1), static_cast<QWidget*>(main().Comend)}) {
        EXPECT_FALSE(window.frameGeometry().intersects(globalRect(*kept)))
            << kept->objectName().toStdString() << " stays in sight";
    }
    for (const char* name : {"Comfit", "Comexport", "Comprint"}) {
        const QRect button = globalRect(control(&window, QString::fromLatin1(name)));
        EXPECT_TRUE(window.geometry().contains(button)) << name << " in the window";
        EXPECT_TRUE(area.contains(button)) << name << " on the screen";
    }

    const QRect moved(area.topLeft() + QPoint(20, 30), QSize(420, 380));
    window.setGeometry(moved);
    window.close();
    openWindow();
    EXPECT_EQ(window.geometry(), moved) << "where the user left it";
}

}  // namespace
}  // namespace korvel::test
