// The classic text read while it is typed: Labread, the underlined faults,
// the picture following the reading and the cursor, and the way back from
// the picture to the text and to the lists.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTreeWidget>
#include <string>

#include "common/case_printer.h"
#include "graph/frmgraph.h"
#include "gui_fixture.h"
#include "gui_helpers.h"
#include "guided/guided_input.h"
#include "guided/pending_row.h"
#include "guided_road.h"
#include "shell/live_typing.h"
#include "ui/raw_text_edit.h"

namespace korvel::test {
namespace {

using test::PrintTo;

// The example's first `lines` lines, each ended by a line feed.
QString exampleLines(std::size_t lines, const char* replaceLine6 = nullptr) {
    QString text;
    for (std::size_t i = 0; i < lines && i < kExampleLines.size(); ++i) {
        const std::string line =
            (i == 5 && replaceLine6 != nullptr) ? replaceLine6 : kExampleLines[i];
        text += QString::fromStdString(line) + QLatin1Char('\n');
    }
    return text;
}

class LiveTypingTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        choose(0);
    }
    RawTextEdit& tsend1() { return control<RawTextEdit>(&main(), QStringLiteral("Tsend1")); }
    QLabel& labread() { return control<QLabel>(&main(), QStringLiteral("Labread")); }
    QLabel& labstate() {
        return control<QLabel>(&main().graphWindow(), QStringLiteral("Labstate"));
    }
    // Types `text` over the pane's text and lets the pause pass.
    void type(const QString& text) {
        tsend1().selectAll();
        tsend1().insertPlainText(text);
        QTest::qWait(LiveTyping::kPauseMs + 150);
    }
};

// The computation lets the window paint (its message boxes and progress
// run events): the reading that was due waits until it has ended.
TEST_F(LiveTypingTest, NothingIsReadWhileAComputationRuns) {
    // Pinned at node 1 only: the frame turns about it.
    const QString mechanism = QStringLiteral(
        "\"可变\",\"M\",\"\"\n200,2,3,2,1\n1,2,1,2\n2,3,1,2\n0,0\n0,4\n6,4\n11,0\n12,0\n"
        "1\n2,10,0,0\n0\n");
    tsend1().setPlainText(mechanism);  // the pause of the reading begins
    ASSERT_TRUE(labread().text().isEmpty());
    QString readMeanwhile = QStringLiteral("no box");
    dialogs.onMessage = [&](const MessageCall& m) {
        if (m.title != QStringLiteral("计算出错：")) return;
        QTest::qWait(LiveTyping::kPauseMs + 200);
        readMeanwhile = labread().text();
    };
    dialogs.answer(MsgAnswer::Yes);
    dialogs.answer(MsgAnswer::Ok);
    click(&main(), QStringLiteral("Comend"));
    EXPECT_EQ(readMeanwhile, QString()) << "read during the computation";
    QTest::qWait(LiveTyping::kPauseMs + 200);
    EXPECT_FALSE(labread().text().isEmpty()) << "read once it ended";
}

struct ReadCase {
    const char* name;
    std::size_t lines;
    const char* line6;   // replaces line 6 when set
    const char* starts;  // Labread begins with this
    bool red;
    std::size_t marks;  // underlined fields
};

class LiveReadingShown : public LiveTypingTest, public testing::WithParamInterface<ReadCase> {};

TEST_P(LiveReadingShown, InLabreadAndTheUnderlines) {
    const ReadCase& c = GetParam();
    type(exampleLines(c.lines, c.line6));
    EXPECT_TRUE(labread().text().startsWith(QString::fromUtf8(c.starts)))
        << labread().text().toStdString();
    EXPECT_EQ(labread().styleSheet().contains(QStringLiteral("color")), c.red);
    EXPECT_EQ(tsend1().fieldMarks().size(), c.marks);
    EXPECT_TRUE(dialogs.messages.empty()) << "nothing pops up while typing";
}

