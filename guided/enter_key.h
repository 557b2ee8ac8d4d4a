// Enter in a field of the guided input presses the button that the user
// would click next: the visible "下一个" or "确定", or, in a load count
// field, the panel's own "确定" while it is shown.
#pragma once

#include <QObject>

class QPushButton;

namespace korvel {

struct FrmplanControls;

class EnterKey : public QObject {
  public:
    // Watches every field of the seven pages; owned by `parent`.
    EnterKey(FrmplanControls& controls, QObject* parent);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void watch(QWidget* field);
    QPushButton* buttonFor(const QObject* field) const;

    FrmplanControls& c_;
};

}  // namespace korvel
