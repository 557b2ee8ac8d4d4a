// Row entry with "下一个" for the five tables of rows, and the load counts
// with the load panels' own "确定".
#pragma once

#include <QString>

class QLineEdit;
class QPushButton;

namespace korvel {

struct GuidedContext;
struct TableDescriptor;

class RowEntry {
  public:
    explicit RowEntry(GuidedContext& g);

    // One click of "下一个": stores the next row of the table whose rows are
    // being entered; before the first table of rows it does nothing.
    void enterRow();
    // The count of a load panel: 0 lets the panel be left at once, more
    // opens the rows of table `d`. A count that is not a whole number from
    // 0 to 32767 is refused.
    void confirmCount(const TableDescriptor& d, QLineEdit* countField, QPushButton* button,
                      const QString& countName);

  private:
    void enterRow(const TableDescriptor& d);
    QString missing(const TableDescriptor& d) const;

    GuidedContext& g_;
};

}  // namespace korvel
