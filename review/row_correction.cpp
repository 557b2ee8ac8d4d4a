// The review after the guided input: checking the data, paging through the
// seven lists, loading a clicked row back into its panel and storing the
// corrected row in its place.
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <cmath>
#include <cstdint>
#include <optional>

#include "model/errors.h"
#include "report/numtext.h"
#include "review/list_rows.h"
#include "shell/dialogs.h"
#include "shell/frmain.h"
#include "shell/picture.h"

namespace korvel {

namespace {

// The largest position that the 16-bit pickedRow holds.
constexpr int kMaxPickedRow = 32767;

// The list of the last clicked row; -1 when pickedListIndex names none.
int pickedList(const Frame& f) {
    const double index = f.pickedListIndex;
    if (!(index >= 0 && index < kListCount) || index != std::floor(index)) return -1;
    return static_cast<int>(index);
}

// A stored number as a field shows it: the report number text without
// its leading blank ("3", "-20", "0.0102").
QString fieldText(double x) { return QString::fromStdString(rawNumText(x)); }

void setNumber(QLineEdit* field, double x) { field->setText(fieldText(x)); }
void setNumber(QComboBox* combo, double x) { combo->setEditText(fieldText(x)); }

// Loads row r of list `list` into its panel's fields. Lists 0 and 1 load
// nothing: their panels show their fields as they stand. Returns false,
// changing nothing, when the model has no row r.
bool loadFields(Frmain& w, int list, int r) {
    const Frame& f = w.frame;
    switch (list) {
        case 0:
        case 1:
            return r == 1;
        case 2:
            if (!holdsRow(r, f.elemStartNode, f.elemEndNode, f.elemArea, f.elemInertia)) break;
            setNumber(w.C3[0], f.elemStartNode[r].number);
            setNumber(w.C3[1], f.elemEndNode[r]);
            setNumber(w.T3[0], f.elemArea[r].number);
            setNumber(w.T3[1], f.elemInertia[r].number);
            return true;
        case 3:
            if (!holdsRow(r, f.nodeX, f.nodeY)) break;
            setNumber(w.T4[0], f.nodeX[r].number);
            setNumber(w.T4[1], f.nodeY[r].number);
            return true;
        case 4:
            if (!holdsRow(r, f.supportNodeText, f.supportDisp)) break;
            // The node text comes back exactly as it was typed.
            w.C5->setEditText(QString::fromStdString(f.supportNodeText[r]));
            setNumber(w.T5, f.supportDisp[r].number);
            return true;
        case 5:
            if (!holdsRow(r, f.nodalLoadNode, f.nodalLoadPX, f.nodalLoadPY, f.nodalLoadPM)) break;
            setNumber(w.C6, f.nodalLoadNode[r].number);
            setNumber(w.T6[1], f.nodalLoadPX[r].number);
            setNumber(w.T6[2], f.nodalLoadPY[r].number);
            setNumber(w.T6[3], f.nodalLoadPM[r].number);
            return true;
        case 6:
            if (!holdsRow(r, f.memberLoadElem, f.memberLoadValue, f.memberLoadDist)) break;
            setNumber(w.C7, f.memberLoadElem[r].number);
            setNumber(w.T7[1], f.memberLoadValue[r].number);
            setNumber(w.T7[2], f.memberLoadDist[r].number);
            return true;
        default:
            break;
    }
    return false;
}

// Runs the store procedure of list `list` for row k.
void storeAgain(Frmain& w, int list, int k) {
    switch (list) {
        case 0:
            w.add1();
            break;
        case 1:
            w.add2();
            break;
        case 2:
            w.addz1(k);
            break;
        case 3:
            w.addz2(k);
            break;
        case 4:
            w.addz3(k);
            break;
        case 5:
            w.addz4(k);
            break;
        case 6:
            w.addz5(k);
            break;
        default:
            break;
    }
}

// The reason why the panel's fields cannot replace the row, or empty.
// Besides the guided input's own test, a field that the store procedure
// itself cannot convert is refused before the old row is removed.
QString refusal(const Frmain& w, int list, int k) {
    QString reason = w.storeRefusal(list);
    if (!reason.isEmpty()) return reason;
    try {
        rowFromPanel(w, list, k);
    } catch (const KorvelError& e) {
        return QString::fromStdString(e.what());
    }
    return {};
}

enum class Replaced { Done, Refused };

// Replaces the picked row by the panel's fields. A refusal is told in a
// message box and leaves the row and its model values as they were.
Replaced replacePickedRow(Frmain& w) {
    const int list = pickedList(w.frame);
    if (list < 0) return Replaced::Done;
    const int position = list <= 1 ? 1 : w.frame.pickedRow;
    QTreeWidget* view = w.lvListView[list];
    if (position < 1 || position > view->topLevelItemCount()) return Replaced::Done;
    const QString reason = refusal(w, list, position);
    if (!reason.isEmpty()) {
        w.dialogs().message(reason, w.F1->title(), MsgIcon::Information, MsgButtons::Ok);
        return Replaced::Refused;
    }
    // The row must be storable before the old one goes, or it would be lost.
    if (!rowFromPanel(w, list, position)) return Replaced::Done;
    delete view->takeTopLevelItem(position - 1);
    storeAgain(w, list, position);
    return Replaced::Done;
}

// The highest list shown, 0 when none is.
int currentList(const Frmain& w) {
    for (int i = kListCount - 1; i > 0; --i) {
        if (!w.lvListView[i]->isHidden()) return i;
    }
    return 0;
}

void turnPage(Frmain& w, int from, int to) {
    w.lvListView[from]->setVisible(false);
    w.lvListView[to]->setVisible(true);
}

}  // namespace

void Frmain::check() {
    Cominput[0]->setVisible(false);
    dialogs().message(QStringLiteral("请你核对各项数据"), QStringLiteral("数据核对："),
                      MsgIcon::Information, MsgButtons::Ok);
    mlayout();
    Comcleck[2]->setVisible(true);
    Commdf->setVisible(true);
}

// A position that pickedRow cannot hold is not recorded; "修改" is
// disabled so that the row loaded before cannot be replaced by mistake.
void Frmain::lvListView_ItemClick(int index, QTreeWidgetItem* item) {
    if (index < 0 || index >= kListCount || item == nullptr) return;
    const int position = lvListView[index]->indexOfTopLevelItem(item) + 1;
    if (position < 1) return;
    if (position > kMaxPickedRow) {
        Comcleck[2]->setEnabled(false);
        return;
    }
    frame.pickedListIndex = index;
    frame.pickedRow = static_cast<std::int16_t>(position);
    datatopic();
}

void Frmain::datatopic() {
    if (frame.wizardPage != 6) return;
    const int list = pickedList(frame);
    if (list < 0 || !loadFields(*this, list, frame.pickedRow)) return;
    for (Picture* page : P) page->setVisible(false);
    P[list]->setVisible(true);
    Comcleck[2]->setEnabled(true);
    F1->setTitle(QStringLiteral("数据修改："));
}

void Frmain::modify() { replacePickedRow(*this); }

// "上一页" and "下一页" page through the lists and disable themselves at
// their limit; a page move or a stored correction disables "修改" until
// the next row click. A refused correction keeps it, so that the user can
// mend the field and press again.
void Frmain::Comcleck_Click(int index) {
    const int current = currentList(*this);
    if (index == 0) {
        if (current == 0) {
            Comcleck[0]->setEnabled(false);
            return;
        }
        turnPage(*this, current, current - 1);
        Comcleck[1]->setEnabled(true);
    } else if (index == 1) {
        if (current >= frame.wizardPage) {
            Comcleck[1]->setEnabled(false);
            return;
        }
        turnPage(*this, current, current + 1);
        Comcleck[0]->setEnabled(true);
    } else if (index == 2) {
        if (replacePickedRow(*this) == Replaced::Refused) return;
    } else {
        return;
    }
    Comcleck[2]->setEnabled(false);
}

}  // namespace korvel
