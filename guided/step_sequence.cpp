#include "guided/step_sequence.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <array>

#include "guided/field_checks.h"
#include "guided/guided_context.h"
#include "guided/guided_panels.h"
#include "review/data_lists.h"
#include "review/field_refusal.h"
#include "review/list_review.h"
#include "ui/frame_document.h"
#include "ui/locked_field.h"
#include "ui/picture.h"

namespace korvel {

namespace {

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

// A load count is final once its panel is left: a count of 0 left its
// field open and its "确定" shown, and a count confirmed later (in the
// review, where the member-load panel stays on screen) would leave rows
// without values.
void closeCount(QLineEdit* field, QPushButton* button) {
    button->setVisible(false);
    lockField(field);
}

}  // namespace

StepSequence::StepSequence(GuidedContext& g) : g_(g) {}

// The step after the current one opens its page; a page that refuses to
// open (the control data not usable) leaves the input where it was. The
// review is the last step.
void StepSequence::next() {
    using Opener = bool (StepSequence::*)();
    static constexpr std::array<Opener, 8> kOpeners{nullptr,
                                                    &StepSequence::openControl,
                                                    &StepSequence::openMembers,
                                                    &StepSequence::openNodes,
                                                    &StepSequence::openSupports,
                                                    &StepSequence::openNodalLoads,
                                                    &StepSequence::openMemberLoads,
                                                    &StepSequence::openReview};
    GuidedState& state = g_.state;
    if (state.step == GuidedStep::Review) return;
    const GuidedStep before = state.step;
    state.step = nextStep(before);
    if (!(this->*kOpeners[static_cast<std::size_t>(state.step)])()) state.step = before;
}

// Hides the panel before `shown` and shows that one, with the focus on `field`.
void StepSequence::turnPage(int shown, QWidget* field) {
    g_.c.P[static_cast<std::size_t>(shown - 1)]->setVisible(false);
    g_.c.P[static_cast<std::size_t>(shown)]->setVisible(true);
    field->setFocus();
}

// "下一个" takes the rows of table `d` from now on.
void StepSequence::startRows(const TableDescriptor& d) {
    g_.state.rowsOf = d.table;
    g_.c.Cominput[0]->setVisible(false);
    g_.c.Cominput[1]->setVisible(true);
}

bool StepSequence::openControl() {
    g_.lists.headlay(1);
    g_.lists.createColumns(0);
    g_.lists.add1();
    g_.c.F1->setTitle(QStringLiteral("弹模及控制数据输入："));
    turnPage(1, g_.c.t2[0]);
    return true;
}

// Why the counts of the control data cannot be used; empty when they can.
QString StepSequence::countsRefusal() const {
    const auto& t2 = g_.c.t2;
    QString reason = numberRefusal(QStringLiteral("弹模E"), t2[0]->text());
    if (reason.isEmpty()) {
        reason = countRefusal(QStringLiteral("单元总数"), t2[1]->text(), ItemKind::Element);
    }
    if (reason.isEmpty()) {
        reason = countRefusal(QStringLiteral("结点总数"), t2[2]->text(), ItemKind::Node);
    }
    if (reason.isEmpty()) {
        reason = countRefusal(QStringLiteral("约束条件总数"), t2[3]->text(), ItemKind::Constraint);
    }
    return reason;
}

// The confirmed allocation of complete, usable control data; otherwise the
// input stays at the control data.
bool StepSequence::controlDataConfirmed() {
    const auto& t2 = g_.c.t2;
    bool complete = true;
    for (int i = 0; i <= 3; ++i) {
        if (t2[static_cast<std::size_t>(i)]->text().isEmpty()) complete = false;
    }
    if (!allocationConfirmed(g_.dialogs)) return false;
    if (!complete) {
        unknownParameter(g_.dialogs, g_.c.F1->title(), missingFields({t2[0], t2[1], t2[2], t2[3]}));
        return false;
    }
    if (const QString reason = countsRefusal(); !reason.isEmpty()) {
        refuse(g_.dialogs, g_.c.F1->title(), reason);
        return false;
    }
    return true;
}

// Shows the page of table `d` with the focus on `field`; the review may
// page back to it.
void StepSequence::showPage(const TableDescriptor& d, QWidget* field) {
    turnPage(d.list, field);
    g_.c.Comcleck[0]->setEnabled(true);
}

// A table of rows opens at its first row, its model arrays allocated for
// its count.
void StepSequence::openRows(const TableDescriptor& d, const QString& caption, QWidget* field) {
    g_.c.F1->setTitle(caption);
    g_.document.setRowCount(d.kind, tableRows(g_.document.frame(), d));
    showPage(d, field);
    startRows(d);
}

bool StepSequence::openMembers() {
    if (!controlDataConfirmed()) return false;
    g_.lists.seelist(1);
    g_.lists.headlay(2);
    g_.lists.createColumns(1);
    g_.lists.add2();
    const Frame& f = g_.document.frame();
    const QStringList nodes = numbersUpTo(f.nodeCount);
    for (QComboBox* picker : {g_.c.C3[0], g_.c.C3[1], g_.c.C5, g_.c.C6}) fillPicker(picker, nodes);
    fillPicker(g_.c.C7, numbersUpTo(f.elementCount));
    const TableDescriptor& d = descriptor(DataTable::Members);
    openRows(d, QString::fromUtf16(d.caption).arg(1), g_.c.C3[0]);
    return true;
}

bool StepSequence::openNodes() {
    const TableDescriptor& d = descriptor(DataTable::Nodes);
    g_.lists.headlay(d.list);
    openRows(d, QString::fromUtf16(d.caption).arg(1), g_.c.T4[0]);
    return true;
}

bool StepSequence::openSupports() {
    const TableDescriptor& d = descriptor(DataTable::Supports);
    g_.lists.headlay(d.list);
    openRows(d, QStringLiteral("支承条件(1)："), g_.c.C5);
    return true;
}

// A load panel opens with its count field alone: its rows and "确定" wait
// for the count.
void StepSequence::openLoads(const TableDescriptor& d, const QString& caption,
                             QWidget* countField) {
    g_.c.Cominput[0]->setVisible(false);
    showRowFields(d.fields(g_.c), false);
    g_.c.F1->setTitle(caption);
    showPage(d, countField);
}

// The marker of the heading "荷载情况" is passed at once to the nodal loads.
bool StepSequence::openNodalLoads() {
    const TableDescriptor& d = descriptor(DataTable::NodalLoads);
    g_.lists.headlay(d.list);
    g_.c.Imao[6]->setPicture(g_.markers.path(1));
    g_.c.Imao[5]->setPicture(g_.markers.path(2));
    openLoads(d, QStringLiteral("结点荷载总数输入："), g_.c.T6[0]);
    return true;
}

bool StepSequence::openMemberLoads() {
    closeCount(g_.c.T6[0], g_.c.Comyes2);
    g_.c.Imao[7]->setPicture(g_.markers.path(1));
    g_.c.Imao[6]->setPicture(g_.markers.path(3));
    openLoads(descriptor(DataTable::MemberLoads), QStringLiteral("非结点荷载输入："), g_.c.T7[0]);
    return true;
}

bool StepSequence::openReview() {
    closeCount(g_.c.T7[0], g_.c.Comyes1);
    g_.c.Imao[7]->setPicture(g_.markers.path(3));
    g_.review.check();
    g_.hooks.showPanes(true);
    return true;
}

}  // namespace korvel
