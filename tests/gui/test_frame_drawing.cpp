// The frame drawn with the mouse in the picture window: every drawn change
// is a change of the raw data text in Tsend1, one step of its undo, read at
// once; what cannot be drawn is refused in the state line and changes
// nothing. The clicks land on computed points of the drawing.
#include <QComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <string>
#include <vector>

#include "graph/draw_bar.h"
#include "graph_fixture.h"
#include "shell/live_typing.h"

namespace korvel::test {
namespace {

// The portal frame of ten clicks: three members, fixed feet, a horizontal
// load at the left knee and a uniform load on the beam.
const std::vector<std::string> kPortal = {"\"\",\"\",\"\"",
                                          "1,3,4,6,1",
                                          "1,2,1000,1",
                                          "2,3,1000,1",
                                          "3,4,1000,1",
                                          "0,0",
                                          "0,4",
                                          "6,4",
                                          "6,0",
                                          "11,0",
                                          "12,0",
                                          "13,0",
                                          "41,0",
                                          "42,0",
                                          "43,0",
                                          "1",
                                          "2,10,0,0",
                                          "1",
                                          "2,4,-10,6"};

class DrawingTest : public GraphTest {
  protected:
    void SetUp() override {
        GraphTest::SetUp();
        openWindow();
    }
    Picgraph& pic() { return control<Picgraph>(&graph(), QStringLiteral("Picgraph")); }
    QPoint at(double x, double y) { return pic().worldMap().toDevice(x, y).toPoint(); }
    void tool(int i) { click(&graph(), arrayName("Tooledit", i)); }
    void clickAt(double x, double y) {
        QTest::mouseClick(&pic(), Qt::LeftButton, {}, at(x, y));
        QApplication::processEvents();
    }
    void member(double x1, double y1, double x2, double y2) {
        clickAt(x1, y1);
        clickAt(x2, y2);
    }
    QString text() { return main().Tsend1->toPlainText(); }
    QString state() { return note(); }
    bool refused() {
        return control<QLabel>(&graph(), QStringLiteral("Labstate")).styleSheet().contains("200");
    }
    // Draws the portal with its ten clicks, keeping the text after each.
    std::vector<QString> drawPortal() {
        std::vector<QString> steps{text()};
        const auto keep = [&] { steps.push_back(text()); };
        tool(1);
        member(0, 0, 0, 4), keep();
        member(0, 4, 6, 4), keep();
        member(6, 4, 6, 0), keep();
        tool(2);
        clickAt(0, 0), keep();
        clickAt(6, 0), keep();
        tool(3);
        clickAt(0, 4), keep();
        tool(4);
        clickAt(3, 4), keep();
        return steps;
    }
};

TEST_F(DrawingTest, APortalOfTenClicksIsWrittenComputedAndSaved) {
    const std::vector<QString> steps = drawPortal();
    // The text as the pane holds it: no line end after the last line.
    const QString portal = QString::fromStdString(joined(kPortal, "\n")).chopped(1);
    ASSERT_EQ(text().toStdString(), portal.toStdString());
    EXPECT_TRUE(main().Comend->isEnabled());
    EXPECT_TRUE(control<QLabel>(&main(), QStringLiteral("Labread")).text().startsWith("已读入"));

    computeTyped(text());
    ASSERT_TRUE(main().hasReport());
    EXPECT_EQ(main().Tsend1->toPlainText(), coreReport(portal));

    // Saved in the written form, which the drawing wrote already.
    QTemporaryDir dir;
    const QString dat = dir.filePath(QStringLiteral("portal.dat"));
    dialogs.answerFile(dat);
    dialogs.answer(MsgAnswer::Ok);
    korvel::test::choose(&main(), QStringLiteral("mnusaved"));
    EXPECT_EQ(readBytes(dat), gbkCrLf(portal + QLatin1Char('\n')));
}

// Every drawn step is one undo step, and so is a change typed between them.
TEST_F(DrawingTest, UndoAndRedoWalkThroughEveryDrawnAndTypedStep) {
    std::vector<QString> steps = drawPortal();
    main().Tsend1->moveCursor(QTextCursor::End);
    typeInto(&main(), QStringLiteral("Tsend1"), QStringLiteral("\n"));
    steps.push_back(text());
    QAction& undo = control<QAction>(&main(), QStringLiteral("mnuundo"));
    QAction& redo = control<QAction>(&main(), QStringLiteral("mnuredo"));
    EXPECT_EQ(undo.text(), QStringLiteral("撤销"));
    EXPECT_EQ(redo.text(), QStringLiteral("重做"));
    EXPECT_TRUE(redo.shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
    EXPECT_EQ(control<QMenu>(&main(), QStringLiteral("mnuedit")).title(), QStringLiteral("编辑"));
    for (std::size_t i = steps.size() - 1; i > 0; --i) {
        korvel::test::choose(&main(), QStringLiteral("mnuundo"));
        ASSERT_EQ(text(), steps[i - 1]) << "undo to step " << i - 1;
    }
    EXPECT_FALSE(undo.isEnabled());
    for (std::size_t i = 1; i < steps.size(); ++i) {
        korvel::test::choose(&main(), QStringLiteral("mnuredo"));
        ASSERT_EQ(text(), steps[i]) << "redo to step " << i;
    }
    EXPECT_FALSE(redo.isEnabled());
}

// A drawn change is read at once: the picture shows the new member
// without waiting for the pause of the typing, and the view stays put.
TEST_F(DrawingTest, TheDrawingIsReadAtOnceAndTheViewStaysWhereItWas) {
    tool(1);
    const QPoint origin = at(0, 0), far = at(12, 8);
    member(0, 0, 3, 0);
    EXPECT_EQ(graph().content().input.results.model.members.size(), 1u);
    EXPECT_EQ(at(0, 0), origin);
    member(3, 0, 3, 3);
    EXPECT_EQ(at(12, 8), far);
    EXPECT_TRUE(state().startsWith(QStringLiteral("已画单元 2"))) << state().toStdString();
    EXPECT_TRUE(control<QLabel>(&main(), QStringLiteral("Labread")).text().contains("约束"));
    click(&graph(), QStringLiteral("Comfit"));
    EXPECT_NE(at(0, 0), origin);
}

struct RefusalCase {
    const char* name;
    QString start;  // Tsend1 before the clicks
    void (*clicks)(DrawingTest&);
    const char* reason;  // the state line holds this
};

class DrawRefusalTest : public DrawingTest, public ::testing::WithParamInterface<RefusalCase> {
  public:
    using DrawingTest::clickAt;
    using DrawingTest::member;
    using DrawingTest::tool;
};

TEST_P(DrawRefusalTest, SaysWhyAndChangesNothing) {
    const RefusalCase& c = GetParam();
    main().Tsend1->setPlainText(c.start);
    main().liveTyping().readNow();
    c.clicks(*this);
    EXPECT_EQ(text(), c.start);
    EXPECT_TRUE(refused());
    EXPECT_TRUE(state().contains(QString::fromUtf8(c.reason))) << state().toStdString();
}

const QString kOneLine =
    QStringLiteral("\"\",\"\",\"\"\n1,1,2,2,1\n1,2,1,1\n0,0\n4,0\n11,0\n12,0\n0\n0");

INSTANTIATE_TEST_SUITE_P(
    Refusals, DrawRefusalTest,
    ::testing::Values(
        RefusalCase{"zero_length", kOneLine,
                    [](DrawingTest& t) {
                        static_cast<DrawRefusalTest&>(t).tool(1);
                        static_cast<DrawRefusalTest&>(t).member(4, 0, 4, 0);
                    },
                    "零"},
        RefusalCase{"repeated_member", kOneLine,
                    [](DrawingTest& t) {
                        static_cast<DrawRefusalTest&>(t).tool(1);
                        static_cast<DrawRefusalTest&>(t).member(4, 0, 0, 0);
                    },
                    "单元 1"},
        RefusalCase{"node_of_a_member", kOneLine,
                    [](DrawingTest& t) {
                        static_cast<DrawRefusalTest&>(t).tool(5);
                        static_cast<DrawRefusalTest&>(t).clickAt(0, 0);
                    },
                    "单元 1"},
        RefusalCase{"two_records_on_a_line",
                    QStringLiteral("\"\",\"\",\"\"\n1,1,2,2,1\n1,2,1,1\n0,0\n4,0\n11,0\n12,0\n0,0"),
                    [](DrawingTest& t) {
                        static_cast<DrawRefusalTest&>(t).tool(2);
                        static_cast<DrawRefusalTest&>(t).clickAt(4, 0);
                    },
                    "一行一条记录"},
        RefusalCase{"support_off_a_node", kOneLine,
                    [](DrawingTest& t) {
                        static_cast<DrawRefusalTest&>(t).tool(2);
                        static_cast<DrawRefusalTest&>(t).clickAt(2, 3);
                    },
                    "请单击一个结点"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(DrawingTest, AReportInThePaneIsNotDrawnOn) {
    computeTyped(kExamplePaneText);
    ASSERT_TRUE(main().hasReport());
    const QString report = text();
    graph().Optview_Click(0);
    tool(2);
    clickAt(6, 4);
    EXPECT_EQ(text(), report);
    EXPECT_TRUE(state().contains(QStringLiteral("计算结果"))) << state().toStdString();
}

// "选择" drags a node to a grid point; "删除" takes a member and renumbers
// the later ones; Esc drops a member begun.
TEST_F(DrawingTest, NodesMoveRowsGoAndEscDropsAMemberBegun) {
    drawPortal();
    tool(0);
    QTest::mousePress(&pic(), Qt::LeftButton, {}, at(6, 0));
    QTest::mouseMove(&pic(), at(7, 0));
    QTest::mouseRelease(&pic(), Qt::LeftButton, {}, at(7, 0));
    EXPECT_EQ(text().split('\n')[8], QStringLiteral("7,0"));

    tool(5);
    clickAt(0, 2);  // the left column: the later elements move up, and so does the load's
    const QStringList rows = text().split('\n');
    EXPECT_EQ(rows[1], QStringLiteral("1,2,4,6,1"));
    EXPECT_EQ(rows[2], QStringLiteral("2,3,1000,1"));
    EXPECT_EQ(rows.last(), QStringLiteral("1,4,-10,6"));

    tool(1);
    clickAt(0, 4);
    QTest::keyClick(&pic(), Qt::Key_Escape);
    clickAt(3, 6);
    const QString before = text();
    clickAt(0, 6);
    EXPECT_TRUE(text().split('\n')[1].startsWith(QStringLiteral("1,3,"))) << text().toStdString();
    EXPECT_NE(text(), before);
}

TEST_F(DrawingTest, ThePointerIsReadOutSnappedToTheGrid) {
    tool(1);
    const QPointF over = pic().worldMap().toDevice(3.1, 3.9);
    QMouseEvent move(QEvent::MouseMove, over, pic().mapToGlobal(over), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&pic(), &move);
    EXPECT_EQ(control<QLabel>(&graph(), QStringLiteral("Labcoord")).text(),
              QStringLiteral("X = 3.000  Y = 4.000"));
}

// On the guided road the model is the panels' rows: the bar is off and
// says why.
using DrawingGuidedTest = ProgramTest;

TEST_F(DrawingGuidedTest, TheBarIsOffOnTheGuidedRoad) {
    DrawBar& bar = control<DrawBar>(&choose(1), QStringLiteral("Drawbar"));
    EXPECT_FALSE(bar.isEnabled());
    EXPECT_TRUE(bar.toolTip().contains(QStringLiteral("现代式"))) << bar.toolTip().toStdString();
}

}  // namespace
}  // namespace korvel::test
