#include "review/data_lists.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <optional>

#include "review/list_rows.h"
#include "ui/picture.h"
#include "ui/twips.h"

namespace korvel {

DataLists::DataLists(FrmplanControls& controls, FrameDocument& document, const ImageList& markers)
    : c_(controls), document_(document), markers_(markers) {}

void DataLists::add1() { store(descriptor(DataTable::Title), 1); }
void DataLists::add2() { store(descriptor(DataTable::Control), 1); }

// A row stands at most one past the last row of its list.
bool DataLists::store(const TableDescriptor& d, int k) {
    const std::optional<ListRow> row = rowFromPanel(c_, document_, d, k);
    QTreeWidget* list = c_.lvListView[static_cast<std::size_t>(d.list)];
    if (!row || row->position < 1 || row->position > list->topLevelItemCount() + 1) return false;
    auto* item = new QTreeWidgetItem;
    item->setData(0, Qt::UserRole, row->key);
    item->setText(0, row->text);
    item->setIcon(0, markers_.icon(1));
    for (int i = 0; i < row->subItems.size(); ++i) item->setText(i + 1, row->subItems[i]);
    list->insertTopLevelItem(row->position - 1, item);
    row->store(document_);
    if (d.afterStore != nullptr) d.afterStore(c_);
    return true;
}

void DataLists::seelist(int n) {
    if (descriptorAt(n) == nullptr) return;
    for (QTreeWidget* list : c_.lvListView) list->setVisible(false);
    c_.lvListView[static_cast<std::size_t>(n)]->setVisible(true);
}

namespace {

// The list that holds the rows of a kind of item.
int listOf(ItemKind kind) {
    switch (kind) {
        case ItemKind::Element:
            return static_cast<int>(DataTable::Members);
        case ItemKind::Node:
            return static_cast<int>(DataTable::Nodes);
        case ItemKind::Constraint:
            return static_cast<int>(DataTable::Supports);
        case ItemKind::NodalLoad:
            return static_cast<int>(DataTable::NodalLoads);
        case ItemKind::MemberLoad:
            return static_cast<int>(DataTable::MemberLoads);
        case ItemKind::None:
            break;
    }
    return -1;
}

}  // namespace

// While the rows are entered the list of the current table stays in view;
// in the review ("开始计算" shown) the row's own list is brought up.
void DataLists::showRow(const ItemRef& item) {
    const int n = listOf(item.kind);
    if (n < 0 || item.row < 1) return;
    QTreeWidget* list = c_.lvListView[static_cast<std::size_t>(n)];
    QTreeWidgetItem* row = list->topLevelItem(static_cast<int>(item.row - 1));
    if (row == nullptr) return;
    if (!c_.Commdf->isHidden()) seelist(n);
    list->setCurrentItem(row);
    list->scrollToItem(row);
}

void DataLists::headlay(int n) {
    if (n < 1 || n >= static_cast<int>(c_.Imao.size())) return;
    c_.Imao[static_cast<std::size_t>(n)]->setPicture(markers_.path(1));
    c_.Imao[static_cast<std::size_t>(n - 1)]->setPicture(markers_.path(2));
}

// Appends the columns after any the list already has; shows the headings,
// one line per row.
void DataLists::createColumns(int n) {
    const TableDescriptor* d = descriptorAt(n);
    if (d == nullptr) return;
    QTreeWidget* list = c_.lvListView[static_cast<std::size_t>(n)];
    const int first = list->columnCount();
    list->setColumnCount(first + static_cast<int>(d->columns.size()));
    for (std::size_t i = 0; i < d->columns.size(); ++i) {
        const int column = first + static_cast<int>(i);
        list->headerItem()->setText(column, QString::fromUtf16(d->columns[i].caption));
        list->header()->resizeSection(column, Twips::toPx(d->columns[i].width));
    }
    list->setHeaderHidden(false);
    list->setUniformRowHeights(true);
    list->setWordWrap(false);
}

QString DataLists::storeRefusal(int list) const {
    const TableDescriptor* d = descriptorAt(list);
    return d == nullptr ? QString() : d->refusal(c_, *d);
}

}  // namespace korvel
