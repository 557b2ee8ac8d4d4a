// The seven data lists of the guided input: the store procedures, which
// write a list row and the model together from the same field texts, the
// columns of each list, showing one list at a time, and the step markers.
#pragma once

#include <QString>

#include "model/item_ref.h"
#include "review/data_table.h"

class QTreeWidgetItem;

namespace korvel {

class ImageList;

class DataLists {
  public:
    // `markers` holds the row icon and the step markers (current, done).
    // The rows are stored into the model through `document`.
    DataLists(FrmplanControls& controls, FrameDocument& document, const ImageList& markers);

    // The store procedures: the title, the control data, and row k of a
    // table of rows (the rows of "下一个" and of the correction). Row k of
    // lists 2..6 stands at position k; the rows of lists 0 and 1 at
    // position 1. `store` stores the row if it can be stored and returns
    // whether it was; the error of a field that cannot be stored propagates
    // with nothing changed. The document tells what shows the model.
    void add1();
    void add2();
    bool store(const TableDescriptor& d, int k);

    // Shows list n alone.
    void seelist(int n);
    // Step n becomes the current step, step n - 1 a completed one.
    void headlay(int n);
    // Adds the columns of list n (captions and widths) in report view.
    void createColumns(int n);

    // Why the fields of list `list`'s panel cannot be stored as a row (an
    // end node outside 16 bits, a number too large for the model); empty
    // when they can. The row entry and the correction both refuse such a row.
    QString storeRefusal(int list) const;

    // Selects the list row of `item` and scrolls it into view; its list is
    // shown when the lists are being reviewed. A row not in its list does
    // nothing.
    void showRow(const ItemRef& item);

  private:
    FrmplanControls& c_;
    FrameDocument& document_;
    const ImageList& markers_;
};

}  // namespace korvel
