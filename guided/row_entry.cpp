// Row entry with "下一个" for the five tables, the load counts with the
// panels' own "确定", and the support and load type pickers.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <vector>

#include "guided/field_checks.h"
#include "guided/guided_panels.h"
#include "model/lenient_number.h"
#include "shell/frmain.h"
#include "ui/locked_field.h"

namespace korvel {

namespace {

// One table of "下一个": its list, how far its rows are, and how a row is stored.
struct RowTable {
    int list;
    QString caption;  // the caption of F1 for row %1
    QString missing;  // the required fields left empty or unpicked; empty if none
    int entered;      // rows stored so far
    double count;     // rows the table has
    QWidget* firstField;
    std::function<void(int)> setEntered;
    std::function<void(int)> store;
};

// The tables whose rows are counted in entryCounters[table]: 1 members,
// 2 nodes, 3 supports, 4 nodal loads.
RowTable entryCounterTable(Frmain& w, int table) {
    Frame& f = w.frame;
    auto counter = [&f, table](int k) { f.entryCounters[static_cast<std::size_t>(table)] = k; };
    const int entered = static_cast<int>(f.entryCounters[static_cast<std::size_t>(table)]);
    if (table == 1) {
        return {2,
                QStringLiteral("杆件单元(%1)数据输入："),
                missingFields({w.C3[0], w.C3[1], w.T3[0], w.T3[1]}),
                entered,
                f.elementCount,
                w.C3[0],
                counter,
                [&w](int k) { w.addz1(k); }};
    }
    if (table == 2) {
        return {3,
                QStringLiteral("结点(%1)坐标输入："),
                missingFields({w.T4[0], w.T4[1]}),
                entered,
                f.nodeCount,
                w.T4[0],
                counter,
                [&w](int k) { w.addz2(k); }};
    }
    if (table == 3) {
        return {4,
                QStringLiteral("支座条件(%1)："),
                missingFields({w.C5, w.T5}, w.ICombo1, f.supportTypeChoice != 0),
                entered,
                f.constraintCount,
                w.C5,
                counter,
                [&w](int k) { w.addz3(k); }};
    }
    return {5,
            QStringLiteral("第(%1)个结点荷载输入："),
            missingFields({w.C6, w.T6[1], w.T6[2], w.T6[3]}),
            entered,
            f.nodalLoadCount,
            w.C6,
            counter,
            [&w](int k) { w.addz4(k); }};
}

RowTable memberLoadTable(Frmain& w) {
    Frame& f = w.frame;
    return {6,
            QStringLiteral("第(%1)个单元荷载输入："),
            missingFields({w.C7, w.T7[1], w.T7[2]}, w.ICombo2, f.loadTypeChoice != 0),
            f.memberLoadEntryCount,
            f.memberLoadCount,
            w.C7,
            [&f](int k) { f.memberLoadEntryCount = static_cast<std::int16_t>(k); },
            [&w](int k) { w.addz5(k); }};
}

void enterRow(Frmain& w, const RowTable& t) {
    w.frame.dataValid = t.missing.isEmpty();
    if (!t.missing.isEmpty()) {
        unknownParameter(w, t.missing);
        return;
    }
    if (const QString reason = w.storeRefusal(t.list); !reason.isEmpty()) {
        refuse(w, reason);
        return;
    }
    if (t.entered == 0) {
        w.seelist(t.list);
        w.createColumns(t.list);
    }
    if (t.entered >= t.count) return;
    const int k = t.entered + 1;
    t.setEntered(k);
    t.store(k);
    if (k < t.count) {
        w.F1->setTitle(t.caption.arg(k + 1));
        t.firstField->setFocus();
    } else {
        w.Cominput[1]->setVisible(false);
        w.Cominput[0]->setVisible(true);
    }
}

// One load panel: its count field and button, the count, its rows.
struct LoadPanel {
    QLineEdit* countField;
    QPushButton* button;
    QString countName;
    double& count;
    std::vector<QWidget*> rowFields;
    QString firstCaption;
    const char* key;
    std::function<void(long)> allocate;
};

// The count of a load panel: 0 lets the panel be left at once, more opens
// the rows. A count that is not a whole number from 0 to 32767 is refused.
void confirmCount(Frmain& w, const LoadPanel& p) {
    w.frame.dataValid = !p.countField->text().isEmpty();
    if (!allocationConfirmed(w)) return;
    if (!w.frame.dataValid) {
        unknownParameter(w, missingFields({p.countField}));
        return;
    }
    const QString text = p.countField->text();
    if (const QString reason = countRefusal(p.countName, text, 0, kMaxRows); !reason.isEmpty()) {
        refuse(w, reason);
        return;
    }
    const double n = lenientNumber(text.toStdString());
    if (n == 0) {
        w.Cominput[0]->setVisible(true);
        return;
    }
    p.count = n;
    showRowFields(p.rowFields, true);
    w.F1->setTitle(p.firstCaption);
    p.allocate(static_cast<long>(n));
    w.frame.activeListKey = p.key;
    p.button->setVisible(false);
    lockField(p.countField);
    // The rows must all be entered before the panel is left: a "确定" still
    // shown from a count of 0 confirmed before goes away.
    w.Cominput[0]->setVisible(false);
    w.Cominput[1]->setVisible(true);
}

}  // namespace

void showRowFields(const std::vector<QWidget*>& fields, bool shown) {
    for (QWidget* field : fields) {
        field->setVisible(shown);
        for (QLabel* label : field->parentWidget()->findChildren<QLabel*>()) {
            if (label->buddy() == field) label->setVisible(shown);
        }
    }
}

void enterRow(Frmain& w) {
    const std::string& key = w.frame.activeListKey;
    if (key == "z1")
        enterRow(w, entryCounterTable(w, 1));
    else if (key == "z2")
        enterRow(w, entryCounterTable(w, 2));
    else if (key == "z3")
        enterRow(w, entryCounterTable(w, 3));
    else if (key == "z4")
        enterRow(w, entryCounterTable(w, 4));
    else if (key == "z5")
        enterRow(w, memberLoadTable(w));
}

void Frmain::Comyes2_Click() {
    Frame& f = frame;
    confirmCount(*this, {T6[0],
                         Comyes2,
                         QStringLiteral("结点载荷数"),
                         f.nodalLoadCount,
                         {C6, T6[1], T6[2], T6[3]},
                         QStringLiteral("第(1)个结点荷载输入："),
                         "z4",
                         [&f](long n) { allocateNodalLoads(f, n); }});
}

void Frmain::Comyes1_Click() {
    Frame& f = frame;
    confirmCount(*this, {T7[0],
                         Comyes1,
                         QStringLiteral("非结点载荷数"),
                         f.memberLoadCount,
                         {C7, ICombo2, T7[1], T7[2]},
                         QStringLiteral("第(1)个单元荷载输入："),
                         "z5",
                         [&f](long n) { allocateMemberLoads(f, n); }});
}

void Frmain::ICombo1_Click() { frame.supportTypeChoice = ICombo1->currentIndex() + 1; }

void Frmain::ICombo2_Click() { frame.loadTypeChoice = ICombo2->currentIndex() + 1; }

}  // namespace korvel
