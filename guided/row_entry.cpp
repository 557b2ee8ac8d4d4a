/*
 * Handles "下一个" for the tables of rows and the "确定" of the load counts. enterRow checks the typed
 * row for missing fields and for a refusal from the lists. It then stores the row as k = entered +
 * 1 and either sets the caption for the next row or, after the last row, swaps the visible
 * Cominput buttons. confirmCount checks and records a load count, shows the table's row fields and
 * sets state.rowsOf; enterRow and the pending row then follow that table. On every refusal a
 * dialog reports it and nothing is changed.
 */
#include "guided/row_entry.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "guided/field_checks.h"
#include "guided/guided_context.h"
#include "guided/guided_panels.h"
#include "model/lenient_number.h"
#include "review/data_lists.h"
#include "ui/frame_document.h"
#include "ui/locked_field.h"

namespace korvel {

// The QLabel buddies of each field among its parent's children are shown or hidden with it, so a
// hidden field leaves no caption behind; every field needs a parent widget.
void showRowFields(const std::vector<QWidget*>& fields, bool shown) {
    for (QWidget* field : fields) {
        field->setVisible(shown);
        for (QLabel* label : field->parentWidget()->findChildren<QLabel*>()) {
            if (label->buddy() == field) label->setVisible(shown);
        }
    }
}

RowEntry::RowEntry(GuidedContext& g) : g_(g) {}

void RowEntry::enterRow() {
    // Before any table of rows is opened, rowsOf is empty and the click does nothing.
    if (g_.state.rowsOf) enterRow(descriptor(*g_.state.rowsOf));
}

// The required fields left empty, and the type picker while nothing is picked.
QString RowEntry::missing(const TableDescriptor& d) const {
    const QWidget* picker = d.picker != nullptr ? d.picker(g_.c) : nullptr;
    return missingFields(requiredFields(g_.c, d), picker, g_.state.typePicked(d));
}

void RowEntry::enterRow(const TableDescriptor& d) {
    const QString missingText = missing(d);
    // Missing fields are reported before the lists are asked to store, so a row with an empty
    // required field is never stored.
    if (!missingText.isEmpty()) {
        unknownParameter(g_.dialogs, g_.c.F1->title(), missingText);
        return;
    }
    if (const QString reason = g_.lists.storeRefusal(d.list); !reason.isEmpty()) {
        refuse(g_.dialogs, g_.c.F1->title(), reason);
        return;
    }
    const long entered = g_.document.enteredRows(d.kind);
    // For the first row of a table, the list is made visible and given its columns before anything
    // is stored in it.
    if (entered == 0) {
        g_.lists.seelist(d.list);
        g_.lists.createColumns(d.list);
    }
    const long count = tableRows(g_.document.frame(), d);
    // When all rows are already stored, further clicks do nothing.
    if (entered >= count) return;
    const int k = static_cast<int>(entered) + 1;
    // A failed store leaves the caption, the focus and the entered count as they were.
    if (!g_.lists.store(d, k)) return;
    // After row k the caption names row k + 1, so storing row 2 of 5 shows 3; storing the last row
    // shows Cominput[0] in place of Cominput[1].
    if (k < count) {
        g_.c.F1->setTitle(QString::fromUtf16(d.caption).arg(k + 1));
        for (QWidget* field : d.fields(g_.c)) {
            // fields may hold null entries, so the focus goes to the first real one.
            if (field == nullptr) continue;
            field->setFocus();
            break;
        }
    } else {
        g_.c.Cominput[1]->setVisible(false);
        g_.c.Cominput[0]->setVisible(true);
    }
}

void RowEntry::confirmCount(const TableDescriptor& d, QLineEdit* countField, QPushButton* button,
                            const QString& countName) {
    const bool filled = !countField->text().isEmpty();
    // Emptiness is read before the allocation dialog, but the dialog comes first, so declining it
    // ends the step without any message about an empty field.
    if (!allocationConfirmed(g_.dialogs)) return;
    if (!filled) {
        unknownParameter(g_.dialogs, g_.c.F1->title(), missingFields({countField}));
        return;
    }
    const QString text = countField->text();
    if (const QString reason = countRefusal(countName, text, d.kind); !reason.isEmpty()) {
        refuse(g_.dialogs, g_.c.F1->title(), reason);
        return;
    }
    const double n = lenientNumber(text.toStdString());
    // A count of 0 opens no rows: only Cominput[0] is shown, so the panel can be left, and the
    // count field and button stay usable.
    if (n == 0) {
        g_.c.Cominput[0]->setVisible(true);
        return;
    }
    showRowFields(d.fields(g_.c), true);
    g_.c.F1->setTitle(QString::fromUtf16(d.caption).arg(1));
    // The count becomes the table's row count in the document, and rowsOf makes "下一个" and the
    // pending row follow this table.
    g_.document.setRowCount(d.kind, static_cast<long>(n));
    g_.state.rowsOf = d.table;
    button->setVisible(false);
    lockField(countField);
    // The rows must all be entered before the panel is left: a "确定" still
    // shown from a count of 0 confirmed before goes away.
    g_.c.Cominput[0]->setVisible(false);
    g_.c.Cominput[1]->setVisible(true);
}

}  // namespace korvel
