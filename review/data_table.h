// The seven data tables of the guided input, each described once: its
// list and input page, the step of the guided input that opens it, the
// fields that make a row, the list's columns, the model table that holds
// the rows and the checks of a row. Every procedure over the lists reads
// the description of its table.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <span>
#include <vector>

#include "model/item_ref.h"
#include "ui/controls.h"

class QComboBox;
class QWidget;

namespace korvel {

// The tables in the order of their lists and input pages.
enum class DataTable { Title, Control, Members, Nodes, Supports, NodalLoads, MemberLoads };

inline constexpr int kListCount = 7;

class FrameDocument;
struct Frame;

// The steps of the guided input, one per click of "确定": each opens the
// page of its table (the title page is open from the start) and the last
// one the review.
enum class GuidedStep { Title, Control, Members, Nodes, Supports, NodalLoads, MemberLoads, Review };

// The step after `step`; the review is the last.
GuidedStep nextStep(GuidedStep step);
// The last list that the review's paging may show at `step`: the lists of
// the tables completed before the current page, every list in the review.
int listsReached(GuidedStep step);

struct ListColumn {
    const char16_t* caption;  // blanks included: they place the heading
    int width;                // twips
};

struct TableDescriptor {
    DataTable table;
    int list;                        // lvListView(list), input page P(list)
    GuidedStep opensAt;              // the step of "确定" that opens its page
    ItemKind kind = ItemKind::None;  // its model table; None for a table of one row
    const char16_t* caption = u"";   // the caption of F1 for row %1 (tables of rows)
    const char16_t* unpicked = u"";  // the reason when no type is picked
    std::span<const ListColumn> columns;
    // The controls of a row, one per list column after the first: a null
    // control stands for the row's own number, the type picker for its type.
    std::vector<QWidget*> (*fields)(const FrmplanControls&);
    QComboBox* (*picker)(const FrmplanControls&) = nullptr;  // null for a table without types
    std::vector<const char16_t*> labels = {};                // per field, the name in a refusal
    // Why the panel's fields cannot be stored; empty when they can.
    QString (*refusal)(const FrmplanControls&, const TableDescriptor&);
    // Converts the row texts of row k and returns what writes them into the
    // model through the document. Throws when a text cannot be stored.
    std::function<void(FrameDocument&)> (*convert)(const QStringList& texts, int k);
    // What storing a row does besides (the counts lock once stored).
    void (*afterStore)(FrmplanControls&) = nullptr;

    bool hasRows() const { return kind != ItemKind::None; }
};

const TableDescriptor& descriptor(DataTable table);
// The table of list `list`; null outside 0..6.
const TableDescriptor* descriptorAt(int list);
// The table whose page `step` opens; null for none (the title, the review).
const TableDescriptor* descriptorOpenedAt(GuidedStep step);
// The rows that table `d` has: its count in `frame`; 1 for a table of one row.
long tableRows(const Frame& frame, const TableDescriptor& d);

// The texts of the panel's fields, one per list column after the first:
// the row number k, the picked type as "1".."n", else the field's text.
QStringList rowTexts(const FrmplanControls& c, const TableDescriptor& d, int k);

// The fields that must be filled before a row is entered (the number
// column and the picker excepted).
std::vector<const QWidget*> requiredFields(const FrmplanControls& c, const TableDescriptor& d);

}  // namespace korvel
