#include "review/list_review.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <optional>
#include <utility>

#include "model/errors.h"
#include "review/data_lists.h"
#include "review/list_rows.h"
#include "ui/dialogs.h"
#include "ui/frame_document.h"
#include "ui/picture.h"

namespace korvel {

namespace {

// The largest position of a row that a click records: a row's position
// in its list is a 16-bit value.
constexpr int kMaxPickedRow = 32767;

// Sets a type picker to the type that a row shows ("1".."n"); false when
// the text names no item of the picker.
bool pickType(QComboBox* picker, const QString& type) {
    bool ok = false;
    const int index = type.toInt(&ok) - 1;
    if (!ok || index < 0 || index >= picker->count()) return false;
    picker->setCurrentIndex(index);
    return true;
}

void setFieldText(QWidget* field, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        line->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(field)) {
        combo->setEditText(text);
    }
}

}  // namespace

ListReview::ListReview(FrmplanControls& controls, FrameDocument& document, Dialogs& dialogs,
                       DataLists& lists, std::function<GuidedStep()> step,
                       std::function<void()> reviewLayout)
    : c_(controls),
      document_(document),
      dialogs_(dialogs),
      lists_(lists),
      step_(std::move(step)),
      reviewLayout_(std::move(reviewLayout)) {}

void ListReview::reset() {
    pickedList_ = 0;
    pickedRow_ = 0;
}

// Loads row r of list `list` into its panel: every field gets back the text
// it had when the row was stored, and a type picker the row's own type, so
// that "修改" without a change stores the row as it was, list and model
// alike. Lists 0 and 1 load nothing: their panels show their fields as
// they stand. Returns false, changing nothing, when the model or the list
// has no row r.
bool ListReview::loadFields(int list, int r) {
    const TableDescriptor& d = *descriptorAt(list);
    if (!d.hasRows()) return r == 1;
    const QTreeWidgetItem* item =
        c_.lvListView[static_cast<std::size_t>(list)]->topLevelItem(r - 1);
    if (item == nullptr || !document_.holdsRow(d.kind, r)) return false;
    const std::vector<QWidget*> fields = d.fields(c_);
    QComboBox* picker = d.picker != nullptr ? d.picker(c_) : nullptr;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (picker != nullptr && fields[i] == picker &&
            !pickType(picker, item->text(static_cast<int>(i) + 1))) {
            return false;
        }
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i] != nullptr && fields[i] != picker) {
            setFieldText(fields[i], item->text(static_cast<int>(i) + 1));
        }
    }
    return true;
}

// The reason why the panel's fields cannot replace the row, or empty.
// Besides the guided input's own test, a field that the store procedure
// itself cannot convert is refused before the old row is removed.
QString ListReview::refusal(int list, int k) const {
    QString reason = lists_.storeRefusal(list);
    if (!reason.isEmpty()) return reason;
    try {
        rowFromPanel(c_, document_, *descriptorAt(list), k);
    } catch (const KorvelError& e) {
        return QString::fromStdString(e.what());
    }
    return {};
}

// Replaces the picked row by the panel's fields. A refusal is told in a
// message box and leaves the row and its model values as they were.
ListReview::Replaced ListReview::replacePickedRow() {
    const TableDescriptor* d = descriptorAt(pickedList_);
    if (d == nullptr) return Replaced::Done;
    const int position = d->hasRows() ? pickedRow_ : 1;
    QTreeWidget* view = c_.lvListView[static_cast<std::size_t>(d->list)];
    if (position < 1 || position > view->topLevelItemCount()) return Replaced::Done;
    const QString reason = refusal(d->list, position);
    if (!reason.isEmpty()) {
        dialogs_.message(reason, c_.F1->title(), MsgIcon::Information, MsgButtons::Ok);
        return Replaced::Refused;
    }
    // The row must be storable before the old one goes, or it would be lost.
    if (!rowFromPanel(c_, document_, *d, position)) return Replaced::Done;
    delete view->takeTopLevelItem(position - 1);
    lists_.store(*d, position);
    return Replaced::Done;
}

// The highest list shown, 0 when none is.
int ListReview::currentList() const {
    for (int i = kListCount - 1; i > 0; --i) {
        if (!c_.lvListView[static_cast<std::size_t>(i)]->isHidden()) return i;
    }
    return 0;
}

void ListReview::turnPage(int from, int to) {
    c_.lvListView[static_cast<std::size_t>(from)]->setVisible(false);
    c_.lvListView[static_cast<std::size_t>(to)]->setVisible(true);
}

void ListReview::check() {
    c_.Cominput[0]->setVisible(false);
    dialogs_.message(QStringLiteral("请你核对各项数据"), QStringLiteral("数据核对："),
                     MsgIcon::Information, MsgButtons::Ok);
    reviewLayout_();
    c_.Comcleck[2]->setVisible(true);
    c_.Commdf->setVisible(true);
}

// A position that pickedRow cannot hold is not recorded; "修改" is
// disabled so that the row loaded before cannot be replaced by mistake.
void ListReview::lvListView_ItemClick(int index, QTreeWidgetItem* item) {
    if (descriptorAt(index) == nullptr || item == nullptr) return;
    const int position =
        c_.lvListView[static_cast<std::size_t>(index)]->indexOfTopLevelItem(item) + 1;
    if (position < 1) return;
    if (position > kMaxPickedRow) {
        c_.Comcleck[2]->setEnabled(false);
        return;
    }
    pickedList_ = index;
    pickedRow_ = position;
    datatopic();
}

// Only the review loads a clicked row; during the input a click records it.
void ListReview::datatopic() {
    if (step_() != GuidedStep::Review) return;
    const TableDescriptor* d = descriptorAt(pickedList_);
    if (d == nullptr || !loadFields(d->list, pickedRow_)) return;
    for (Picture* page : c_.P) page->setVisible(false);
    c_.P[static_cast<std::size_t>(d->list)]->setVisible(true);
    c_.Comcleck[2]->setEnabled(true);
    c_.F1->setTitle(QStringLiteral("数据修改："));
}

// "上一页" and "下一页" page through the lists and disable themselves at
// their limit; a page move or a stored correction disables "修改" until
// the next row click. A refused correction keeps it, so that the user can
// mend the field and press again.
void ListReview::Comcleck_Click(int index) {
    const int current = currentList();
    if (index == 0) {
        if (current == 0) {
            c_.Comcleck[0]->setEnabled(false);
            return;
        }
        turnPage(current, current - 1);
        c_.Comcleck[1]->setEnabled(true);
    } else if (index == 1) {
        if (current >= listsReached(step_())) {
            c_.Comcleck[1]->setEnabled(false);
            return;
        }
        turnPage(current, current + 1);
        c_.Comcleck[0]->setEnabled(true);
    } else if (index == 2) {
        if (replacePickedRow() == Replaced::Refused) return;
    } else {
        return;
    }
    c_.Comcleck[2]->setEnabled(false);
}

}  // namespace korvel
