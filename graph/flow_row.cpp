/*
 * Sets items left to right and starts a new row when the next item's width hint no longer fits.
 * arrange serves both heightForWidth, which only measures, and setGeometry, which places, so the
 * height Qt asks for matches the layout it gets. The layout owns its items, and the destructor
 * deletes each one.
 */
#include "graph/flow_row.h"

#include <QWidget>
#include <algorithm>
#include <vector>

namespace korvel {

FlowRow::FlowRow(int spacing) : spacing_(spacing) {}

FlowRow::~FlowRow() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowRow::addItem(QLayoutItem* item) { items_.append(item); }

int FlowRow::count() const { return static_cast<int>(items_.size()); }

// QList::value gives nullptr for an index out of range.
QLayoutItem* FlowRow::itemAt(int index) const { return items_.value(index); }

QLayoutItem* FlowRow::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

Qt::Orientations FlowRow::expandingDirections() const { return {}; }

bool FlowRow::hasHeightForWidth() const { return true; }

int FlowRow::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

// As narrow as the widest control.
QSize FlowRow::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : items_) size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

// Everything on one row.
QSize FlowRow::sizeHint() const {
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : items_) {
        const QSize hint = item->sizeHint();
        // The spacing goes only between items.
        width += hint.width() + (width > 0 ? spacing_ : 0);
        height = std::max(height, hint.height());
    }
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

void FlowRow::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowRow::arrange(const QRect& rect, bool place) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    // The rows: the index of each row's first item, then the end.
    std::vector<int> starts{0};
    int x = 0;
    for (int i = 0; i < items_.size(); ++i) {
        const int w = items_[i]->sizeHint().width();
        // With x > 0, an item wider than the row sits alone on its row instead of leaving an empty
        // row before it. At width 100, spacing 6 and widths 60, 30, 50: 66+30 fits, then 102+50
        // does not, so starts becomes {0, 2, 3}.
        if (x > 0 && x + w > area.width()) {
            starts.push_back(i);
            x = 0;
        }
        x += w + spacing_;
    }
    starts.push_back(static_cast<int>(items_.size()));
    int y = area.top();
    for (std::size_t r = 0; r + 1 < starts.size(); ++r) {
        int height = 0;
        for (int i = starts[r]; i < starts[r + 1]; ++i) {
            height = std::max(height, items_[i]->sizeHint().height());
        }
        int left = area.left();
        for (int i = starts[r]; place && i < starts[r + 1]; ++i) {
            const QSize hint = items_[i]->sizeHint();
            const bool last = i + 1 == items_.size();
            // An item wider than the area is cut to its width.
            const int w = std::min(hint.width(), area.width());
            // The last item is pushed to the right edge, but never left of the items before it.
            const int at = last ? std::max(left, area.right() + 1 - w) : left;
            items_[i]->setGeometry(QRect(at, y + (height - hint.height()) / 2, w, hint.height()));
            left += w + spacing_;
        }
        // The spacing goes only between rows, not after the last one.
        y += height + (r + 2 < starts.size() ? spacing_ : 0);
    }
    const QMargins m = contentsMargins();
    return y - area.top() + m.top() + m.bottom();
}

}  // namespace korvel
