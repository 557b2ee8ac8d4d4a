// What the screenshot drivers share: dialogs that say yes to everything,
// waiting for the window manager, and saving a window's picture.
#pragma once

#include <QString>

#include "ui/dialogs.h"

class QWidget;

namespace korvel::test {

// Says yes to every question (no to "您要存盘吗？") and tells on standard
// error what it was asked.
class YesDialogs : public Dialogs {
  public:
    MsgAnswer message(const QString& prompt, const QString& title, MsgIcon icon, MsgButtons buttons,
                      const QString& reason) override;
    QString openFile(const FileRequest&) override { return {}; }
    QString saveFile(const FileRequest&) override { return {}; }
};

// Runs the event loop for `ms` milliseconds.
void settle(int ms);

// A PNG picture of `w` as it stands on the screen, frame included (the
// widget itself on the offscreen platform). Says on standard error when the
// file cannot be written.
bool saveWindowPicture(QWidget& w, const QString& path);

}  // namespace korvel::test
