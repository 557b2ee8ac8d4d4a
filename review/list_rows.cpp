#include "review/list_rows.h"

#include <QComboBox>

#include "report/numtext.h"
#include "review/data_table.h"
#include "ui/frame_document.h"

namespace korvel {

// Rows of the tables of rows stand at position k with key "item" + k and
// text k as a report number (" 12"); the one row of the title and of the
// control data at position 1 with key "PAGE1" or "PAGE2" and no text.
std::optional<ListRow> rowFromPanel(const FrmplanControls& c, const FrameDocument& document,
                                    const TableDescriptor& d, int k) {
    const bool single = !d.hasRows();
    if (!single && !document.holdsRow(d.kind, k)) return std::nullopt;
    if (d.picker != nullptr && d.picker(c)->currentIndex() < 0) return std::nullopt;
    ListRow row;
    row.list = d.list;
    row.subItems = rowTexts(c, d, k);
    row.store = d.convert(row.subItems, k);
    if (single) {
        row.key = QStringLiteral("PAGE%1").arg(d.list + 1);
    } else {
        row.position = k;
        row.key = QStringLiteral("item%1").arg(k);
        row.text = QString::fromStdString(numText(k));
    }
    return row;
}

}  // namespace korvel
