// Drawing of the picture's symbols in device pixels: arrows, moment
// arrows and supports.
#pragma once

#include <QPainter>
#include <QPointF>

namespace korvel {

// A straight arrow from `tail` to `head`, with a filled head of size `h`.
void drawArrow(QPainter& p, QPointF tail, QPointF head, double h);

// A moment arrow: three quarters of a circle of radius r around c, with its
// head counter-clockwise on the screen when ccw is true.
void drawMomentArrow(QPainter& p, QPointF c, double r, bool ccw, double h);

// The support of a node by the directions it holds (X, Y, rotation):
// fixed, pin, roller in X or in Y, rotation only, or a slider. A fixed
// support is drawn as a wall on the side `ground` (a unit device direction).
void drawSupport(QPainter& p, QPointF at, bool x, bool y, bool r, double size, QPointF ground);

}  // namespace korvel
