// The guided mode chosen in the start window, with the data lists driven
// through their store procedures directly: the fields of a panel are set
// as a user types them, then the row is stored.
#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QTreeWidget>

#include "gui_fixture.h"
#include "gui_helpers.h"
#include "guided/guided_input.h"
#include "review/data_lists.h"
#include "review/list_review.h"

namespace korvel::test {

class ReviewTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        w = &choose(1);
    }

    // The row at a 1-based position; the test fails if there is none.
    QTreeWidgetItem& row(int n, int position) {
        QTreeWidgetItem* item = list(n).topLevelItem(position - 1);
        if (item == nullptr) {
            throw ControlError("lvListView(" + std::to_string(n) + ") has no row " +
                               std::to_string(position));
        }
        return *item;
    }
    static QString key(const QTreeWidgetItem& item) {
        return item.data(0, Qt::UserRole).toString();
    }
    static QStringList subItems(const QTreeWidgetItem& item) {
        QStringList texts;
        for (int i = 1; i < item.columnCount(); ++i) texts << item.text(i);
        return texts;
    }
    QStringList keys(int n) {
        QStringList all;
        for (int i = 0; i < list(n).topLevelItemCount(); ++i) all << key(*list(n).topLevelItem(i));
        return all;
    }
    // A click on a row, as the list reports it.
    void clickRow(int n, int position) { Q_EMIT list(n).itemClicked(&row(n, position), 0); }

    // The model arrays as the guided input allocates them once the counts
    // are confirmed.
    void allocate(int elements, int nodes, int supports, int nodalLoads, int memberLoads) {
        FrameDocument& d = w->document();
        d.setRowCount(ItemKind::Element, elements);
        d.setRowCount(ItemKind::Node, nodes);
        d.setRowCount(ItemKind::Constraint, supports);
        d.setRowCount(ItemKind::NodalLoad, nodalLoads);
        d.setRowCount(ItemKind::MemberLoad, memberLoads);
    }

    void enterMember(int k, const QString& start, const QString& end, const QString& area,
                     const QString& inertia) {
        w->C3[0]->setEditText(start);
        w->C3[1]->setEditText(end);
        w->T3[0]->setText(area);
        w->T3[1]->setText(inertia);
        w->lists().store(descriptor(DataTable::Members), k);
    }
    void enterNode(int k, const QString& x, const QString& y) {
        w->T4[0]->setText(x);
        w->T4[1]->setText(y);
        w->lists().store(descriptor(DataTable::Nodes), k);
    }
    // `type` is the 1-based item of ICombo1.
    void enterSupport(int k, const QString& node, int type, const QString& disp) {
        w->C5->setEditText(node);
        w->ICombo1->setCurrentIndex(type - 1);
        w->T5->setText(disp);
        w->lists().store(descriptor(DataTable::Supports), k);
    }
    void enterNodalLoad(int k, const QString& node, const QString& px, const QString& py,
                        const QString& pm) {
        w->C6->setEditText(node);
        w->T6[1]->setText(px);
        w->T6[2]->setText(py);
        w->T6[3]->setText(pm);
        w->lists().store(descriptor(DataTable::NodalLoads), k);
    }
    void enterMemberLoad(int k, const QString& element, int type, const QString& value,
                         const QString& dist) {
        w->C7->setEditText(element);
        w->ICombo2->setCurrentIndex(type - 1);
        w->T7[1]->setText(value);
        w->T7[2]->setText(dist);
        w->lists().store(descriptor(DataTable::MemberLoads), k);
    }

    Frmain* w = nullptr;
};

// A frame entered completely: three members, three nodes, three supports,
// one nodal load and one member load, every list with its columns.
class FilledReviewTest : public ReviewTest {
  protected:
    void SetUp() override {
        ReviewTest::SetUp();
        for (int n = 0; n < 7; ++n) w->lists().createColumns(n);
        w->lists().add1();
        const QString counts[5] = {QStringLiteral("2.1e8"), QStringLiteral("3"),
                                   QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("1")};
        for (int i = 0; i < 5; ++i) w->t2[i]->setText(counts[i]);
        w->lists().add2();
        allocate(3, 3, 3, 1, 1);
        enterMember(1, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("102e-4"),
                    QStringLiteral("32240e-8"));
        enterMember(2, QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("0.02"),
                    QStringLiteral("0.0004"));
        enterMember(3, QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("0.03"),
                    QStringLiteral("0.0005"));
        enterNode(1, QStringLiteral("0"), QStringLiteral("0"));
        enterNode(2, QStringLiteral("0"), QStringLiteral("4"));
        enterNode(3, QStringLiteral("6"), QStringLiteral("4"));
        enterSupport(1, QStringLiteral("1"), 1, QStringLiteral("0"));
        enterSupport(2, QStringLiteral("3 "), 2, QStringLiteral("0.5e-2"));
        enterSupport(3, QStringLiteral("3"), 3, QStringLiteral("0"));
        enterNodalLoad(1, QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("-20"),
                       QStringLiteral("0"));
        enterMemberLoad(1, QStringLiteral("2"), 4, QStringLiteral("-40"), QStringLiteral("2"));
    }

    // The end of the input: every list complete and the review open.
    void openReview() {
        w->guided().setStep(GuidedStep::Review);
        dialogs.answer(MsgAnswer::Ok);
        w->review().check();
    }
};

}  // namespace korvel::test