INSTANTIATE_TEST_SUITE_P(Text, LiveReadingShown,
                         testing::Values(ReadCase{"half_typed", 6, nullptr,
                                                  "下一项：第 7 行，结点 3 的 X坐标", false, 0},
                                         ReadCase{"complete", 17, nullptr, "已读入", false, 0},
                                         ReadCase{"coordinate_not_a_number", 17, "0,abc",
                                                  "第 6 行第 2 个字段（Y坐标）的“abc”不是数字",
                                                  true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LiveTypingTest, TheFaultyFieldIsUnderlinedWithItsReason) {
    type(exampleLines(17, "0,abc"));
    const auto marks = tsend1().fieldMarks();
    ASSERT_EQ(marks.size(), 1u);
    QTextCursor cursor(tsend1().document());
    cursor.setPosition(marks[0].start);
    cursor.setPosition(marks[0].end, QTextCursor::KeepAnchor);
    EXPECT_EQ(cursor.selectedText(), QStringLiteral("abc"));
    EXPECT_EQ(marks[0].reason, labread().text());
    // Correcting the field clears the underline at the next pause.
    type(exampleLines(17));
    EXPECT_TRUE(tsend1().fieldMarks().empty());
    EXPECT_FALSE(labread().styleSheet().contains(QStringLiteral("color")));
}

TEST_F(LiveTypingTest, ThePictureDrawsWhatWasReadAndFollowsTheCursor) {
    type(exampleLines(6));
    EXPECT_TRUE(labstate().text().startsWith(QStringLiteral("正在输入")))
        << labstate().text().toStdString();
    const FrameModel& drawn = main().graphWindow().content().input.results.model;
    EXPECT_EQ(drawn.nodes.size(), 2u) << "the two node lines typed";
    ASSERT_EQ(drawn.members.size(), 1u) << "member 2 needs node 3";
    EXPECT_EQ(drawn.members[0].element, 1);
    EXPECT_EQ(main().document().frame().nodeCount, 0) << "the program's own model is not touched";

    type(exampleLines(17));
    QTextCursor at(tsend1().document()->findBlockByNumber(3));  // line 4: element 2
    tsend1().setTextCursor(at);
    QTest::qWait(LiveTyping::kCursorPauseMs + 100);
    EXPECT_EQ(main().graphWindow().highlight(), (ItemRef{ItemKind::Element, 2}));
    tsend1().setTextCursor(QTextCursor(tsend1().document()->findBlockByNumber(14)));
    QTest::qWait(LiveTyping::kCursorPauseMs + 100);
    EXPECT_EQ(main().graphWindow().highlight(), (ItemRef{ItemKind::NodalLoad, 1}));
    // Line 14 holds the count of nodal loads, no row; so does a blank line.
    tsend1().setTextCursor(QTextCursor(tsend1().document()->findBlockByNumber(13)));
    QTest::qWait(LiveTyping::kCursorPauseMs + 100);
    EXPECT_FALSE(main().graphWindow().highlight()) << "a count line highlights nothing";
    type(exampleLines(17) + QStringLiteral("\n"));
    tsend1().setTextCursor(QTextCursor(tsend1().document()->findBlockByNumber(14)));
    QTest::qWait(LiveTyping::kCursorPauseMs + 100);
    ASSERT_EQ(main().graphWindow().highlight(), (ItemRef{ItemKind::NodalLoad, 1}));
    tsend1().moveCursor(QTextCursor::End);
    QTest::qWait(LiveTyping::kCursorPauseMs + 100);
    EXPECT_FALSE(main().graphWindow().highlight()) << "the blank line after the last row";
}

TEST_F(LiveTypingTest, AClickInThePictureLeadsToTheLine) {
    type(exampleLines(17));
    tsend1().moveCursor(QTextCursor::Start);
    Q_EMIT main().graphWindow().itemClicked(ItemRef{ItemKind::Node, 3});
    EXPECT_EQ(tsend1().textCursor().blockNumber() + 1, 7);
    EXPECT_EQ(tsend1().textCursor().positionInBlock(), 0);
    Q_EMIT main().graphWindow().itemClicked(ItemRef{ItemKind::Constraint, 6});
    EXPECT_EQ(tsend1().textCursor().blockNumber() + 1, 13);
    // The line shows while the picture window keeps the focus: highlighted
    // for a while.
    EXPECT_EQ(tsend1().flashedLine(), 13);
    const auto highlighted = [&] {
        for (const QTextEdit::ExtraSelection& s : tsend1().extraSelections()) {
            if (s.format.property(QTextFormat::FullWidthSelection).toBool())
                return s.cursor.blockNumber() + 1;
        }
        return 0;
    };
    EXPECT_EQ(highlighted(), 13);
    QTest::qWait(RawTextEdit::kFlashMs + 100);
    EXPECT_EQ(tsend1().flashedLine(), 0);
    EXPECT_EQ(highlighted(), 0) << "the highlight is gone after a while";
}

TEST_F(LiveTypingTest, AReportInThePaneIsNotRead) {
    type(kExamplePaneText);
    dialogs.answer(MsgAnswer::Yes);
    control<QPushButton>(&main(), QStringLiteral("Comend")).click();
    ASSERT_TRUE(main().hasReport());
    QTest::qWait(LiveTyping::kPauseMs + 150);
    EXPECT_TRUE(labread().text().isEmpty());
    EXPECT_FALSE(labstate().text().startsWith(QStringLiteral("正在输入")));
    tsend1().moveCursor(QTextCursor::Start);
    Q_EMIT main().graphWindow().itemClicked(ItemRef{ItemKind::Node, 3});
    EXPECT_EQ(tsend1().textCursor().position(), 0) << "the report has no line of node 3";
}

class LiveGuidedTest : public GuidedTest {};

TEST_F(LiveGuidedTest, TheRowBeingTypedIsDrawnDashed) {
    walkTo(3);
    EXPECT_TRUE(w->graphWindow().content().input.results.model.nodes.empty())
        << "no node entered yet, though their arrays are allocated";
    fill(QStringLiteral("T4(1)"), QString());
    fill(QStringLiteral("T4(0)"), QStringLiteral("2.5"));
    EXPECT_TRUE(pendingRow(*w, w->guided().state(), w->document()).nodes.empty())
        << "Y is still empty";
    fill(QStringLiteral("T4(1)"), QStringLiteral("3"));
    QTest::qWait(PendingRow::kPauseMs + 100);
    const FrameModel& pending = w->graphWindow().content().input.pending;
    ASSERT_EQ(pending.nodes.size(), 1u);
    EXPECT_TRUE(pending.nodes[0].valid);
    EXPECT_EQ(pending.nodes[0].x, 2.5);
    EXPECT_EQ(pending.nodes[0].y, 3);
}

// The nodes' arrays are allocated for all three rows when their panel
// opens; the picture draws the rows stored, and the row being typed dashed,
// never the slots still to be filled as nodes at the origin.
TEST_F(LiveGuidedTest, RowsNotYetStoredAreNeverDrawnAsStoredNodes) {
    walkTo(3);
    fill(QStringLiteral("T4(0)"), QStringLiteral("2.5"));
    fill(QStringLiteral("T4(1)"), QStringLiteral("3"));
    next();
    const auto storedNodes = [this] {
        return w->graphWindow().content().input.results.model.nodes;
    };
    ASSERT_EQ(storedNodes().size(), 1u) << "one node stored of three";
    EXPECT_EQ(storedNodes()[0].x, 2.5);
    EXPECT_EQ(storedNodes()[0].y, 3);
    fill(QStringLiteral("T4(0)"), QStringLiteral("6"));
    fill(QStringLiteral("T4(1)"), QStringLiteral("4"));
    QTest::qWait(PendingRow::kPauseMs + 100);
    EXPECT_EQ(storedNodes().size(), 1u) << "the row being typed is not stored";
    const FrameModel& pending = w->graphWindow().content().input.pending;
    ASSERT_EQ(pending.nodes.size(), 2u) << "node 2, dashed";
    EXPECT_TRUE(pending.nodes[1].valid);
    EXPECT_EQ(pending.nodes[1].x, 6);
    EXPECT_EQ(w->document().frame().nodeCount, 3) << "the model keeps the count entered";
}

// The dashed row is the row not yet stored: storing it, or a new model,
// ends it (the fields keep their texts), and it comes back with an edit.
TEST_F(LiveGuidedTest, ThePendingRowEndsWhenStoredAndWithANewModel) {
    const auto pending = [&] { return w->graphWindow().content().input.pending; };
    walkTo(3);
    fill(QStringLiteral("T4(0)"), QStringLiteral("0"));
    fill(QStringLiteral("T4(1)"), QStringLiteral("0"));
    QTest::qWait(PendingRow::kPauseMs + 100);
    ASSERT_EQ(pending().nodes.size(), 1u);
    next();
    QTest::qWait(PendingRow::kPauseMs + 100);
    EXPECT_TRUE(pendingEmpty(pending())) << "node 1 is stored, drawn once";
    fill(QStringLiteral("T4(1)"), QStringLiteral("4"));
    QTest::qWait(PendingRow::kPauseMs + 100);
    ASSERT_EQ(pending().nodes.size(), 2u) << "node 2 being typed";
    EXPECT_EQ(pending().nodes[1].y, 4);

    // A new start on the classic road draws nothing of it.
    ::korvel::test::choose(w, QStringLiteral("mnucomput"));
    dialogs.answer(MsgAnswer::No);
    ProgramTest::choose(0);
    QTest::qWait(PendingRow::kPauseMs + 100);
    EXPECT_TRUE(pendingEmpty(pending()));
}

TEST_F(LiveGuidedTest, TheLastRowStoredIsNotPendingAnyMore) {
    walkTo(7);
    confirmLoadCount(QStringLiteral("Comyes1"), QStringLiteral("1"));
    pick(QStringLiteral("ICombo2"), 1);
    QTest::qWait(PendingRow::kPauseMs + 100);
    ASSERT_EQ(w->graphWindow().content().input.pending.memberLoads.size(), 1u);
    next();
    QTest::qWait(PendingRow::kPauseMs + 100);
    EXPECT_TRUE(pendingEmpty(w->graphWindow().content().input.pending));
    EXPECT_EQ(w->graphWindow().content().input.results.model.memberLoads.size(), 1u)
        << "drawn once, as stored";
}

TEST_F(LiveGuidedTest, AClickInThePictureSelectsTheListRow) {
    walkTo(8);
    Q_EMIT w->graphWindow().itemClicked(ItemRef{ItemKind::Node, 2});
    QTreeWidget& nodes = list(3);
    EXPECT_FALSE(nodes.isHidden()) << "the review shows the node list";
    ASSERT_NE(nodes.currentItem(), nullptr);
    EXPECT_EQ(nodes.indexOfTopLevelItem(nodes.currentItem()), 1);
}

}  // namespace
}  // namespace korvel::test
