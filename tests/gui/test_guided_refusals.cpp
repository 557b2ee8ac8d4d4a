// A refusal of the guided input says which field is missing: the fixed
// first line, then the labels of the empty fields or the unpicked type.
// Nothing typed is lost: the refused fields keep their texts.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <ostream>
#include <string>
#include <vector>

#include "gui_helpers.h"
#include "guided/guided_input.h"
#include "guided_road.h"

namespace korvel::test {
namespace {

const QString kUnknown = QStringLiteral("发现未知参数，请检查您的输入！");

struct RefusalCase {
    const char* name;
    int step;                          // walkTo(step) first
    const char* countButton;           // a load count to confirm first, or empty
    std::vector<const char*> emptied;  // fields emptied before the refused click
    const char* pressed;               // the button that is refused
    const char* secondLine;
    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

class GuidedRefusalTest : public GuidedTest, public ::testing::WithParamInterface<RefusalCase> {
  protected:
    QString text(const QString& name) {
        QWidget& field = control(w, name);
        if (auto* line = qobject_cast<QLineEdit*>(&field)) return line->text();
        return control<QComboBox>(w, name).currentText();
    }
    // Every text field of the seven pages with its text.
    std::vector<std::pair<QString, QString>> texts() {
        std::vector<std::pair<QString, QString>> all;
        for (QLineEdit* line : w->findChildren<QLineEdit*>()) {
            if (!line->objectName().isEmpty()) all.emplace_back(line->objectName(), line->text());
        }
        for (QComboBox* box : w->findChildren<QComboBox*>()) {
            all.emplace_back(box->objectName(), box->currentText());
        }
        return all;
    }
};

TEST_P(GuidedRefusalTest, NamesTheMissingFieldsAndKeepsWhatWasTyped) {
    const RefusalCase& c = GetParam();
    walkTo(c.step);
    if (*c.countButton != '\0')
        confirmLoadCount(QString::fromUtf8(c.countButton), QStringLiteral("1"));
    for (const char* field : c.emptied) fill(QString::fromUtf8(field), QString());
    const auto before = texts();
    const GuidedStep step = w->guided().state().step;
    // The control data and the load counts ask "本栏数据关系数组分配,是否继续？" first.
    if (QString::fromUtf8(c.pressed) != arrayName("Cominput", 1)) dialogs.answer(MsgAnswer::Yes);
    dialogs.answer(MsgAnswer::Ok);
    click(w, QString::fromUtf8(c.pressed));
    EXPECT_EQ(lastMessage().prompt, kUnknown + QLatin1Char('\n') + QString::fromUtf8(c.secondLine));
    EXPECT_EQ(lastMessage().title, caption());
    EXPECT_EQ(texts(), before);
    EXPECT_EQ(w->guided().state().step, step);
}

INSTANTIATE_TEST_SUITE_P(
    Guided, GuidedRefusalTest,
    ::testing::Values(
        RefusalCase{"control_data_modulus", 1, "", {"t2(0)"}, "Cominput(0)", "请填写：弹模E"},
        RefusalCase{"control_data_two_counts",
                    1,
                    "",
                    {"t2(1)", "t2(3)"},
                    "Cominput(0)",
                    "请填写：单元总数、约束条件总数"},
        RefusalCase{"member_start_and_area",
                    2,
                    "",
                    {"C3(0)", "T3(0)"},
                    "Cominput(1)",
                    "请填写：始端号、面积"},
        RefusalCase{"node_y", 3, "", {"T4(1)"}, "Cominput(1)", "请填写：Y坐标"},
        RefusalCase{"support_type_not_picked", 4, "", {}, "Cominput(1)", "请选择：支承条件"},
        RefusalCase{"support_node_and_type",
                    4,
                    "",
                    {"C5"},
                    "Cominput(1)",
                    "请填写：结点号；请选择：支承条件"},
        RefusalCase{"support_displacement",
                    4,
                    "",
                    {"T5"},
                    "Cominput(1)",
                    "请填写：支座位移量；请选择：支承条件"},
        RefusalCase{"nodal_load_count", 6, "", {}, "Comyes2", "请填写：结点载荷数"},
        RefusalCase{"nodal_load_px_and_m",
                    6,
                    "Comyes2",
                    {"T6(1)", "T6(3)"},
                    "Cominput(1)",
                    "请填写：PX、M"},
        RefusalCase{"member_load_count", 7, "", {}, "Comyes1", "请填写：非结点载荷数"},
        RefusalCase{"member_load_element_and_type",
                    7,
                    "Comyes1",
                    {"C7"},
                    "Cominput(1)",
                    "请填写：受载单元号；请选择：受载类型"},
        RefusalCase{"member_load_distance",
                    7,
                    "Comyes1",
                    {"T7(2)"},
                    "Cominput(1)",
                    "请填写：荷载至始端距离；请选择：受载类型"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvel::test
