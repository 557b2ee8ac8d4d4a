// The review after the guided input: checking the data, paging through the
// seven lists, loading a clicked row back into its panel and storing the
// corrected row in its place.
#pragma once

#include <QString>
#include <functional>

#include "review/data_table.h"

class QTreeWidgetItem;

namespace korvel {

class DataLists;
class Dialogs;
class FrameDocument;
struct FrmplanControls;

class ListReview {
  public:
    // `step` tells the step of the guided input (the review itself, or how
    // far the input went); `reviewLayout` gives the window the layout of
    // the review (tall lists).
    ListReview(FrmplanControls& controls, FrameDocument& document, Dialogs& dialogs,
               DataLists& lists, std::function<GuidedStep()> step,
               std::function<void()> reviewLayout);

    void check();
    void lvListView_ItemClick(int index, QTreeWidgetItem* item);
    void datatopic();
    void Comcleck_Click(int index);

    // The row clicked last: its list and its position (from 1). A new
    // input starts with the first list's row 0 (none).
    int pickedList() const { return pickedList_; }
    int pickedRow() const { return pickedRow_; }
    // Forgets the row clicked last, for a new input.
    void reset();

  private:
    enum class Replaced { Done, Refused };

    bool loadFields(int list, int r);
    QString refusal(int list, int k) const;
    Replaced replacePickedRow();
    int currentList() const;
    void turnPage(int from, int to);

    FrmplanControls& c_;
    FrameDocument& document_;
    Dialogs& dialogs_;
    DataLists& lists_;
    std::function<GuidedStep()> step_;
    std::function<void()> reviewLayout_;
    int pickedList_ = 0;
    int pickedRow_ = 0;
};

}  // namespace korvel
