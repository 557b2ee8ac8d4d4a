// The review after the guided input: checking the data, paging through the
// seven lists, loading a clicked row back into its panel and storing the
// corrected row in its place.
#pragma once

#include <QString>
#include <functional>

class QTreeWidgetItem;

namespace korvel {

class DataLists;
class Dialogs;
struct EditedFrame;
struct FrmplanControls;

class ListReview {
  public:
    // `reviewLayout` gives the window the layout of the review (tall lists).
    ListReview(FrmplanControls& controls, EditedFrame& frame, Dialogs& dialogs, DataLists& lists,
               std::function<void()> reviewLayout);

    void check();
    void lvListView_ItemClick(int index, QTreeWidgetItem* item);
    void datatopic();
    void modify();
    void Comcleck_Click(int index);

  private:
    enum class Replaced { Done, Refused };

    bool loadFields(int list, int r);
    QString refusal(int list, int k) const;
    Replaced replacePickedRow();
    int currentList() const;
    void turnPage(int from, int to);

    FrmplanControls& c_;
    EditedFrame& frame_;
    Dialogs& dialogs_;
    DataLists& lists_;
    std::function<void()> reviewLayout_;
};

}  // namespace korvel
