// The checks that keep a row field the model cannot hold out of the model.
// Each returns the reason shown to the user, or an empty text.
#pragma once

#include <QString>

namespace korvel {

struct FrmplanControls;
struct TableDescriptor;

// "，请检查您的输入！", the end of every reason.
QString pleaseCheck();
// The text in Chinese quotation marks.
QString quoted(const QString& text);

// Why the number `text` of the field called `name` cannot be stored (it is
// too large for a double); empty when it can.
QString numberRefusal(const QString& name, const QString& text);

// Why the end node `text` cannot be stored in 16 bits; empty when it can.
QString endNodeRefusal(const QString& text);

// The first field of the table's panel, in the order of its labels, whose
// number cannot be stored; fields without a label are not read.
QString labelledRefusal(const FrmplanControls& c, const TableDescriptor& d);

// The refusals of the tables whose rows need more than labelledRefusal.
QString controlRefusal(const FrmplanControls& c, const TableDescriptor& d);
QString memberRefusal(const FrmplanControls& c, const TableDescriptor& d);
QString supportRefusal(const FrmplanControls& c, const TableDescriptor& d);
QString memberLoadRefusal(const FrmplanControls& c, const TableDescriptor& d);

}  // namespace korvel
