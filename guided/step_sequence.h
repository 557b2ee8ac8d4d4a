// The step sequence of "确定": each click advances the guided input by one
// panel, from the title to the review.
#pragma once

#include <QString>

class QWidget;

namespace korvel {

struct GuidedContext;
struct TableDescriptor;

class StepSequence {
  public:
    explicit StepSequence(GuidedContext& g);

    // One click of "确定" on the step counter.
    void next();

  private:
    void turnPage(int shown, QWidget* field);
    void startRows(const TableDescriptor& d);
    QString countsRefusal() const;
    bool controlDataConfirmed();
    void showPage(const TableDescriptor& d, QWidget* field);
    void openRows(const TableDescriptor& d, const QString& caption, QWidget* field);
    void openLoads(const TableDescriptor& d, const QString& caption, QWidget* countField);

    // The procedures that open each page, in the order of the lists.
    void openControl();
    void openMembers();
    void openNodes();
    void openSupports();
    void openNodalLoads();
    void openMemberLoads();
    void openReview();

    GuidedContext& g_;
};

}  // namespace korvel
