// The base layout and the review layout, each applied twice and after the
// other, in the shown window.
#include <gtest/gtest.h>

#include <QFrame>
#include <QTreeWidget>

#include "common/case_printer.h"
#include "fake_dialogs.h"
#include "gui_helpers.h"
#include "shell/frmain.h"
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
    void SetUp() override {
        w.move(40, 200);
        w.show();
    }

    void expectLayout(const LayoutCase& c) {
        EXPECT_EQ(Twips::windowTop(&w), 0);
        EXPECT_EQ(Twips::windowHeight(&w), c.windowHeight);
        EXPECT_EQ(w.frameGeometry().height(), Twips::toPx(c.windowHeight));
        EXPECT_EQ(w.frameGeometry().x(), 40) << "the left position stays";
        EXPECT_EQ(w.width(), width) << "the width stays";
        auto& frmplan = control(&w, QStringLiteral("Frmplan"));
        EXPECT_EQ(Twips::top(&frmplan), c.frmplanTop);
        EXPECT_EQ(Twips::height(&frmplan), c.windowHeight);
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
};

TEST_P(LayoutTest, TwiceGivesTheSameGeometry) {
    const LayoutCase& c = GetParam();
    (w.*c.apply)();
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
    expectLayout(c);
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

}  // namespace
}  // namespace korvel::test
