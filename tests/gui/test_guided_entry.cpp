// The guided road: the step sequence of "确定", the control data with its
// question, row entry with "下一个", load counts, the type pickers, and the
// whole road from the first texts to the report.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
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

QStringList items(const QComboBox& box) {
    QStringList texts;
    for (int i = 0; i < box.count(); ++i) texts << box.itemText(i);
    return texts;
}

bool locked(QLineEdit& field) {
    const QPalette p = field.palette();
    return field.isReadOnly() && p.color(QPalette::Base) == QColor(255, 192, 255) &&
           p.color(QPalette::Text) == QColor(0, 0, 255);
}

// The report korvel-batch writes for `raw`.
QString batchReport(const QString& raw) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("frame.dat")));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(raw.toUtf8());
    file.close();
    QProcess batch;
    batch.start(QStringLiteral(KORVEL_BATCH_BIN), {file.fileName()});
    EXPECT_TRUE(batch.waitForFinished(60000));
    EXPECT_EQ(batch.exitCode(), 0) << batch.readAllStandardError().toStdString();
    return QString::fromUtf8(batch.readAllStandardOutput());
}

using GuidedRoad = GuidedTest;

TEST_F(GuidedRoad, FirstTextsComputeToTheReportOfTheBatchTool) {
    walkTo(8);
    EXPECT_TRUE(shown(QStringLiteral("Commdf")));
    EXPECT_FALSE(shown(arrayName("Cominput", 0)));
    EXPECT_FALSE(shown(arrayName("Cominput", 1)));
    dialogs.answer(MsgAnswer::Yes);  // "核对完毕，开始计算？"
    click(w, QStringLiteral("Commdf"));
    EXPECT_EQ(lastMessage().prompt, QStringLiteral("核对完毕，开始计算？"));
    const QString report = w->Tsend1->toPlainText();
    ASSERT_FALSE(report.isEmpty());
    EXPECT_EQ(report, batchReport(firstTextsRawData(w->T1[2]->text())));
    EXPECT_TRUE(report.contains(QStringLiteral("平面刚结构1")));
    EXPECT_TRUE(shown(QStringLiteral("Picout")));
    EXPECT_FALSE(shown(QStringLiteral("Frmplan")));
}

// A computation that fails leaves the review, so the row at fault can be
// corrected and the frame computed again.
TEST_F(GuidedRoad, FailedComputationIsCorrectedInTheReview) {
    walkTo(8);
    auto correctEndNodeOfMember2 = [this](const QString& node) {
        Q_EMIT list(2).itemClicked(list(2).topLevelItem(1), 0);
        EXPECT_EQ(caption(), QStringLiteral("数据修改："));
        fill(arrayName("C3", 1), node);
        click(w, arrayName("Comcleck", 2));
    };
    correctEndNodeOfMember2(QStringLiteral("1"));  // node 3 now hangs free
    EXPECT_EQ(w->document().frame().elemEndNode[2], 1);
    dialogs.answer(MsgAnswer::Yes);
    dialogs.answer(MsgAnswer::Ok);
    click(w, QStringLiteral("Commdf"));
    EXPECT_EQ(lastMessage().prompt, QStringLiteral("数据有误，请你检查！"));
    EXPECT_EQ(lastMessage().title, QStringLiteral("计算出错："));
    EXPECT_TRUE(w->Tsend1->toPlainText().isEmpty());
    EXPECT_TRUE(shown(QStringLiteral("Frmplan")));
    correctEndNodeOfMember2(QStringLiteral("3"));
    EXPECT_EQ(list(2).topLevelItem(1)->text(2), QStringLiteral("3"));
    dialogs.answer(MsgAnswer::Yes);
    click(w, QStringLiteral("Commdf"));
    EXPECT_EQ(w->Tsend1->toPlainText(), batchReport(firstTextsRawData(w->T1[2]->text())));
}

TEST_F(GuidedRoad, EveryRowOfTheFirstTextsReachesTheModel) {
    walkTo(8);
    const Frame& f = w->document().frame();
    EXPECT_DOUBLE_EQ(f.modulusE.num(), 2.1e8);
    EXPECT_EQ(f.elementCount, 2);
    EXPECT_EQ(f.nodeCount, 3);
    EXPECT_EQ(f.constraintCount, 3);
    EXPECT_DOUBLE_EQ(f.loadCaseCount.num(), 1);
    EXPECT_EQ(f.elemStartNode[2].num(), 2);
    EXPECT_EQ(f.elemEndNode[2], 3);
    EXPECT_DOUBLE_EQ(f.elemArea[1].num(), 0.0102);
    EXPECT_DOUBLE_EQ(f.elemInertia[2].num(), 32240e-8);
    EXPECT_EQ(f.nodeX[3].num(), 6);
    EXPECT_EQ(f.nodeY[3].num(), 4);
    EXPECT_EQ(f.supportCode[1].num(), 11);
    EXPECT_EQ(f.supportCode[3].num(), 13);
    EXPECT_EQ(f.nodalLoadCount, 1);
    EXPECT_EQ(f.nodalLoadNode[1].num(), 3);
    EXPECT_EQ(f.nodalLoadPY[1].num(), -20);
    EXPECT_EQ(f.memberLoadCount, 1);
    EXPECT_EQ(f.memberLoadType[1].num(), 1);
    EXPECT_EQ(f.memberLoadValue[1].num(), -40);
    EXPECT_EQ(f.memberLoadDist[1].num(), 2);
    EXPECT_EQ(w->guided().state().step, GuidedStep::Review);
}

