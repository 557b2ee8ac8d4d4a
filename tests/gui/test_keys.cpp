// The keyboard as a desktop user expects it: Enter in a guided field
// presses the visible "下一个" or "确定" (in a load count field the panel's
// own "确定"), and Esc closes the about box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <ostream>
#include <string>

#include "gui_helpers.h"
#include "guided_road.h"
#include "shell/frmabout.h"

namespace korvel::test {
namespace {

struct EnterCase {
    const char* name;
    int step;           // walkTo(step) first; 0: the title panel as it opens
    int supportType;    // picked in ICombo1 first, 0 for none
    int rowsBefore;     // "下一个" clicked first
    const char* count;  // typed into the load count field first, or empty
    const char* field;  // where Enter is pressed
    bool asks;  // the press brings "本栏数据关系数组分配,是否继续？" (answered Yes)
    const char* caption;
    friend void PrintTo(const EnterCase& c, std::ostream* os) { *os << c.name; }
};

class EnterKeyTest : public GuidedTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EnterKeyTest, PressesTheButtonTheUserWouldClick) {
    const EnterCase& c = GetParam();
    if (c.step > 0) walkTo(c.step);
    if (c.supportType > 0) pick(QStringLiteral("ICombo1"), c.supportType);
    for (int i = 0; i < c.rowsBefore; ++i) next();
    if (*c.count != '\0') fill(QString::fromUtf8(c.field), QString::fromUtf8(c.count));
    if (c.asks) dialogs.answer(MsgAnswer::Yes);
    const std::size_t messages = dialogs.messages.size();
    typeInto(w, QString::fromUtf8(c.field), QStringLiteral("\n"));
    EXPECT_EQ(caption(), QString::fromUtf8(c.caption));
    EXPECT_EQ(dialogs.messages.size(), messages + (c.asks ? 1u : 0u));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EnterKeyTest,
    ::testing::Values(
        EnterCase{"title_confirms", 0, 0, 0, "", "T1(0)", false, "弹模及控制数据输入："},
        EnterCase{"control_data_confirms", 1, 0, 0, "", "t2(2)", true, "杆件单元(1)数据输入："},
        EnterCase{"member_field_stores_a_row", 2, 0, 0, "", "T3(0)", false,
                  "杆件单元(2)数据输入："},
        EnterCase{"number_picker_stores_a_row", 2, 0, 0, "", "C3(1)", false,
                  "杆件单元(2)数据输入："},
        EnterCase{"after_the_last_row_confirms", 2, 0, 2, "", "T3(1)", false, "结点(1)坐标输入："},
        EnterCase{"type_picker_stores_a_row", 4, 2, 0, "", "ICombo1", false, "支座条件(2)："},
        EnterCase{"load_count_presses_the_panel_button", 6, 0, 0, "1", "T6(0)", true,
                  "第(1)个结点荷载输入："},
        EnterCase{"member_load_count_presses_the_panel_button", 7, 0, 0, "1", "T7(0)", true,
                  "第(1)个单元荷载输入："},
        EnterCase{"review_presses_nothing", 8, 0, 0, "", "T7(1)", false, "第(1)个单元荷载输入："}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuidedTest, EscClosesTheAboutBoxAndOtherKeysDoNot) {
    ::korvel::test::choose(w, QStringLiteral("mnuabout"));
    Frmabout* about = w->aboutBox();
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(about->isVisible());
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(about, &other);
    EXPECT_TRUE(about->isVisible());
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(about, &esc);
    EXPECT_FALSE(about->isVisible());
    ::korvel::test::choose(w, QStringLiteral("mnuabout"));
    EXPECT_EQ(w->aboutBox(), about) << "shown again as the same box";
    EXPECT_TRUE(about->isVisible());
}

}  // namespace
}  // namespace korvel::test
