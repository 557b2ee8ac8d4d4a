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

// The outer rectangle of a window that opens beside `owner` (the outer
// rectangle of the window it belongs to) within `area`: `wanted` across
// and down as far as the area holds it, no narrower than `least`. It goes
// to the right of `owner`, else to its left, where that side has room for
// half of `wanted` across (and for `least`); else over the part of `owner`
// right of `clear` (a pane of `owner` that must stay in sight), as wide as
// the area leaves there, and only where that is narrower than `least` over
// the right edge of `clear`. Its top is the owner's, moved up as far as
// its height needs.
QRect besideRect(const QSize& wanted, int least, const QRect& owner, const QRect& clear,
                 const QRect& area);

}  // namespace korvel
