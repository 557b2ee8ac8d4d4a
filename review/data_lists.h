// The seven data lists of the guided input: the store procedures, which
// write a list row and the model together from the same field texts, the
// columns of each list, showing one list at a time, and the step markers.
#pragma once

#include <QString>
#include <functional>
#include <utility>

#include "model/item_ref.h"
#include "review/data_table.h"

class QTreeWidgetItem;

namespace korvel {

class ImageList;

class DataLists {
  public:
    // `markers` holds the row icon and the step markers (current, done).
    DataLists(FrmplanControls& controls, EditedFrame& frame, const ImageList& markers);

    // The store procedures. Row k of lists 2..6 stands at position k; the
    // rows of lists 0 and 1 at position 1.
    void add1();
    void add2();
    void addz1(int k);
    void addz2(int k);
    void addz3(int k);
    void addz4(int k);
    void addz5(int k);
    // Stores row k of the table from the panel's fields if it can be
    // stored; returns whether it was. The error of a field that cannot be
    // stored propagates with nothing changed.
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

    // Called after every stored row (entry and correction alike), so that
    // what shows the model can follow it.
    void setRowStored(std::function<void()> rowStored) { rowStored_ = std::move(rowStored); }

  private:
    FrmplanControls& c_;
    EditedFrame& frame_;
    const ImageList& markers_;
    std::function<void()> rowStored_;
};

}  // namespace korvel
