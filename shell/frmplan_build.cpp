/*
 * Builds the guided input panel Frmplan in three parts: the step list on the left, the input group
 * F1 on the right, and the list frame F2 below both. buildFrmplan creates the panel and then calls
 * the three builders in order. Since creation order sets stacking, later controls lie above
 * earlier ones where they overlap. Each control starts in its creation-time state: Commdf and
 * Cominput[1] are hidden, the paging buttons are disabled, and only the first list is shown.
 */
#include "shell/frmplan_build.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "shell/frmain_build.h"
#include "ui/control_names.h"
#include "ui/picture.h"
#include "ui/twips.h"

namespace korvel {

namespace {

// Display order of the step list: the step name picture of each row and
// whether the row is indented (the two load steps under "荷载情况").
struct StepRow {
    // Index of the step-name picture; it also indexes c.Imbutton.
    int imbutton;
    bool indented;
};
// Display order differs from picture order. For example, row 4 shows picture 7, and rows 5 to 7
// show pictures 4 to 6. Imao is indexed by row, Imbutton by picture.
constexpr StepRow kStepRows[8] = {{0, false}, {1, false}, {2, false}, {3, false},
                                  {7, false}, {4, false}, {5, true},  {6, true}};
// All distances here are in twips.
constexpr int kStepTop = 180;
constexpr int kStepPitch = 525;
constexpr int kMarkerSide = 360;
constexpr int kNameWidth = 1920;
constexpr int kNameHeight = 330;
constexpr int kIndent = 180;

QPushButton* button(QWidget* parent, const QString& name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

void buildStepList(QWidget* frmplan, FrmplanControls& c) {
    c.Picture1 = new Picture(frmplan, QStringLiteral(":/steps.svg"));
    c.Picture1->setObjectName(QStringLiteral("Picture1"));
    Twips::setGeometry(c.Picture1, 120, 120, 2625, 4530);
    for (int row = 0; row < 8; ++row) {
        const StepRow& step = kStepRows[row];
        // For example, row 4 has top 180 + 4 × 525 = 2280. The last row, 7, has top 3855, and its
        // name ends at 4185, inside Picture1's 4530-twip height.
        const int top = kStepTop + row * kStepPitch;
        const int indent = step.indented ? kIndent : 0;
        auto* marker = new Picture(c.Picture1);
        marker->setObjectName(arrayName("Imao", row));
        // The marker is 30 twips taller than the name, so lifting it by 15 centres it on the name
        // row.
        Twips::setGeometry(marker, 90 + indent, top - 15, kMarkerSide, kMarkerSide);
        c.Imao[row] = marker;
        auto* name =
            new Picture(c.Picture1, QStringLiteral(":/step_name_%1.svg").arg(step.imbutton));
        name->setObjectName(arrayName("Imbutton", step.imbutton));
        // Indented rows move right by 180 and shrink by 180, so every name still ends at 510 +
        // 1920 = 2430.
        Twips::setGeometry(name, 510 + indent, top, kNameWidth - indent, kNameHeight);
        c.Imbutton[step.imbutton] = name;
    }
}

void buildInputFrame(QWidget* frmplan, FrmplanControls& c) {
    c.F1 = new QGroupBox(QStringLiteral("标题输入："), frmplan);
    c.F1->setObjectName(QStringLiteral("F1"));
    // Starts at 2880, to the right of Picture1, which ends at 120 + 2625 = 2745.
    Twips::setGeometry(c.F1, 2880, 0, 6135, 4575);
    // The pages are built before Commdf and Picinput, so those controls stack above the pages.
    buildPages(c);

    c.Commdf = button(c.F1, QStringLiteral("Commdf"), QStringLiteral("开始计算"));
    Twips::setGeometry(c.Commdf, 5010, 840, 1005, 375);
    c.Commdf->hide();

    c.Picinput = new QFrame(c.F1);
    c.Picinput->setObjectName(QStringLiteral("Picinput"));
    setBackground(c.Picinput, kPanelColor);
    Twips::setGeometry(c.Picinput, 5010, 3360, 1005, 615);
    c.Cominput[0] = button(c.Picinput, arrayName("Cominput", 0), QStringLiteral("确定"));
    c.Cominput[1] = button(c.Picinput, arrayName("Cominput", 1), QStringLiteral("下一个"));
    // Both buttons share one spot, so at most one should be visible. Cominput[1] starts hidden.
    for (QPushButton* b : c.Cominput) Twips::setGeometry(b, 0, 120, 1005, 375);
    c.Cominput[1]->hide();
}

void buildListFrame(QWidget* frmplan, FrmplanControls& c) {
    c.F2 = new QFrame(frmplan);
    c.F2->setObjectName(QStringLiteral("F2"));
    c.F2->setFrameShape(QFrame::StyledPanel);
    // Top at 4680, below F1, which ends at 4575, and below Picture1, which ends at 4650.
    Twips::setGeometry(c.F2, 0, 4680, 8970, 1500);
    // The lists lie above the paging panel where the two overlap; the
    // buttons stand in the panel's uncovered right part.
    c.Picleck = new QFrame(c.F2);
    c.Picleck->setObjectName(QStringLiteral("Picleck"));
    setBackground(c.Picleck, kPanelColor);
    Twips::setGeometry(c.Picleck, 6240, 240, 2655, 1150);
    const QString captions[3] = {QStringLiteral("上一页"), QStringLiteral("下一页"),
                                 QStringLiteral("修改")};
    for (int i = 0; i < 3; ++i) {
        c.Comcleck[i] = button(c.Picleck, arrayName("Comcleck", i), captions[i]);
        // Tops fall at 30, 400 and 770. The last button ends at 1115, inside Picleck's height of
        // 1150.
        Twips::setGeometry(c.Comcleck[i], 1080, 30 + i * 370, 1095, 345);
        c.Comcleck[i]->setEnabled(false);
    }
    for (int i = 0; i < 7; ++i) {
        auto* list = new QTreeWidget(c.F2);
        list->setObjectName(arrayName("lvListView", i));
        list->setRootIsDecorated(false);
        list->setColumnCount(0);
        list->setAllColumnsShowFocus(true);
        list->header()->setStretchLastSection(false);
        Twips::setGeometry(list, 120, 240, 7000, 1095);
        // All seven lists share one rectangle, and only list 0 starts visible.
        list->setVisible(i == 0);
        c.lvListView[i] = list;
    }
}

}  // namespace

void buildFrmplan(QWidget* window, FrmplanControls& c) {
    c.Frmplan = new QFrame(window);
    c.Frmplan->setObjectName(QStringLiteral("Frmplan"));
    setBackground(c.Frmplan, kPanelColor);
    // Placed 3120 twips down in the window.
    Twips::setGeometry(c.Frmplan, 0, 3120, 8895, 6375);
    buildStepList(c.Frmplan, c);
    buildInputFrame(c.Frmplan, c);
    buildListFrame(c.Frmplan, c);
}

}  // namespace korvel