TEST_F(GuidedRoad, ControlDataAskBeforeAllocatingAndRefuseAnEmptyField) {
    confirm();
    EXPECT_EQ(caption(), QStringLiteral("弹模及控制数据输入："));
    // No: back to the control data, nothing asked beyond the question.
    confirmControlData(MsgAnswer::No);
    EXPECT_EQ(lastMessage().prompt, QStringLiteral("本栏数据关系数组分配,是否继续？"));
    EXPECT_EQ(lastMessage().title, QStringLiteral("请仔细核对:"));
    EXPECT_EQ(lastMessage().buttons, MsgButtons::YesNo);
    EXPECT_EQ(w->guided().state().step, GuidedStep::Control);
    EXPECT_TRUE(shown(arrayName("P", 1)));
    // Yes with an empty field: the question still comes, then the message.
    fill(arrayName("t2", 3), QString());
    dialogs.answer(MsgAnswer::Yes);
    dialogs.answer(MsgAnswer::Ok);
    confirm();
    ASSERT_EQ(dialogs.messages.size(), 3U);
    EXPECT_EQ(dialogs.messages[1].prompt, QStringLiteral("本栏数据关系数组分配,是否继续？"));
    EXPECT_EQ(lastMessage().prompt, kUnknown + QStringLiteral("\n请填写：约束条件总数"));
    EXPECT_EQ(lastMessage().title, QStringLiteral("弹模及控制数据输入："));
    EXPECT_EQ(w->guided().state().step, GuidedStep::Control);
    EXPECT_EQ(w->document().frame().elemStartNode.upper(), 0);
    EXPECT_EQ(list(1).topLevelItemCount(), 0);
    // Yes with every field filled: on to the members.
    fill(arrayName("t2", 3), QStringLiteral("3"));
    confirmControlData();
    EXPECT_EQ(caption(), QStringLiteral("杆件单元(1)数据输入："));
    EXPECT_TRUE(shown(arrayName("P", 2)));
    EXPECT_FALSE(shown(arrayName("P", 1)));
    EXPECT_TRUE(shown(arrayName("Cominput", 1)));
    EXPECT_FALSE(shown(arrayName("Cominput", 0)));
    EXPECT_TRUE(control(w, "Comcleck", 0).isEnabled());
}

TEST_F(GuidedRoad, ConfirmedControlDataFillThePickersAndAllocateTheMembers) {
    walkTo(2);
    const QStringList nodes = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    for (const char* name : {"C3(0)", "C3(1)", "C5", "C6"}) {
        EXPECT_EQ(items(combo(QString::fromLatin1(name))), nodes) << name;
    }
    EXPECT_EQ(items(combo(QStringLiteral("C7"))), QStringList({"1", "2"}));
    // The typed texts stay as they were.
    EXPECT_EQ(combo(arrayName("C3", 1)).currentText(), QStringLiteral("2"));
    EXPECT_EQ(w->document().frame().elemStartNode.upper(), 2);
    EXPECT_EQ(w->document().frame().elemEndNode.upper(), 2);
    EXPECT_EQ(w->document().frame().elemInertia.upper(), 2);
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(locked(control<QLineEdit>(w, "t2", i))) << i;
    EXPECT_FALSE(control<QLineEdit>(w, "t2", 0).isReadOnly());
}

struct CountCase {
    const char* name;
    int field;  // t2(field)
    const char* text;
    const char* reason;
};
std::string caseName(const testing::TestParamInfo<CountCase>& info) { return info.param.name; }

class ControlDataRefusal : public GuidedTest, public testing::WithParamInterface<CountCase> {};

