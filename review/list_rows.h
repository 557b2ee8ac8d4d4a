// One row of a data list together with the model values stored with it.
// A store procedure first builds the whole row from the panel's current
// fields (every number read and converted), and only then inserts the row
// and writes the values, so a field that cannot be stored leaves both the
// list and the model as they were.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace korvel {

class Frmain;
struct Frame;

inline constexpr int kListCount = 7;

// Whether every array has a slot k (rows are numbered from 1).
template <class... Arrays>
bool holdsRow(long k, const Arrays&... arrays) {
    return k >= 1 && ((k <= arrays.upper()) && ...);
}

struct ListRow {
    int list = 0;      // 0..6, the list view
    int position = 1;  // 1-based position in the list
    QString key;       // "PAGE1", "PAGE2", "item" + k
    QString text;      // first column: empty for lists 0 and 1, else " k"
    QStringList subItems;
    // Writes the model values of the row; the slots were checked to exist.
    std::function<void(Frame&)> store;
};

// The row that list `list`'s store procedure makes of row k from the
// panel's current fields. nullopt when the model arrays do not hold k, or
// when the row needs a picked type and none is picked. Throws
// OverflowError when the end node of a member does not fit 16 bits.
std::optional<ListRow> rowFromPanel(const Frmain& w, int list, int k);

// Whether `row` can stand at its position: at most one past the last row.
bool positionFree(const Frmain& w, const ListRow& row);

// Inserts the row (key, text, icon, sub-items) and writes its values.
void placeRow(Frmain& w, const ListRow& row);

// Builds and places row k of list `list` if it can be stored; returns
// whether it was. The error of a field that cannot be stored propagates
// with nothing changed.
bool storeListRow(Frmain& w, int list, int k);

}  // namespace korvel
