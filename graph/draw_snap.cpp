/*
 * Finds what a pointer position in device pixels hits. nodeNear and memberNear scan the model,
 * measure in device space after map.toDevice, and keep the nearest item within kSnapPixels. snapAt
 * takes a node hit first; otherwise it maps the pointer to frame units with map.toFrame and rounds
 * it to the grid.
 */
#include "graph/draw_snap.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace korvel {

namespace {

double distance(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

// The distance from p to the segment a-b.
double toSegment(QPointF p, QPointF a, QPointF b) {
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    // A member whose ends stand at one point has a zero length, and dividing by it would give NaN.
    if (length2 == 0) return distance(p, a);
    // t is the foot of the perpendicular, clamped so it stays on the segment: a=(0,0), b=(10,0),
    // p=(15,3) gives t=1.5, clamped to 1, so the distance is hypot(5,3), about 5.83.
    const double t = std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0);
    return distance(p, a + t * ab);
}

// A whole multiple of the grid; -0 becomes 0.
double onGrid(double v, double grid) { return std::round(v / grid) * grid + 0.0; }

}  // namespace

long nodeNear(const WorldMap& map, const FrameModel& model, QPointF device) {
    long best = 0;
    double bestDistance = kSnapPixels;
    for (std::size_t i = 0; i < model.nodes.size(); ++i) {
        const ModelNode& n = model.nodes[i];
        if (!n.valid) continue;
        const double d = distance(map.toDevice(n.x, n.y), device);
        // Starting at kSnapPixels admits only hits within 8 pixels; with <=, a tie goes to the
        // later node.
        if (d <= bestDistance) {
            // Node numbers count from 1, so 0 stays free to mean none.
            best = static_cast<long>(i) + 1;
            bestDistance = d;
        }
    }
    return best;
}

long memberNear(const WorldMap& map, const FrameModel& model, QPointF device) {
    long best = 0;
    double bestDistance = kSnapPixels;
    for (const ModelMember& m : model.members) {
        const ModelNode* a = model.node(m.start);
        const ModelNode* b = model.node(m.end);
        // A member with an end that model.node does not find is skipped.
        if (a == nullptr || b == nullptr) continue;
        const double d = toSegment(device, map.toDevice(a->x, a->y), map.toDevice(b->x, b->y));
        if (d <= bestDistance) {
            best = m.element;
            bestDistance = d;
        }
    }
    return best;
}

SnapPoint snapAt(const WorldMap& map, const FrameModel& model, QPointF device, double grid) {
    if (const long n = nodeNear(map, model, device)) {
        const ModelNode& node = model.nodes[static_cast<std::size_t>(n - 1)];
        return {n, node.x, node.y};
    }
    const QPointF at = map.toFrame(device);
    // A grid of 0, below 0, NaN or infinite leaves the point unsnapped; !(grid > 0) also catches
    // NaN.
    if (!(grid > 0) || !std::isfinite(grid)) return {0, at.x(), at.y()};
    // With grid 0.5, x = 1.26 becomes round(2.52) * 0.5 = 1.5.
    return {0, onGrid(at.x(), grid), onGrid(at.y(), grid)};
}

}  // namespace korvel
