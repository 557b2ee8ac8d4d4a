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
#include "review/list_rows.h"
#include "shell/frmain.h"
#include "ui/dialogs.h"
#include "ui/picture.h"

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

// Sets a type picker to the type that a row shows ("1".."n"); false when
// the text names no item of the picker.
bool pickType(QComboBox* picker, const QString& type) {
    bool ok = false;
    const int index = type.toInt(&ok) - 1;
    if (!ok || index < 0 || index >= picker->count()) return false;
    picker->setCurrentIndex(index);
    return true;
}

// Loads row r of list `list` into its panel: every field gets back the text
// it had when the row was stored, and a type picker the row's own type, so
// that "修改" without a change stores the row as it was, list and model
// alike. Lists 0 and 1 load nothing: their panels show their fields as
// they stand. Returns false, changing nothing, when the model or the list
// has no row r.
bool loadFields(Frmain& w, int list, int r) {
    const Frame& f = w.frame;
    if (list <= 1) return r == 1;
    const QTreeWidgetItem* item = w.lvListView[list]->topLevelItem(r - 1);
    if (item == nullptr) return false;
    const auto text = [item](int column) { return item->text(column); };
    switch (list) {
        case 2:
            if (!holdsRow(r, f.elemStartNode, f.elemEndNode, f.elemArea, f.elemInertia)) break;
            w.C3[0]->setEditText(text(1));
            w.C3[1]->setEditText(text(2));
            w.T3[0]->setText(text(3));
            w.T3[1]->setText(text(4));
            return true;
        case 3:
            if (!holdsRow(r, f.nodeX, f.nodeY)) break;
            w.T4[0]->setText(text(2));
            w.T4[1]->setText(text(3));
            return true;
        case 4:
            if (!holdsRow(r, f.supportNodeText, f.supportDisp)) break;
            if (!pickType(w.ICombo1, text(2))) break;
            w.C5->setEditText(text(1));
            w.T5->setText(text(3));
            return true;
        case 5:
            if (!holdsRow(r, f.nodalLoadNode, f.nodalLoadPX, f.nodalLoadPY, f.nodalLoadPM)) break;
            w.C6->setEditText(text(1));
            for (int i = 1; i <= 3; ++i) w.T6[static_cast<std::size_t>(i)]->setText(text(i + 1));
            return true;
        case 6:
            if (!holdsRow(r, f.memberLoadElem, f.memberLoadValue, f.memberLoadDist)) break;
            if (!pickType(w.ICombo2, text(2))) break;
            w.C7->setEditText(text(1));
            w.T7[1]->setText(text(3));
            w.T7[2]->setText(text(4));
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
