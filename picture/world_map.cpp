/*
 * Fits the frame's node box into the drawing area and converts between frame and device
 * coordinates. The constructor fixes one scale and the two centres that match, and toDevice and
 * toFrame undo each other while flipping Y.
 */
#include "picture/world_map.h"

#include <algorithm>
#include <cmath>

namespace korvel {

WorldMap::WorldMap(const NodeBox& box, const QRectF& area, const ViewTransform& t) {
    const double x0 = box.x0, x1 = box.x1, y0 = box.y0, y1 = box.y1;
    size_ = box.size();
    // A box with no size falls back to 1, which keeps the floors below positive.
    if (!(size_ > 0)) size_ = 1;
    // Diagrams reach about a tenth of the frame size beyond the members.
    const double margin = std::max(60.0, 0.14 * std::min(area.width(), area.height()));
    const double w = std::max(area.width() - 2 * margin, 10.0);
    const double h = std::max(area.height() - 2 * margin, 10.0);
    // The floor stops a box of zero width or height, such as nodes all on one line, from dividing
    // by zero.
    const double bw = std::max(x1 - x0, 1e-9 * size_), bh = std::max(y1 - y0, 1e-9 * size_);
    scale_ = std::min(w / bw, h / bh) * t.zoom;
    cx_ = (x0 + x1) / 2;
    cy_ = (y0 + y1) / 2;
    centre_ = area.center() + t.pan;
}

QPointF WorldMap::toDevice(double x, double y) const {
    return {centre_.x() + (x - cx_) * scale_, centre_.y() - (y - cy_) * scale_};
}

QPointF WorldMap::toFrame(QPointF d) const {
    return {cx_ + (d.x() - centre_.x()) / scale_, cy_ - (d.y() - centre_.y()) / scale_};
}

QPointF WorldMap::direction(double dx, double dy) {
    const double len = std::hypot(dx, dy);
    return len > 0 ? QPointF(dx / len, -dy / len) : QPointF(0, 0);
}

}  // namespace korvel
