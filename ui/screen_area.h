// The part of a screen that a window may take, and keeping a top-level
// window within it.
#pragma once

#include <QRect>

class QWidget;

namespace korvel {

// The free area (without panels and docks) of the screen `window` is on,
// or of the primary screen; an empty rectangle without any screen.
QRect screenArea(const QWidget* window);

// Moves a top-level window, and makes it smaller where it is larger than
// the area, so that its outer rectangle lies wholly within screenArea.
void keepOnScreen(QWidget* window);

}  // namespace korvel
