/*
 * Gives the screenshot drivers a Dialogs implementation that answers every prompt itself and logs
 * it to standard error, a timed event-loop wait, and a window capture. saveWindowPicture raises
 * and activates the window and waits 800 ms through settle so it is drawn. It then takes the
 * picture.
 */
#include "screenshot_tools.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace korvel::test {

MsgAnswer YesDialogs::message(const QString& prompt, const QString& title, MsgIcon,
                              MsgButtons buttons, const QString& reason) {
    std::fprintf(stderr, "[%s] %s %s\n", qPrintable(title), qPrintable(prompt), qPrintable(reason));
    // "您要存盘吗？" before a new start: the pictures keep nothing.
    if (buttons == MsgButtons::YesNoCancel) return MsgAnswer::No;
    // An Ok-only message is answered Ok; YesNo and any other button set get Yes.
    return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Yes;
}

void settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool saveWindowPicture(QWidget& w, const QString& path) {
    w.raise();
    w.activateWindow();
    settle(800);
    const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
    const QRect outer = w.frameGeometry();
    // Window id 0 grabs from the whole screen, so the frame is included.
    const QPixmap picture =
        offscreen ? w.grab()
                  : w.screen()->grabWindow(0, outer.x(), outer.y(), outer.width(), outer.height());
    if (picture.save(path, "PNG")) return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

}  // namespace korvel::test
