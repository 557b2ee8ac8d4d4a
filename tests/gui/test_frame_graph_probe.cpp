// The picture window under the mouse: the read-out Labprobe of the result
// views by hovering and pinning, the row named by a click in the model
// view, the halo and the dashed row, the live picture of a text being
// typed, and the window brought back from the task bar.
#include <QTest>

#include "common/frame_builder.h"
#include "graph_fixture.h"
#include "picture/picture_probe.h"

namespace korvel {

void PrintTo(const ItemRef& r, std::ostream* os) {
    *os << "{kind " << static_cast<int>(r.kind) << ", row " << r.row << "}";
}

namespace test {
namespace {

class GraphProbeTest : public GraphTest {
  protected:
    Picgraph& pic() { return static_cast<Picgraph&>(drawing()); }
    QString readOut() { return control<QLabel>(&graph(), QStringLiteral("Labprobe")).text(); }
    const PictureInput& input() { return graph().content().input; }
    QPointF where(double x, double y) {
        const WorldMap map(pictureBox(input()), frameArea(QRectF(pic().rect())), pic().transform());
        return map.toDevice(x, y);
    }
    QPoint at(double x, double y) { return where(x, y).toPoint(); }
    QString expectedAt(QPoint p) {
        return probeAt(QRectF(pic().rect()), input(), graph().view(), pic().transform(), p).text;
    }
    bool unmarked() {
        return shown() == painted(input(), graph().view(), pic().size(), pic().transform());
    }
    // The pointer moved over the drawing with no button held, through the
    // window system as the mouse moves it.
    void hover(QPoint p) {
        QTest::mouseMove(graph().windowHandle(), pic().mapTo(&graph(), p));
        QApplication::processEvents();
    }
    // The drawing bar shows with "结构" alone: the drawing takes its new size.
    void showView(int index) {
        click(&graph(), arrayName("Optview", index));
        QApplication::processEvents();
    }
    // Press, a move of `by` and release: a drag.
    void drag(QPoint from, QPoint by) {
        QTest::mousePress(&pic(), Qt::LeftButton, {}, from);
        QTest::mouseMove(&pic(), from + by);
        QTest::mouseRelease(&pic(), Qt::LeftButton, {}, from + by);
    }
};

TEST_F(GraphProbeTest, HoverReadsTheMemberOrNodeUnderThePointer) {
    computeTyped(kExamplePaneText);
    openWindow();
    showView(2);
    EXPECT_TRUE(readOut().isEmpty());
    EXPECT_GE(control<QLabel>(&graph(), QStringLiteral("Labprobe")).y(), pic().geometry().bottom())
        << "under the drawing";

    const QPoint beam = at(2.5, 4) + QPoint(0, -2);
    hover(beam);
    EXPECT_TRUE(readOut().startsWith(QStringLiteral("单元 2  x = 2."))) << readOut().toStdString();
    EXPECT_EQ(readOut(), expectedAt(beam));
    EXPECT_FALSE(unmarked()) << "a marker where the values were read";

    hover(at(0, 0));
    EXPECT_TRUE(readOut().startsWith(QStringLiteral("结点 1  u = "))) << readOut().toStdString();
    EXPECT_FALSE(readOut().contains(QStringLiteral("RX"))) << "reactions only in 支座反力";

    hover(at(3, 1.5));
    EXPECT_TRUE(readOut().isEmpty()) << "off everything";
    EXPECT_TRUE(unmarked());
}

TEST_F(GraphProbeTest, AClickPinsTheReadOutUntilTheNextClick) {
    computeTyped(kExamplePaneText);
    openWindow();
    showView(2);
    const QPoint beam = at(2.5, 4) + QPoint(0, -2);
    QTest::mouseClick(&pic(), Qt::LeftButton, {}, beam);
    const QString pinned = readOut();
    EXPECT_EQ(pinned, expectedAt(beam));
    hover(at(0, 0));
    hover(at(3, 1.5));
    EXPECT_EQ(readOut(), pinned) << "pinned while the pointer moves on";
    EXPECT_FALSE(unmarked());

    // The same place in another view, and a drag moves the picture only.
    showView(3);
    EXPECT_EQ(readOut(), pinned);
    const QPointF panBefore = pic().transform().pan;
    drag(at(0, 0), QPoint(30, -20));
    EXPECT_EQ(pic().transform().pan - panBefore, QPointF(30, -20));
    EXPECT_EQ(readOut(), pinned);

    // A click on the foot in 支座反力 pins it with its reactions.
    showView(5);
    QTest::mouseClick(&pic(), Qt::LeftButton, {}, at(0, 0));
    EXPECT_TRUE(readOut().startsWith(QStringLiteral("结点 1  u = "))) << readOut().toStdString();
    EXPECT_TRUE(readOut().contains(QStringLiteral("  RX = "))) << readOut().toStdString();
    EXPECT_EQ(readOut(), expectedAt(at(0, 0)));

    // A click on empty space lets go; the pointer is read again.
    QTest::mouseClick(&pic(), Qt::LeftButton, {}, at(3, 1.5));
    EXPECT_TRUE(readOut().isEmpty());
    EXPECT_FALSE(pic().pinned());
    EXPECT_TRUE(unmarked());
    hover(at(6, 4));
    EXPECT_TRUE(readOut().startsWith(QStringLiteral("结点 3"))) << readOut().toStdString();

    // A new computation forgets the read-out.
    QTest::mouseClick(&pic(), Qt::LeftButton, {}, at(6, 4));
    computeTyped(doubledLoads());
    EXPECT_TRUE(readOut().isEmpty());
}

TEST_F(GraphProbeTest, AClickInTheModelViewNamesTheRowUnderIt) {
    computeTyped(kExamplePaneText, MsgAnswer::No);
    openWindow();
    std::vector<ItemRef> clicked;
    QObject::connect(&graph(), &Frmgraph::itemClicked,
                     [&](ItemRef item) { clicked.push_back(item); });
    QTest::mouseClick(&pic(), Qt::LeftButton, {}, at(0, 4));
    QTest::mouseClick(&pic(), Qt::LeftButton, {}, at(0, 2));
    QTest::mouseClick(&pic(), Qt::LeftButton, {}, at(3, 1.5));  // empty space
    drag(at(3, 1.5), QPoint(40, 0));
    EXPECT_EQ(clicked, (std::vector<ItemRef>{{ItemKind::Node, 2}, {ItemKind::Element, 1}}))
        << "nothing for empty space, nor for the drag";
    EXPECT_NE(pic().transform().pan, QPointF());
    EXPECT_TRUE(readOut().isEmpty()) << "no read-out of the model";
}

TEST_F(GraphProbeTest, HighlightStaysUntilReplacedThePendingRowUntilANewModel) {
    computeTyped(kExamplePaneText, MsgAnswer::No);
    openWindow();
    const PictureInput plain = input();
    graph().setHighlight({ItemKind::Element, 2});
    graph().setPending(pendingMember(3, 1, 3));
    EXPECT_EQ(input().highlight, (ItemRef{ItemKind::Element, 2}));
    EXPECT_EQ(input().pending.members.size(), 1u);
    expectPicture(input(), View::Model);
    EXPECT_FALSE(shown() == painted(plain, View::Model, pic().size()));

    computeTyped(kExamplePaneText);
    EXPECT_EQ(input().highlight, (ItemRef{ItemKind::Element, 2})) << "kept for the new content";
    EXPECT_TRUE(pendingEmpty(input().pending)) << "no row is pending in a new model";
    graph().setHighlight({});
    EXPECT_FALSE(input().highlight);
    showView(0);
    PictureInput computedModel = expectedInput(kExamplePaneText);
    expectPicture(computedModel, View::Model);
}

Frame typedFrame(int nodes) {
    FrameBuilder b(200);
    const double xy[][2] = {{0, 0}, {0, 4}, {6, 4}, {7, 5}, {600, 4}};
    for (int i = 0; i < nodes; ++i) b.node(xy[i][0], xy[i][1]);
    return b.element(1, 2, 1, 2).build();
}

TEST_F(GraphProbeTest, TypingShowsTheRowsReadSoFarAndKeepsAZoomedPictureStill) {
    computeTyped(kExamplePaneText);
    openWindow();
    showView(2);
    graph().modelTyped(typedFrame(2), QStringLiteral("已读入结点 2，单元 1"));
    EXPECT_EQ(note(), QStringLiteral("正在输入：已读入结点 2，单元 1"));
    EXPECT_EQ(enabledViews(), kModelOnly);
    PictureInput typed;
    typed.results = modelResults(typedFrame(2));
    expectPicture(typed, View::Model);

    // Unzoomed, the picture fits the nodes as they come.
    graph().modelTyped(typedFrame(3), QStringLiteral("已读入结点 3"));
    EXPECT_EQ(pic().transform().zoom, 1.0);
    EXPECT_EQ(pic().transform().pan, QPointF());

    // Zoomed out, a node added in sight leaves every node where it was ...
    pic().zoomAt(QPointF(pic().rect().center()), 0.8);
    const QPointF node2 = where(0, 4);
    ASSERT_TRUE(frameArea(QRectF(pic().rect())).contains(where(7, 5)));
    graph().modelTyped(typedFrame(4), QStringLiteral("已读入结点 4"));
    EXPECT_NEAR(where(0, 4).x(), node2.x(), 1e-6);
    EXPECT_NEAR(where(0, 4).y(), node2.y(), 1e-6);
    EXPECT_NE(pic().transform().pan, QPointF()) << "not fitted anew";
    // ... and one far out of sight fits the picture anew.
    graph().modelTyped(typedFrame(5), QStringLiteral("已读入结点 5"));
    EXPECT_EQ(pic().transform().zoom, 1.0);
}

TEST_F(GraphProbeTest, TheMenuBringsBackAMinimizedWindow) {
    openWindow();
    graph().showMinimized();
    QApplication::processEvents();
    ASSERT_TRUE(graph().windowState() & Qt::WindowMinimized);
    korvel::test::choose(&main(), QStringLiteral("mnugraph"));
    QApplication::processEvents();
    EXPECT_FALSE(graph().windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(graph().isVisible());
}

}  // namespace
}  // namespace test
}  // namespace korvel
