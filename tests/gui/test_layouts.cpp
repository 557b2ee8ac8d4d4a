// The base layout and the review layout, each applied twice and after the
// other: they place the window until it is first shown, and afterwards
// change only its panes (the review makes a lower window as high as its
// lists need).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFont>
#include <QFrame>
#include <QMenuBar>
#include <QTreeWidget>

#include "common/case_printer.h"
#include "fake_dialogs.h"
#include "gui_helpers.h"
#include "shell/frmain.h"
#include "ui/screen_area.h"
#include "ui/twips.h"

namespace korvel::test {
namespace {

using test::PrintTo;

struct LayoutCase {
    const char* name;
    void (Frmain::*apply)();
    int windowHeight, frmplanTop, f2Height, listHeight, picleckTop;
    bool hidesPicout;
};

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {
  protected:
    void SetUp() override { w.move(40, 200); }
    // Shows the window; the left position it shows at is the one that stays.
    void show() {
        w.show();
        left = w.frameGeometry().x();
    }

    void expectLayout(const LayoutCase& c) {
        EXPECT_EQ(Twips::windowTop(&w), 0);
        EXPECT_EQ(Twips::windowHeight(&w), c.windowHeight);
        EXPECT_EQ(w.frameGeometry().height(), Twips::toPx(c.windowHeight));
        EXPECT_EQ(w.frameGeometry().x(), left) << "the left position stays";
        EXPECT_EQ(w.width(), width) << "the width stays";
        expectPanes(c, c.windowHeight);
    }

    void expectPanes(const LayoutCase& c, int windowHeight) {
        auto& frmplan = control(&w, QStringLiteral("Frmplan"));
        EXPECT_EQ(Twips::top(&frmplan), c.frmplanTop);
        EXPECT_EQ(Twips::height(&frmplan), windowHeight);
        EXPECT_EQ(Twips::height(&control(&w, QStringLiteral("F2"))), c.f2Height);
        // Every list, shown or hidden, gets the height.
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(Twips::height(&control(&w, "lvListView", i)), c.listHeight) << i;
        }
        EXPECT_EQ(Twips::top(&control(&w, QStringLiteral("Picleck"))), c.picleckTop);
        if (c.hidesPicout) {
            EXPECT_FALSE(control(&w, QStringLiteral("Picout")).isVisible());
        }
    }

    FakeDialogs dialogs;
    FakePrinter printer;
    Frmain w{dialogs, printer};
    int width = w.width();
    int left = 0;
};

TEST_P(LayoutTest, TwiceGivesTheSameGeometry) {
    const LayoutCase& c = GetParam();
    (w.*c.apply)();
    show();
    expectLayout(c);
    const QRect outer = w.frameGeometry();
    (w.*c.apply)();
    expectLayout(c);
    EXPECT_EQ(w.frameGeometry(), outer);
}

TEST_P(LayoutTest, AfterTheOtherLayout) {
    const LayoutCase& c = GetParam();
    if (c.hidesPicout) {
        w.baselayout();
        control(&w, QStringLiteral("Picout")).setVisible(true);
    } else {
        w.mlayout();
    }
    (w.*c.apply)();
    show();
    expectLayout(c);
}

// After a computation (the base layout) or the review, the window stays
// where the user put it and as large as the user made it; only a window
// too low for the review's lists grows, and stays on the screen.
TEST_P(LayoutTest, ShownWindowKeepsThePlaceAndSizeTheUserGaveIt) {
    const LayoutCase& c = GetParam();
    w.baselayout();
    w.show();
    for (const int height : {Twips::toPx(8700), Twips::toPx(7000)}) {
        w.setGeometry(60, 20, width + 50, height);
        const QRect placed = w.frameGeometry();
        (w.*c.apply)();
        const bool grows = c.hidesPicout && Twips::fromPx(placed.height()) < c.windowHeight;
        EXPECT_EQ(w.frameGeometry().topLeft(), placed.topLeft()) << height;
        EXPECT_EQ(w.frameGeometry().width(), placed.width()) << height;
        EXPECT_EQ(w.frameGeometry().height(), grows ? Twips::toPx(c.windowHeight) : placed.height())
            << height;
        expectPanes(c, Twips::windowHeight(&w));
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, LayoutTest,
                         ::testing::Values(LayoutCase{"baselayout", &Frmain::baselayout, 8000, 960,
                                                      1500, 1100, 240, false},
                                           LayoutCase{"mlayout", &Frmain::mlayout, 8500, 0, 3200,
                                                      2800, 1000, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LayoutPicout, BaseLayoutLeavesPicoutAsItWas) {
    FakeDialogs dialogs;
    FakePrinter printer;
    Frmain w{dialogs, printer};
    w.show();
    w.Picout->setVisible(false);
    w.baselayout();
    EXPECT_FALSE(w.Picout->isVisible());
    w.Picout->setVisible(true);
    w.baselayout();
    EXPECT_TRUE(w.Picout->isVisible());
}

// The review's lists and their frame show whole, also where the title and
// menu bars take more room than the layout allows for (a larger font).
TEST(ReviewLayout, ShowsTheListsWholeWhateverTheBarsTake) {
    for (const int menuPoints : {0, 30}) {
        FakeDialogs dialogs;
        FakePrinter printer;
        Frmain w{dialogs, printer};
        if (menuPoints > 0) {
            QFont big = w.menuBar()->font();
            big.setPointSize(menuPoints);
            w.menuBar()->setFont(big);
        }
        w.move(10, 0);
        w.show();
        QCoreApplication::processEvents();
        for (int twice = 0; twice < 2; ++twice) {
            w.mlayout();
            QCoreApplication::processEvents();
            const QWidget* client = w.centralWidget();
            const auto bottom = [&](const QWidget* c) {
                return c->mapTo(client, QPoint(0, c->height())).y();
            };
            EXPECT_LE(bottom(w.lvListView[0]), client->height()) << menuPoints;
            EXPECT_LE(bottom(w.F2), client->height()) << menuPoints;
            EXPECT_TRUE(screenArea(&w).contains(w.frameGeometry())) << menuPoints;
        }
    }
}

}  // namespace
}  // namespace korvel::test
