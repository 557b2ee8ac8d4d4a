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

    // The procedures that open the page of each step, in the order of the
    // steps; each returns whether its page opened (only the members' can
    // refuse, when the control data cannot be used).
    bool openControl();
    bool openMembers();
    bool openNodes();
    bool openSupports();
    bool openNodalLoads();
    bool openMemberLoads();
    bool openReview();

    GuidedContext& g_;
};

}  // namespace korvel