TEST_P(ControlDataRefusal, KeepsTheControlDataAndAllocatesNothing) {
    const CountCase& c = GetParam();
    confirm();
    fill(arrayName("t2", c.field), QString::fromUtf8(c.text));
    dialogs.answer(MsgAnswer::Yes);
    dialogs.answer(MsgAnswer::Ok);
    confirm();
    EXPECT_EQ(lastMessage().prompt, QString::fromUtf8(c.reason));
    EXPECT_EQ(lastMessage().title, QStringLiteral("弹模及控制数据输入："));
    EXPECT_EQ(w->guided().state().step, GuidedStep::Control);
    EXPECT_EQ(w->document().frame().elementCount, 0);
    EXPECT_EQ(w->document().frame().elemStartNode.upper(), 0);
    EXPECT_EQ(combo(QStringLiteral("C7")).count(), 0);
    EXPECT_TRUE(shown(arrayName("P", 1)));
    EXPECT_FALSE(control<QLineEdit>(w, "t2", 1).isReadOnly());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ControlDataRefusal,
    testing::Values(
        CountCase{"zero_members", 1, "0", "单元总数“0”不是 1～32767 之间的整数，请检查您的输入！"},
        CountCase{"negative_members", 1, "-2",
                  "单元总数“-2”不是 1～32767 之间的整数，请检查您的输入！"},
        CountCase{"fractional_members", 1, "2.5",
                  "单元总数“2.5”不是 1～32767 之间的整数，请检查您的输入！"},
        CountCase{"letters_members", 1, "abc",
                  "单元总数“abc”不是 1～32767 之间的整数，请检查您的输入！"},
        CountCase{"number_then_letters", 1, "2x",
                  "单元总数“2x”不是 1～32767 之间的整数，请检查您的输入！"},
        CountCase{"members_beyond_16_bits", 1, "32768",
                  "单元总数“32768”不是 1～32767 之间的整数，请检查您的输入！"},
        CountCase{
            "nodes_beyond_the_numbering", 2, "10923",
            "结点总数“10923”不是 1～10922 之间的整数（每个结点有 3 个自由度，自由度总数不能超过 "
            "32767），请检查您的输入！"},
        CountCase{"zero_constraints", 3, "0",
                  "约束条件总数“0”不是 1～32767 之间的整数，请检查您的输入！"},
        CountCase{"modulus_beyond_a_double", 0, "1e400",
                  "弹模E“1e400”超出数值范围，请检查您的输入！"}),
    caseName);

TEST_F(GuidedRoad, CountsWithBlanksAndTheLargestCountsAreTaken) {
    confirm();
    fill(arrayName("t2", 1), QStringLiteral(" 2 "));
    fill(arrayName("t2", 2), QStringLiteral("10922"));
    confirmControlData();
    EXPECT_EQ(w->document().frame().elementCount, 2);
    EXPECT_EQ(w->document().frame().nodeCount, 10922);
    EXPECT_EQ(combo(QStringLiteral("C6")).count(), 10922);
    EXPECT_EQ(caption(), QStringLiteral("杆件单元(1)数据输入："));
}

// Captions of F1 before each row and after the last one, table by table.
struct CaptionCase {
    const char* name;
    int step;
    std::vector<const char*> captions;  // before row 1, after row 1, ...
};
std::string captionName(const testing::TestParamInfo<CaptionCase>& info) { return info.param.name; }

class RowCaptions : public GuidedTest, public testing::WithParamInterface<CaptionCase> {};

TEST_P(RowCaptions, NameTheNextRowAndStayOnTheLast) {
    const CaptionCase& c = GetParam();
    walkTo(c.step);
    if (c.step == 4) pick(QStringLiteral("ICombo1"), 1);
    if (c.step == 6) confirmLoadCount(QStringLiteral("Comyes2"), QStringLiteral("2"));
    if (c.step == 7) {
        confirmLoadCount(QStringLiteral("Comyes1"), QStringLiteral("2"));
        pick(QStringLiteral("ICombo2"), 2);
    }
    EXPECT_EQ(caption(), QString::fromUtf8(c.captions[0]));
    for (std::size_t row = 1; row < c.captions.size(); ++row) {
        EXPECT_TRUE(shown(arrayName("Cominput", 1))) << row;
        EXPECT_FALSE(shown(arrayName("Cominput", 0))) << row;
        next();
        EXPECT_EQ(caption(), QString::fromUtf8(c.captions[row])) << "after row " << row;
    }
    EXPECT_FALSE(shown(arrayName("Cominput", 1)));
    EXPECT_TRUE(shown(arrayName("Cominput", 0)));
    EXPECT_TRUE(dialogs.messages.empty() || !lastMessage().prompt.startsWith(kUnknown));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RowCaptions,
    testing::Values(
        CaptionCase{"members",
                    2,
                    {"杆件单元(1)数据输入：", "杆件单元(2)数据输入：", "杆件单元(2)数据输入："}},
        CaptionCase{
            "nodes",
            3,
            {"结点(1)坐标输入：", "结点(2)坐标输入：", "结点(3)坐标输入：", "结点(3)坐标输入："}},
        CaptionCase{"supports_change_wording_at_row_2",
                    4,
                    {"支承条件(1)：", "支座条件(2)：", "支座条件(3)：", "支座条件(3)："}},
        CaptionCase{"nodal_loads",
                    6,
                    {"第(1)个结点荷载输入：", "第(2)个结点荷载输入：", "第(2)个结点荷载输入："}},
        CaptionCase{"member_loads",
                    7,
                    {"第(1)个单元荷载输入：", "第(2)个单元荷载输入：", "第(2)个单元荷载输入："}}),
    captionName);

}  // namespace
}  // namespace korvel::test
