// The view "影响线" of the picture window: enabled by a successful
// computation, the quantity picked by a click, the deck offered as the
// path, the summary the core writes, errors named in Labinfluence, the
// read-out along the path, and the sheet's page after the reactions.
#include <QCheckBox>
#include <QComboBox>
#include <QTest>

#include "common/pdf_tools.h"
#include "graph/influence_panel.h"
#include "graph_fixture.h"
#include "influence/influence_report.h"
#include "influence/influence_text.h"
#include "influence/train_extremes.h"
#include "picture/picture_probe.h"

namespace korvel::test {
namespace {

// The influence view is the seventh button, after the six views in the main picture tests.
constexpr int kInfluence = 6;

class GraphInfluenceTest : public GraphTest {
  protected:
    Picgraph& pic() { return static_cast<Picgraph&>(drawing()); }
    const PictureInput& input() { return graph().content().input; }
    QPoint at(double x, double y) {
        // The WorldMap is built from the same picture box, drawing area and zoom and pan that the
        // picture uses, so a world point lands on the pixel where it is drawn.
        const WorldMap map(pictureBox(input()), frameArea(QRectF(pic().rect())), pic().transform());
        return map.toDevice(x, y).toPoint();
    }
    QString labinfluence() {
        return control<QLabel>(&graph(), QStringLiteral("Labinfluence")).text();
    }
    QLineEdit& field(const char* name) {
        return control<QLineEdit>(&graph(), QString::fromLatin1(name));
    }
    QComboBox& quantity() { return control<QComboBox>(&graph(), QStringLiteral("Cboquantity")); }
    void clickAt(QPoint p) { QTest::mouseClick(&pic(), Qt::LeftButton, {}, p); }
    void enter(const char* name, const QString& text) {
        QLineEdit& e = field(name);
        e.setText(text);
        // QLineEdit::setText does not emit editingFinished, so the signal is sent by hand to make
        // the window act on the text.
        Q_EMIT e.editingFinished();
    }
    // The summary the core writes for `quantity` along `path` of the example
    // computed apart from the window.
    std::string expectedSummary(const char* quantity, std::vector<long> path,
                                const char* train = nullptr) {
        Frame f;
        giandata(f, kExamplePaneText.toStdString());
        Report report;
        runAnalysis(f, report);
        // The line is built from a frame parsed and analysed apart from the window, with a
        // downward unit load, so the label can be compared with the core's own text.
        const InfluenceLine line(f, parseQuantity(quantity), path, UnitLoad::DownY);
        if (!train) return influenceSummary(line);
        const TrainExtremes t = trainExtremes(line, parseTrain(train));
        // Without a train the summary has the line alone; with one, the train extremes are passed
        // as the first of two pointers and the second is left null.
        return influenceSummary(line, {&t, nullptr});
    }
};

TEST_F(GraphInfluenceTest, ASectionClickedDrawsItsLineAlongTheDeck) {
    openWindow();
    EXPECT_EQ(viewButton(kInfluence).text(), QStringLiteral("影响线"));
    EXPECT_FALSE(viewButton(kInfluence).isEnabled()) << "before a computation";
    computeTyped(kExamplePaneText);
    ASSERT_TRUE(viewButton(kInfluence).isEnabled());
    click(&graph(), arrayName("Optview", kInfluence));
    EXPECT_EQ(graph().view(), View::Influence);
    EXPECT_TRUE(graph().influencePanel()->isVisible());
    QStringList items;
    for (int i = 0; i < quantity().count(); ++i) items << quantity().itemText(i);
    EXPECT_EQ(items, (QStringList{QStringLiteral("支座反力"), QStringLiteral("弯矩 M"),
                                  QStringLiteral("剪力 V"), QStringLiteral("轴力 N")}));
    EXPECT_EQ(labinfluence(), QStringLiteral("影响线：选好量，在图中单击支座或杆件上的截面"));
    // No line exists until a section is clicked; the label shows only the instruction.
    EXPECT_EQ(input().influence, nullptr);

    // The beam runs from (0, 4) to (6, 4): its middle.
    clickAt(at(3, 4));
    ASSERT_NE(input().influence, nullptr);
    // A click at x = 3 on the beam picks element 2. The path field is filled with that element
    // alone, which is why the expected summary uses the path {2}.
    EXPECT_EQ(quantityText(input().influence->quantity()), "M:2:3");
    EXPECT_EQ(field("Txtpath").text(), QStringLiteral("2"));
    EXPECT_EQ(labinfluence().toStdString(), expectedSummary("M:2:3", {2}));
    // The painted picture must use the window's current transform, or the comparison would fail
    // once the view is zoomed or panned.
    EXPECT_TRUE(shown() == painted(input(), View::Influence, pic().size(), pic().transform()));

    // The read-out along the path.
    QTest::mouseMove(graph().windowHandle(), pic().mapTo(&graph(), at(1.5, 4)));
    QApplication::processEvents();
    // "s = …  影响线值 = …": the line's value where the pointer is.
    const QString readOut = control<QLabel>(&graph(), QStringLiteral("Labprobe")).text();
    const QStringList parts = readOut.split(QStringLiteral("  "));
    ASSERT_EQ(parts.size(), 2) << readOut.toStdString();
    ASSERT_TRUE(parts[0].startsWith(QStringLiteral("s = ")));
    ASSERT_TRUE(parts[1].startsWith(QStringLiteral("影响线值 = ")));
    // mid(4) skips "s = ". mid(7) skips the four characters of 影响线值 plus " = ", leaving only the
    // number.
    const double s = parts[0].mid(4).toDouble();
    EXPECT_NEAR(s, 1.5, 0.02);
    // Hovering at x = 1.5 should read s near 1.5. The value must match the line's own value at the
    // s that was read, not at exactly 1.5.
    EXPECT_NEAR(parts[1].mid(7).toDouble(), input().influence->value(s), 2e-3);

    // Another quantity of the same section, then a train.
    quantity().setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which Qt sends only on a user's choice, so it is
    // emitted here by hand.
    Q_EMIT quantity().activated(2);
    EXPECT_EQ(quantityText(input().influence->quantity()), "V:2:3");
    quantity().setCurrentIndex(1);
    // Switching back to index 1 gives the moment again, so the train summary below is expected for
    // M:2:3.
    Q_EMIT quantity().activated(1);
    enter("Txttrain", QStringLiteral("100@0,50@2"));
    EXPECT_EQ(labinfluence().toStdString(), expectedSummary("M:2:3", {2}, "100@0,50@2"));
}

TEST_F(GraphInfluenceTest, AReactionIsPickedAtItsSupportAndAWrongPathIsNamed) {
    computeTyped(kExamplePaneText);
    openWindow();
    click(&graph(), arrayName("Optview", kInfluence));
    quantity().setCurrentIndex(0);
    Q_EMIT quantity().activated(0);
    clickAt(at(6, 4));  // node 3, fixed
    ASSERT_NE(input().influence, nullptr);
    // The reaction quantity names node 3 and the Y direction. The path still defaults to element
    // 2, as the expected summary shows.
    EXPECT_EQ(quantityText(input().influence->quantity()), "R:3:Y");
    EXPECT_EQ(labinfluence().toStdString(), expectedSummary("R:3:Y", {2}));

    enter("Txtpath", QStringLiteral("9"));
    // A path naming a missing element removes the line. The label then names the bad element and
    // the element count, here 9 against 2.
    EXPECT_EQ(input().influence, nullptr);
    EXPECT_EQ(labinfluence(), QStringLiteral("影响线：路径中的单元 9 不存在（共 2 个单元）"));
    enter("Txtpath", QStringLiteral("1,2"));
    ASSERT_NE(input().influence, nullptr);
    // A path of two elements gives a line with one leg for each element.
    EXPECT_EQ(input().influence->legs().size(), 2u);

    // A new computation starts without a line.
    computeTyped(kExamplePaneText);
    // A new computation drops the line and empties the path field, so no line is left from the
    // earlier results.
    EXPECT_EQ(input().influence, nullptr);
    EXPECT_TRUE(field("Txtpath").text().isEmpty());
}

TEST_F(GraphInfluenceTest, TheSheetGetsAPageForTheLineDrawn) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    computeTyped(kExamplePaneText);
    openWindow();
    const std::string before = dir.filePath(QStringLiteral("before.pdf")).toStdString();
    // The file name and the Ok answer are queued before the menu choice, because the sheet's
    // dialogs are answered from the queue in order.
    dialogs.answerFile(QString::fromStdString(before));
    dialogs.answer(MsgAnswer::Ok);
    korvel::test::choose(&main(), QStringLiteral("mnusheet"));
    click(&graph(), arrayName("Optview", kInfluence));
    clickAt(at(3, 4));
    ASSERT_NE(input().influence, nullptr);
    const std::string after = dir.filePath(QStringLiteral("after.pdf")).toStdString();
    dialogs.answerFile(QString::fromStdString(after));
    dialogs.answer(MsgAnswer::Ok);
    korvel::test::choose(&main(), QStringLiteral("mnusheet"));
    // The only difference between the two sheets is the line drawn, so the second must have
    // exactly one more page.
    EXPECT_EQ(pdfPageSizes(after).size(), pdfPageSizes(before).size() + 1);
    const std::string text = squeezed(pdfText(after));
    EXPECT_NE(text.find("九、影响线"), std::string::npos);
    EXPECT_NE(text.find("十、计算书正文"), std::string::npos);
    // The first sheet, made before any line was drawn, must not mention 影响线 anywhere.
    EXPECT_EQ(squeezed(pdfText(before)).find("影响线"), std::string::npos);
}

}  // namespace
}  // namespace korvel::test
