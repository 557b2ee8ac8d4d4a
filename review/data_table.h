// The seven data tables of the guided input, each described once: its
// list and input page, the key under which "下一个" enters its rows, the
// counter of rows entered, the fields that make a row, the list's columns,
// the model arrays that hold the rows and the checks of a row. Every
// procedure over the lists reads the description of its table.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "ui/controls.h"
#include "ui/frame_document.h"

class QComboBox;
class QWidget;

namespace korvel {

// The tables in the order of their lists and input pages.
enum class DataTable { Title, Control, Members, Nodes, Supports, NodalLoads, MemberLoads };

inline constexpr int kListCount = 7;

struct ListColumn {
    const char16_t* caption;  // blanks included: they place the heading
    int width;                // twips
};

struct TableDescriptor {
    DataTable table;
    int list;                        // lvListView(list), input page P(list)
    int step;                        // the click of "确定" that opens its page
    const char* key = "";            // activeListKey while its rows are entered; "" for one row
    int counterSlot = 0;             // entryCounters slot of rows entered; -1: memberLoadEntryCount
    const char16_t* caption = u"";   // the caption of F1 for row %1 (tables of rows)
    const char16_t* unpicked = u"";  // the reason when no type is picked
    std::span<const ListColumn> columns;
    double EditedFrame::*count = nullptr;   // rows the table has; null for a table of one row
    double EditedFrame::*choice = nullptr;  // the type picked in its picker, 0 while none is
    // The controls of a row, one per list column after the first: a null
    // control stands for the row's own number, the type picker for its type.
    std::vector<QWidget*> (*fields)(const FrmplanControls&);
    QComboBox* (*picker)(const FrmplanControls&) = nullptr;  // null for a table without types
    std::vector<const char16_t*> labels = {};                // per field, the name in a refusal
    void (*allocate)(EditedFrame&, long) = nullptr;          // its model arrays; null for one row
    bool (*holds)(const EditedFrame&, long k) = nullptr;     // whether the arrays have slot k
    // Why the panel's fields cannot be stored; empty when they can.
    QString (*refusal)(const FrmplanControls&, const TableDescriptor&);
    // Converts the row texts of row k and returns what writes them into the
    // model. Throws when a text cannot be stored.
    std::function<void(EditedFrame&)> (*convert)(const QStringList& texts, int k);
    // What storing a row does besides (the counts lock once stored).
    void (*afterStore)(FrmplanControls&) = nullptr;
};

const TableDescriptor& descriptor(DataTable table);
// The table of list `list`; null outside 0..6.
const TableDescriptor* descriptorAt(int list);
// The table whose rows `key` names ("z1".."z5"); null for any other key.
const TableDescriptor* descriptorWithKey(const std::string& key);
// The table whose page the click `step` of "确定" opens; null for none.
const TableDescriptor* descriptorOpenedAt(double step);

// The rows of a table entered so far, and setting that number.
int enteredRows(const EditedFrame& f, const TableDescriptor& d);
void setEnteredRows(EditedFrame& f, const TableDescriptor& d, int k);

// The texts of the panel's fields, one per list column after the first:
// the row number k, the picked type as "1".."n", else the field's text.
QStringList rowTexts(const FrmplanControls& c, const TableDescriptor& d, int k);

// The fields that must be filled before a row is entered (the number
// column and the picker excepted).
std::vector<const QWidget*> requiredFields(const FrmplanControls& c, const TableDescriptor& d);

}  // namespace korvel
