// The row being typed in a guided panel, before "下一个" stores it, as a
// pending row of the picture: a node at its coordinates, a member between
// its nodes, a support symbol, a load arrow. A pause after the last edit of
// a field hands it on, so typing costs no drawing per keystroke.
#pragma once

#include <QObject>

#include "picture/picture_input.h"

class QTimer;

namespace korvel {

class FrameDocument;
struct FrmplanControls;
struct GuidedState;

// The row in the panel of the table whose rows are being entered, as far as
// its fields read; an empty model when no rows are being entered (none, or
// all of the table's rows entered) or a field the row needs is empty.
FrameModel pendingRow(const FrmplanControls& c, const GuidedState& state,
                      const FrameDocument& document);

class PendingRow : public QObject {
    Q_OBJECT
  public:
    static constexpr int kPauseMs = 150;

    PendingRow(const FrmplanControls& controls, const GuidedState& state,
               const FrameDocument& document, QObject* parent = nullptr);

    // The row was stored, or the model is a new one: no row is pending until
    // a field is edited again (the fields keep the texts of the row stored).
    void clear();
    // While a computation runs the pending row is not read (its fields
    // cannot change meanwhile); a reading that was due comes after it.
    void setPaused(bool on);

  Q_SIGNALS:
    void pendingChanged(const korvel::FrameModel& pending);

  private:
    const FrmplanControls& c_;
    const GuidedState& state_;
    const FrameDocument& document_;
    QTimer* pause_;
    bool held_ = false;  // a reading was due when the pause began
};

}  // namespace korvel
