// The row of the model under the pointer in the model view.
#include <algorithm>
#include <cmath>

#include "picture/canvas.h"
#include "picture/picture_probe.h"
#include "picture/symbol_shapes.h"

namespace korvel {

namespace {

// The nearest candidate within the tolerance.
struct Nearest {
    ItemRef item;
    double distance;

    void offer(ItemRef candidate, double d) {
        // Starting distance is the tolerance, so only candidates within it, inclusive, are taken.
        // With <=, a later candidate at equal distance replaces an earlier one.
        if (d <= distance) item = candidate, distance = d;
    }
};

ItemRef nodeAt(const Scene& s, QPointF device, double tolerance) {
    const FrameModel& m = s.input.results.model;
    Nearest best{{}, tolerance};
    for (std::size_t i = 0; i < m.nodes.size(); ++i) {
        if (!m.nodes[i].valid) continue;
        const QPointF d = s.map.toDevice(m.nodes[i].x, m.nodes[i].y) - device;
        // Node rows are 1-based, so index i is row i + 1. Invalid slots are skipped but still
        // counted.
        best.offer({ItemKind::Node, static_cast<long>(i) + 1}, std::hypot(d.x(), d.y()));
    }
    return best.item;
}

ItemRef symbolAt(Scene& s, QPointF device, double tolerance) {
    Nearest best{{}, tolerance};
    for (const SupportSymbol& h : supportSymbols(s)) {
        if (!h.rows.empty())
            best.offer({ItemKind::Constraint, h.rows.front()}, boxDistance(h.box, device));
    }
    for (const LoadSymbol& l : drawnLoadSymbols(s)) best.offer(l.row, distanceTo(l, device));
    return best.item;
}

ItemRef memberAt(const Scene& s, QPointF device, double tolerance) {
    Nearest best{{}, tolerance};
    for (const ModelMember& m : s.input.results.model.members) {
        best.offer({ItemKind::Element, m.element},
                   segmentDistance(device, s.node(m.start), s.node(m.end)));
    }
    return best.item;
}

}  // namespace

ItemRef itemAt(const QRectF& area, const PictureInput& input, const ViewTransform& t,
               QPointF device) {
    Scene s(area, input, t);
    // A point outside the plot hits nothing.
    if (!s.plot.contains(device)) return {};
    // The tolerance grows with the unit but stays at least 5 device pixels.
    const double tolerance = std::max(5.0, 0.3 * s.unit);
    // Nodes are tried first, then symbols, then members. A node within tolerance therefore wins
    // over a member that is nearer to the pointer.
    if (const ItemRef node = nodeAt(s, device, tolerance)) return node;
    if (const ItemRef symbol = symbolAt(s, device, tolerance)) return symbol;
    return memberAt(s, device, tolerance);
}

}  // namespace korvel
