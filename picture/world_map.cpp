#include "picture/world_map.h"

#include <algorithm>
#include <cmath>

namespace korvel {

WorldMap::WorldMap(const FrameModel& model, const QRectF& area, const ViewTransform& t) {
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool first = true;
    for (const ModelNode& n : model.nodes) {
        if (!n.valid) continue;
        if (first) x0 = x1 = n.x, y0 = y1 = n.y, first = false;
        x0 = std::min(x0, n.x), x1 = std::max(x1, n.x);
        y0 = std::min(y0, n.y), y1 = std::max(y1, n.y);
    }
    size_ = std::max(x1 - x0, y1 - y0);
    if (!(size_ > 0)) size_ = 1;
    // Diagrams reach about a tenth of the frame size beyond the members.
    const double margin = std::max(60.0, 0.14 * std::min(area.width(), area.height()));
    const double w = std::max(area.width() - 2 * margin, 10.0);
    const double h = std::max(area.height() - 2 * margin, 10.0);
    const double bw = std::max(x1 - x0, 1e-9 * size_), bh = std::max(y1 - y0, 1e-9 * size_);
    scale_ = std::min(w / bw, h / bh) * t.zoom;
    cx_ = (x0 + x1) / 2;
    cy_ = (y0 + y1) / 2;
    centre_ = area.center() + t.pan;
}

QPointF WorldMap::toDevice(double x, double y) const {
    return {centre_.x() + (x - cx_) * scale_, centre_.y() - (y - cy_) * scale_};
}

QPointF WorldMap::direction(double dx, double dy) {
    const double len = std::hypot(dx, dy);
    return len > 0 ? QPointF(dx / len, -dy / len) : QPointF(0, 0);
}

}  // namespace korvel
