// The guided road's row entry in detail: support codes and the type
// pickers, load counts, refused rows, the step markers and a new input.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "common/case_printer.h"
#include "gui_helpers.h"
#include "guided/guided_input.h"
#include "guided_road.h"
#include "ui/picture.h"

namespace korvel::test {
namespace {

using test::PrintTo;

const QString kUnknown = QStringLiteral("发现未知参数，请检查您的输入！");

struct SupportCase {
    const char* name;
    const char* node;
    int type;
    double code;
};
std::string supportName(const testing::TestParamInfo<SupportCase>& info) { return info.param.name; }

class SupportCode : public GuidedTest, public testing::WithParamInterface<SupportCase> {};

TEST_P(SupportCode, IsTheNodeTextFollowedByTheTypeDigit) {
    const SupportCase& c = GetParam();
    walkTo(4);
    fill(QStringLiteral("C5"), QString::fromUtf8(c.node));
    pick(QStringLiteral("ICombo1"), c.type);
    next();
    EXPECT_EQ(w->guided().state().supportType, c.type);
    EXPECT_EQ(w->document().frame().supportCode[1].num(), c.code);
    EXPECT_EQ(list(4).topLevelItem(0)->text(1).toStdString(), c.node);
    EXPECT_EQ(w->document().enteredRows(ItemKind::Constraint), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, SupportCode,
                         testing::Values(SupportCase{"node_3_vertical", "3", 2, 32},
                                         SupportCase{"node_12_horizontal", "12", 1, 121},
                                         SupportCase{"node_12_rotation", "12", 3, 123},
                                         SupportCase{"trailing_blank", "3 ", 2, 32}),
                         supportName);

using GuidedRows = GuidedTest;

TEST_F(GuidedRows, SupportRowNeedsAPickedTypeWhichThenStays) {
    walkTo(4);
    dialogs.answer(MsgAnswer::Ok);
    next();
    EXPECT_EQ(lastMessage().prompt, kUnknown + QStringLiteral("\n请选择：支承条件"));
    EXPECT_EQ(lastMessage().title, QStringLiteral("支承条件(1)："));
    EXPECT_EQ(w->document().enteredRows(ItemKind::Constraint), 0);
    const std::size_t messages = dialogs.messages.size();
    pick(QStringLiteral("ICombo1"), 3);
    next();
    fill(QStringLiteral("C5"), QStringLiteral("2"));
    next();  // the type picked for row 1 is still picked
    EXPECT_EQ(w->document().frame().supportCode[1].num(), 13);
    EXPECT_EQ(w->document().frame().supportCode[2].num(), 23);
    EXPECT_EQ(dialogs.messages.size(), messages);
}

TEST_F(GuidedRows, EmptyRowFieldIsRefusedUnderTheRowCaption) {
    walkTo(2);
    next();
    fill(arrayName("T3", 1), QString());
    dialogs.answer(MsgAnswer::Ok);
    next();
    EXPECT_EQ(lastMessage().prompt, kUnknown + QStringLiteral("\n请填写：惯性矩"));
    EXPECT_EQ(lastMessage().title, QStringLiteral("杆件单元(2)数据输入："));
    EXPECT_EQ(w->document().enteredRows(ItemKind::Element), 1);
    EXPECT_TRUE(shown(arrayName("Cominput", 1)));
}

// Rows the model cannot hold are refused with the reason; nothing is stored.
struct RefusedCase {
    const char* name;
    const char* field;
    const char* text;
    const char* reason;
};
std::string refusedName(const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; }

class RefusedMemberRow : public GuidedTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedMemberRow, StoresNothing) {
    const RefusedCase& c = GetParam();
    walkTo(2);
    fill(QString::fromLatin1(c.field), QString::fromUtf8(c.text));
    dialogs.answer(MsgAnswer::Ok);
    next();
    EXPECT_EQ(lastMessage().prompt, QString::fromUtf8(c.reason));
    EXPECT_EQ(lastMessage().title, QStringLiteral("杆件单元(1)数据输入："));
    EXPECT_EQ(w->document().enteredRows(ItemKind::Element), 0);
    EXPECT_EQ(w->document().frame().elemEndNode[1], 0);
    EXPECT_EQ(list(2).topLevelItemCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedMemberRow,
    testing::Values(
        RefusedCase{"end_node_beyond_16_bits", "C3(1)", "40000",
                    "末端号“40000”超出 -32768～32767，不能作为结点号保存，请检查您的输入！"},
        RefusedCase{"end_node_half_rounds_beyond", "C3(1)", "32767.5",
                    "末端号“32767.5”超出 -32768～32767，不能作为结点号保存，请检查您的输入！"},
        RefusedCase{"area_beyond_a_double", "T3(0)", "1e400",
                    "面积“1e400”超出数值范围，请检查您的输入！"}),
    refusedName);

TEST_F(GuidedRows, EndNodeAtTheLimitIsStored) {
    walkTo(2);
    fill(arrayName("C3", 1), QStringLiteral("-32768.5"));  // half to even: -32768
    next();
    EXPECT_EQ(w->document().frame().elemEndNode[1], -32768);
}

TEST_F(GuidedRows, NodalLoadCountZeroSkipsTheTable) {
    walkTo(6);
    EXPECT_EQ(caption(), QStringLiteral("结点荷载总数输入："));
    EXPECT_FALSE(shown(arrayName("Cominput", 0)));
    EXPECT_FALSE(shown(QStringLiteral("C6")));
    confirmLoadCount(QStringLiteral("Comyes2"), QStringLiteral("0"));
    EXPECT_TRUE(shown(arrayName("Cominput", 0)));
    EXPECT_TRUE(shown(QStringLiteral("Comyes2")));
    EXPECT_FALSE(control<QLineEdit>(w, "T6", 0).isReadOnly());
    EXPECT_EQ(w->document().frame().nodalLoadCount, 0);
    EXPECT_EQ(w->document().frame().nodalLoadNode.upper(), 0);
    EXPECT_EQ(list(5).columnCount(), 0);
    confirm();
    EXPECT_TRUE(shown(arrayName("P", 6)));
    EXPECT_EQ(caption(), QStringLiteral("非结点荷载输入："));
}

TEST_F(GuidedRows, NodalLoadCountTwoOpensTheRows) {
    walkTo(6);
    confirmLoadCount(QStringLiteral("Comyes2"), QStringLiteral("2"));
    EXPECT_EQ(caption(), QStringLiteral("第(1)个结点荷载输入："));
    QLineEdit& count = control<QLineEdit>(w, "T6", 0);
    EXPECT_TRUE(count.isReadOnly());
    EXPECT_EQ(count.palette().color(QPalette::Base), QColor(255, 192, 255));
    EXPECT_EQ(count.palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_FALSE(shown(QStringLiteral("Comyes2")));
    EXPECT_TRUE(shown(arrayName("Cominput", 1)));
    EXPECT_TRUE(shown(QStringLiteral("C6")));
    EXPECT_TRUE(shown(arrayName("T6", 2)));
    EXPECT_EQ(w->document().frame().nodalLoadCount, 2);
    EXPECT_EQ(w->document().frame().nodalLoadPM.upper(), 2);
    next();
    next();
    EXPECT_TRUE(shown(arrayName("Cominput", 0)));
    EXPECT_FALSE(shown(arrayName("Cominput", 1)));
    EXPECT_EQ(w->document().enteredRows(ItemKind::NodalLoad), 2);
}

// A count of 0 showed "确定"; a count of 2 confirmed afterwards takes it
// away again, so the table cannot be left half entered.
TEST_F(GuidedRows, NodalLoadCountZeroThenTwoNeedsBothRows) {
    walkTo(6);
    confirmLoadCount(QStringLiteral("Comyes2"), QStringLiteral("0"));
    confirmLoadCount(QStringLiteral("Comyes2"), QStringLiteral("2"));
    EXPECT_EQ(w->document().frame().nodalLoadCount, 2);
    EXPECT_TRUE(shown(arrayName("Cominput", 1)));
    EXPECT_FALSE(shown(arrayName("Cominput", 0)));
    next();
    EXPECT_FALSE(shown(arrayName("Cominput", 0)));
    next();
    EXPECT_TRUE(shown(arrayName("Cominput", 0)));
}

// A count of 0 leaves the panel's count open; once the panel is left the
// count is final, so no rows can be opened later (the review keeps the
// member-load panel on screen).
TEST_F(GuidedRows, LeftLoadPanelsKeepTheirCountOfZero) {
    walkTo(6);
    confirmLoadCount(QStringLiteral("Comyes2"), QStringLiteral("0"));
    confirm();
    EXPECT_TRUE(control<QLineEdit>(w, "T6", 0).isReadOnly());
    confirmLoadCount(QStringLiteral("Comyes1"), QStringLiteral("0"));
    EXPECT_TRUE(shown(QStringLiteral("Comyes1")));
    dialogs.answer(MsgAnswer::Ok);
    confirm();
    EXPECT_TRUE(shown(arrayName("P", 6)));
    EXPECT_FALSE(shown(QStringLiteral("Comyes1")));
    EXPECT_TRUE(control<QLineEdit>(w, "T7", 0).isReadOnly());
    EXPECT_EQ(w->document().frame().memberLoadCount, 0);
    // A new guided input opens both counts again.
    korvel::test::choose(w, QStringLiteral("mnucomput"));
    dialogs.answer(MsgAnswer::No);  // the guided input is not kept
    w = &ProgramTest::choose(1);
    EXPECT_FALSE(control<QLineEdit>(w, "T7", 0).isReadOnly());
    EXPECT_FALSE(control<QLineEdit>(w, "T6", 0).isReadOnly());
}

struct LoadCountCase {
    const char* name;
    const char* text;
};
std::string loadCountName(const testing::TestParamInfo<LoadCountCase>& info) {
    return info.param.name;
}

class RefusedLoadCount : public GuidedTest, public testing::WithParamInterface<LoadCountCase> {};

TEST_P(RefusedLoadCount, ChangesNothing) {
    walkTo(7);
    fill(arrayName("T7", 0), QString::fromUtf8(GetParam().text));
    dialogs.answer(MsgAnswer::Yes);
    dialogs.answer(MsgAnswer::Ok);
    click(w, QStringLiteral("Comyes1"));
    EXPECT_EQ(lastMessage().prompt,
              QStringLiteral("非结点载荷数“%1”不是 0～32767 之间的整数，请检查您的输入！")
                  .arg(QString::fromUtf8(GetParam().text)));
    EXPECT_EQ(lastMessage().title, QStringLiteral("非结点荷载输入："));
    EXPECT_EQ(w->document().frame().memberLoadCount, 0);
    EXPECT_EQ(w->document().frame().memberLoadElem.upper(), 0);
    EXPECT_TRUE(shown(QStringLiteral("Comyes1")));
    EXPECT_FALSE(shown(arrayName("Cominput", 0)));
    EXPECT_FALSE(shown(arrayName("Cominput", 1)));
    EXPECT_FALSE(control<QLineEdit>(w, "T7", 0).isReadOnly());
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedLoadCount,
                         testing::Values(LoadCountCase{"negative", "-1"},
                                         LoadCountCase{"fractional", "1.5"},
                                         LoadCountCase{"letters", "abc"},
                                         LoadCountCase{"beyond_16_bits", "40000"}),
                         loadCountName);

TEST_F(GuidedRows, LoadCountEmptyOrNoChangesNothing) {
    walkTo(6);
    dialogs.answer(MsgAnswer::Yes);
    dialogs.answer(MsgAnswer::Ok);
    click(w, QStringLiteral("Comyes2"));  // T6(0) is empty
    EXPECT_EQ(lastMessage().prompt, kUnknown + QStringLiteral("\n请填写：结点载荷数"));
    EXPECT_EQ(lastMessage().title, QStringLiteral("结点荷载总数输入："));
    confirmLoadCount(QStringLiteral("Comyes2"), QStringLiteral("2"), MsgAnswer::No);
    EXPECT_EQ(lastMessage().prompt, QStringLiteral("本栏数据关系数组分配,是否继续？"));
    EXPECT_EQ(w->document().frame().nodalLoadCount, 0);
    EXPECT_TRUE(shown(QStringLiteral("Comyes2")));
    EXPECT_FALSE(shown(arrayName("Cominput", 1)));
}

TEST_F(GuidedRows, MemberLoadRowNeedsAPickedType) {
    walkTo(7);
    confirmLoadCount(QStringLiteral("Comyes1"), QStringLiteral("1"));
    dialogs.answer(MsgAnswer::Ok);
    next();
    EXPECT_EQ(lastMessage().prompt, kUnknown + QStringLiteral("\n请选择：受载类型"));
    EXPECT_EQ(lastMessage().title, QStringLiteral("第(1)个单元荷载输入："));
    EXPECT_EQ(w->document().enteredRows(ItemKind::MemberLoad), 0);
    pick(QStringLiteral("ICombo2"), 1);
    next();
    EXPECT_EQ(w->guided().state().loadType, 1);
    EXPECT_EQ(w->document().enteredRows(ItemKind::MemberLoad), 1);
    EXPECT_EQ(w->document().frame().memberLoadType[1].num(), 1);
    EXPECT_EQ(w->document().frame().memberLoadElem[1].num(), 1);
    EXPECT_EQ(w->document().frame().memberLoadValue[1].num(), -40);
    EXPECT_EQ(w->document().frame().memberLoadDist[1].num(), 2);
}

QString marker(Frmain* w, int i) { return w->Imao[static_cast<std::size_t>(i)]->picture(); }

TEST_F(GuidedRows, StepMarkersFollowTheSteps) {
    EXPECT_EQ(marker(w, 0), w->ImageList1->path(1));
    for (int i = 1; i < 8; ++i) EXPECT_TRUE(marker(w, i).isEmpty()) << i;
    walkTo(6);
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(marker(w, i), w->ImageList1->path(2)) << i;
    EXPECT_EQ(marker(w, 6), w->ImageList1->path(1));
    EXPECT_TRUE(marker(w, 7).isEmpty());
    confirmLoadCount(QStringLiteral("Comyes2"), QStringLiteral("0"));
    confirm();
    EXPECT_EQ(marker(w, 6), w->ImageList1->path(3));
    EXPECT_EQ(marker(w, 7), w->ImageList1->path(1));
    confirmLoadCount(QStringLiteral("Comyes1"), QStringLiteral("0"));
    dialogs.answer(MsgAnswer::Ok);
    confirm();
    EXPECT_EQ(marker(w, 7), w->ImageList1->path(3));
    EXPECT_EQ(lastMessage().prompt, QStringLiteral("请你核对各项数据"));
    EXPECT_FALSE(shown(arrayName("Cominput", 0)));
}

// A new guided input from the start window keeps the field texts and the
// caption of F1, and unlocks the counts.
TEST_F(GuidedRows, NewGuidedInputStartsOverWithTheTextsLeft) {
    walkTo(7);
    korvel::test::choose(w, QStringLiteral("mnucomput"));
    dialogs.answer(MsgAnswer::No);  // the guided input is not kept
    w = &ProgramTest::choose(1);
    EXPECT_EQ(caption(), QStringLiteral("非结点荷载输入："));
    EXPECT_TRUE(shown(arrayName("P", 0)));
    EXPECT_FALSE(shown(arrayName("P", 6)));
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(control<QLineEdit>(w, "t2", i).isReadOnly()) << i;
    EXPECT_TRUE(control<QLineEdit>(w, "t2", 4).isReadOnly());
    EXPECT_EQ(combo(arrayName("C3", 1)).currentText(), QStringLiteral("3"));
    EXPECT_EQ(combo(arrayName("C3", 0)).count(), 0);
    EXPECT_EQ(w->document().frame().elementCount, 0);
    EXPECT_EQ(list(2).topLevelItemCount(), 0);
    EXPECT_EQ(combo(QStringLiteral("ICombo1")).currentIndex(), -1);
    walkTo(8);  // the same road works again
    EXPECT_EQ(w->document().frame().constraintCount, 3);
}

}  // namespace
}  // namespace korvel::test
