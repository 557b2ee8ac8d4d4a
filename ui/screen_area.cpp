#include "ui/screen_area.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace korvel {

QRect screenArea(const QWidget* window) {
    const QScreen* screen = window->screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

void keepOnScreen(QWidget* window) {
    const QRect area = screenArea(window);
    if (area.isEmpty()) return;
    const QRect outer = window->frameGeometry();
    const int tooWide = std::max(0, outer.width() - area.width());
    const int tooHigh = std::max(0, outer.height() - area.height());
    if (tooWide > 0 || tooHigh > 0) {
        window->resize(window->width() - tooWide, window->height() - tooHigh);
    }
    const QRect fitted = window->frameGeometry();
    const int x = std::clamp(fitted.x(), area.left(), area.right() + 1 - fitted.width());
    const int y = std::clamp(fitted.y(), area.top(), area.bottom() + 1 - fitted.height());
    if (x != fitted.x() || y != fitted.y()) window->move(x, y);
}

}  // namespace korvel
