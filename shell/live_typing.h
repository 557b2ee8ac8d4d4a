// The classic road read while it is typed: a pause of the typing in Tsend1
// reads the raw data text as far as it goes into a model of its own, says
// in Labread what it read, what comes next or what is wrong, underlines
// the faulty fields, and hands the reading to the document, whose
// followers draw it. Nothing pops up, and a keystroke costs no more than
// restarting a timer: the reading runs after the pause.
#pragma once

#include <QObject>
#include <QString>

#include "model/item_ref.h"

class QTimer;

namespace korvel {

class FrameDocument;
struct LiveReading;
struct PicoutControls;

class LiveTyping : public QObject {
    Q_OBJECT
  public:
    // The pause after the last change before the text is read, in ms.
    static constexpr int kPauseMs = 300;
    // The pause after the last cursor move before the picture follows it.
    static constexpr int kCursorPauseMs = 120;

    LiveTyping(PicoutControls& controls, FrameDocument& document, QObject* parent = nullptr);

    // Reading while typing can be switched off (to compare its cost).
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }
    // While a computation runs nothing is read, nor is the cursor followed
    // (the computation lets the window paint, and with it run timers): what
    // changed meanwhile is read after the pause, once it ends.
    void setPaused(bool on);

    // Reads the text now, as the pause would.
    void readNow();
    // The row on the text cursor's line in the last reading (none before one).
    ItemRef cursorItem() const;
    // Puts the text cursor at the start of the line `item` was typed on.
    void showItem(const ItemRef& item);

    // How much the reading read, for the picture: "结点 3，单元 2，…".
    static QString howMuch(const LiveReading& reading);

  Q_SIGNALS:
    // The row on the text cursor's line changed (none: not on a row).
    void cursorItemChanged(const korvel::ItemRef& item);

  private:
    void textChanged();
    void cursorMoved();
    bool holdsRawText() const;
    void showReading(const LiveReading& reading);
    void clearReading();
    void followCursor();

    void modelRead(const QString& readError);

    PicoutControls& c_;
    FrameDocument& document_;
    QTimer* pause_;
    QTimer* cursorPause_;
    bool enabled_ = true;
    bool paused_ = false;
    bool readHeld_ = false;    // a reading is due once the pause ends
    bool cursorHeld_ = false;  // and so is following the cursor
    ItemRef shownItem_;
    // The text in Tsend1 that "输入完毕" read last: while the pane holds it
    // unchanged, the picture keeps the outcome of its reading and its
    // computation (a failure given back to the pane changes nothing).
    QString readText_;
};

}  // namespace korvel
