// The step sequence of "确定": each click advances the guided input by one
// panel, from the title to the review.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include "guided/field_checks.h"
#include "guided/guided_panels.h"
#include "shell/frmain.h"
#include "ui/locked_field.h"
#include "ui/picture.h"

namespace korvel {

namespace {

// Hides the panel before `shown` and shows that one, with the focus on `field`.
void turnPage(Frmain& w, int shown, QWidget* field) {
    w.P[static_cast<std::size_t>(shown - 1)]->setVisible(false);
    w.P[static_cast<std::size_t>(shown)]->setVisible(true);
    field->setFocus();
}

// "下一个" takes the rows of the table `key` from now on.
void startRows(Frmain& w, const char* key) {
    w.frame.activeListKey = key;
    w.Cominput[0]->setVisible(false);
    w.Cominput[1]->setVisible(true);
}

// The numbers 1..n as the items of a number picker; the typed text stays.
void fillPicker(QComboBox* combo, const QStringList& numbers) {
    const QString text = combo->currentText();
    combo->addItems(numbers);
    combo->setEditText(text);
}

QStringList numbersUpTo(double n) {
    QStringList numbers;
    numbers.reserve(static_cast<qsizetype>(n));
    for (int i = 1; i <= n; ++i) numbers << QString::number(i);
    return numbers;
}

void titleDone(Frmain& w) {
    w.headlay(1);
    w.createColumns(0);
    w.add1();
    w.F1->setTitle(QStringLiteral("弹模及控制数据输入："));
    turnPage(w, 1, w.t2[0]);
    w.frame.wizardPage = 0;
}

// Why the counts of the control data cannot be used; empty when they can.
QString countsRefusal(const Frmain& w) {
    QString reason = numberRefusal(QStringLiteral("弹模E"), w.t2[0]->text());
    if (reason.isEmpty()) {
        reason = countRefusal(QStringLiteral("单元总数"), w.t2[1]->text(), 1, kMaxRows);
    }
    if (reason.isEmpty()) {
        reason = countRefusal(QStringLiteral("结点总数"), w.t2[2]->text(), 1, kMaxNodes);
    }
    if (reason.isEmpty()) {
        reason = countRefusal(QStringLiteral("约束条件总数"), w.t2[3]->text(), 1, kMaxRows);
    }
    return reason;
}

// The confirmed allocation of the control data; the step counter goes back
// to 1 unless the user confirms complete, usable data.
void controlDataDone(Frmain& w) {
    Frame& f = w.frame;
    f.dataValid = true;
    for (int i = 0; i <= 3; ++i) {
        if (w.t2[static_cast<std::size_t>(i)]->text().isEmpty()) f.dataValid = false;
    }
    if (!allocationConfirmed(w)) {
        f.entryCounters[0] = 1;
        return;
    }
    if (!f.dataValid) {
        f.entryCounters[0] = 1;
        unknownParameter(w, missingFields({w.t2[0], w.t2[1], w.t2[2], w.t2[3]}));
        return;
    }
    if (const QString reason = countsRefusal(w); !reason.isEmpty()) {
        f.entryCounters[0] = 1;
        refuse(w, reason);
        return;
    }
    w.seelist(1);
    w.headlay(2);
    w.createColumns(1);
    w.add2();
    const QStringList nodes = numbersUpTo(f.nodeCount);
    for (QComboBox* picker : {w.C3[0], w.C3[1], w.C5, w.C6}) fillPicker(picker, nodes);
    fillPicker(w.C7, numbersUpTo(f.elementCount));
    const auto n = static_cast<long>(f.elementCount);
    allocateElements(f, n);
    w.F1->setTitle(QStringLiteral("杆件单元(1)数据输入："));
    turnPage(w, 2, w.C3[0]);
    startRows(w, "z1");
    f.wizardPage = 1;
    w.Comcleck[0]->setEnabled(true);
}

void membersDone(Frmain& w) {
    Frame& f = w.frame;
    w.headlay(3);
    w.F1->setTitle(QStringLiteral("结点(1)坐标输入："));
    allocateNodes(f, static_cast<long>(f.nodeCount));
    turnPage(w, 3, w.T4[0]);
    startRows(w, "z2");
    w.Comcleck[0]->setEnabled(true);
    f.wizardPage = 2;
}

void nodesDone(Frmain& w) {
    Frame& f = w.frame;
    w.headlay(4);
    w.F1->setTitle(QStringLiteral("支承条件(1)："));
    const auto n = static_cast<long>(f.constraintCount);
    allocateConstraints(f, n);
    f.supportNodeText.allocate(n);
    turnPage(w, 4, w.C5);
    startRows(w, "z3");
    w.Comcleck[0]->setEnabled(true);
    f.wizardPage = 3;
}

// The heading step "荷载情况" is passed at once: the counter jumps to 6.
void supportsDone(Frmain& w) {
    w.headlay(5);
    w.frame.entryCounters[0] = 6;
    w.Imao[6]->setPicture(w.ImageList1->path(1));
    w.Imao[5]->setPicture(w.ImageList1->path(2));
    w.Cominput[0]->setVisible(false);
    showRowFields({w.T6[1], w.T6[2], w.T6[3], w.C6}, false);
    w.F1->setTitle(QStringLiteral("结点荷载总数输入："));
    turnPage(w, 5, w.T6[0]);
    w.Comcleck[0]->setEnabled(true);
    w.frame.wizardPage = 4;
}

// A load count is final once its panel is left: a count of 0 left its
// field open and its "确定" shown, and a count confirmed later (in the
// review, where the member-load panel stays on screen) would leave rows
// without values.
void closeCount(QLineEdit* field, QPushButton* button) {
    button->setVisible(false);
    lockField(field);
}

void nodalLoadsDone(Frmain& w) {
    closeCount(w.T6[0], w.Comyes2);
    w.Imao[7]->setPicture(w.ImageList1->path(1));
    w.Imao[6]->setPicture(w.ImageList1->path(3));
    w.Cominput[0]->setVisible(false);
    showRowFields({w.T7[1], w.T7[2], w.C7, w.ICombo2}, false);
    w.F1->setTitle(QStringLiteral("非结点荷载输入："));
    turnPage(w, 6, w.T7[0]);
    w.Comcleck[0]->setEnabled(true);
    w.frame.wizardPage = 5;
}

void memberLoadsDone(Frmain& w) {
    closeCount(w.T7[0], w.Comyes1);
    w.Imao[7]->setPicture(w.ImageList1->path(3));
    w.frame.wizardPage = 6;
    w.check();
    w.Picout->setVisible(true);
}

}  // namespace

void Frmain::Cominput_Click(int index) {
    if (index == 1) {
        enterRow(*this);
        return;
    }
    if (index != 0) return;
    frame.entryCounters[0] += 1;
    const double step = frame.entryCounters[0];
    if (step == 1)
        titleDone(*this);
    else if (step == 2)
        controlDataDone(*this);
    else if (step == 3)
        membersDone(*this);
    else if (step == 4)
        nodesDone(*this);
    else if (step == 5)
        supportsDone(*this);
    else if (step == 7)
        nodalLoadsDone(*this);
    else if (step == 8)
        memberLoadsDone(*this);
}

}  // namespace korvel
