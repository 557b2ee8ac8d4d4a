// The busy mouse pointer for the length of a command, restored when the
// command ends in any way, or earlier by end() (before a message box).
#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace korvel {

class BusyCursor {
  public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { end(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    void end() {
        if (active_) QGuiApplication::restoreOverrideCursor();
        active_ = false;
    }

  private:
    bool active_ = true;
};

}  // namespace korvel
