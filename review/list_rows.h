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

class FrameDocument;
struct FrmplanControls;
struct TableDescriptor;

struct ListRow {
    int list = 0;      // 0..6, the list view
    int position = 1;  // 1-based position in the list
    QString key;       // "PAGE1", "PAGE2", "item" + k
    QString text;      // first column: empty for lists 0 and 1, else " k"
    QStringList subItems;
    // Writes the model values of the row through the document; the slots
    // were checked to exist.
    std::function<void(FrameDocument&)> store;
};

// The row that table `d`'s store procedure makes of row k from the panel's
// current fields. nullopt when the model arrays do not hold k, or when the
// row needs a picked type and none is picked. Throws when a field cannot
// be stored (an end node outside 16 bits).
std::optional<ListRow> rowFromPanel(const FrmplanControls& c, const FrameDocument& document,
                                    const TableDescriptor& d, int k);

}  // namespace korvel
