/*
 * Finds the free screen area for a window and fits rectangles into it. keepOnScreen first shrinks
 * a window by the amount its outer rectangle overhangs the area, then reads the frame again and
 * clamps its corner inside. besideRect only computes a rectangle from the ones it is given and
 * touches no window.
 */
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
    // area.right() + 1 - width is the last x at which the outer rectangle still ends inside the
    // area.
    const int x = std::clamp(fitted.x(), area.left(), area.right() + 1 - fitted.width());
    const int y = std::clamp(fitted.y(), area.top(), area.bottom() + 1 - fitted.height());
    if (x != fitted.x() || y != fitted.y()) window->move(x, y);
}

QRect besideRect(const QSize& wanted, int least, const QRect& owner, const QRect& clear,
                 const QRect& area) {
    const int height = std::min(wanted.height(), area.height());
    const int most = std::min(wanted.width(), area.width());
    const int narrowest = std::min(least, most);
    // For example, with a wanted width of 800, an area 1920 wide and least 300, most is 800 and a
    // side needs 400 free pixels.
    const int roomy = std::max(narrowest, most / 2);
    const int right = area.right() - owner.right();
    const int left = owner.left() - area.left();
    int x = 0;
    int width = 0;
    if (right >= roomy) {
        width = std::min(most, right);
        x = owner.right() + 1;
    } else if (left >= roomy) {
        width = std::min(most, left);
        x = owner.left() - width;
    } else {
        // The rectangle starts just right of clear, kept within the area, is widened to least if
        // needed, and is shifted left so that it ends inside the area.
        const int from = std::clamp(clear.right() + 1, area.left(), area.right() + 1);
        width = std::clamp(area.right() + 1 - from, narrowest, most);
        x = std::min(from, area.right() + 1 - width);
    }
    const int y = std::clamp(owner.top(), area.top(), area.bottom() + 1 - height);
    return {x, y, width, height};
}

}  // namespace korvel
