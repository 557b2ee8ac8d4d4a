/*
 * Draws the frame's deformed shape and its support reactions onto a Canvas. drawDeformed takes
 * each member's displacements at 21 points, either from computed results or, when there are none,
 * from a mechanism's nodal motions interpolated by a cubic. It scales them so the largest is a
 * tenth of the frame's size and draws them as polylines. drawReactions draws moment arcs before
 * force arrows, reserving each symbol's box in the label placer so later labels avoid it.
 */
#include "picture/shape_layer.h"

#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <vector>

#include "model/dof.h"
#include "picture/symbols.h"
#include "report/numtext.h"

namespace korvel {

namespace {

constexpr int kCurvePoints = 20;

// The motion of a member from its end motions alone (no loads between the
// nodes): axial motion linear, transverse motion the cubic of the end
// displacements and rotations. d: start X, Y, rotation, end X, Y, rotation.
QPointF hermite(double c, double s, double L, const double d[6], double x) {
    // Global end displacements turned into the member's axes: u along it, w across it.
    const double u1 = c * d[0] + s * d[1], w1 = -s * d[0] + c * d[1];
    const double u2 = c * d[3] + s * d[4], w2 = -s * d[3] + c * d[4];
    const double r = x / L, r2 = r * r, r3 = r2 * r;
    const double u = u1 + (u2 - u1) * r;
    // Cubic Hermite shape functions: at r = 0, w is w1 with slope d[2]; at r = 1, w is w2 with
    // slope d[5]. The point is then turned back to global axes.
    const double w = w1 * (1 - 3 * r2 + 2 * r3) + d[2] * L * (r - 2 * r2 + r3) +
                     w2 * (3 * r2 - 2 * r3) + d[5] * L * (r3 - r2);
    return {c * u - s * w, s * u + c * w};
}

double motionOf(const MechanismMotion& m, Dof dof) {
    const std::size_t i = static_cast<std::size_t>(dof.number());
    // A degree of freedom numbered past the end of the motion vector counts as not moving.
    return i < m.motion.size() ? m.motion[i] : 0.0;
}

// Displacements (in frame units) of every member at kCurvePoints + 1 points.
std::vector<std::vector<QPointF>> memberMotions(const Canvas& c) {
    const FrameResults& r = c.input.results;
    std::vector<std::vector<QPointF>> out;
    if (r.computed) {
        for (const MemberResult& m : r.members) {
            std::vector<QPointF>& pts = out.emplace_back();
            for (int k = 0; k <= kCurvePoints; ++k) {
                // Samples at length * k / 20, so k = 0 and k = 20 are the member's two ends.
                const SectionValues v = m.line.at(m.line.length() * k / kCurvePoints);
                pts.emplace_back(v.ux, v.uy);
            }
        }
        return out;
    }
    // Reached only with a mechanism, because drawDeformed returns early when neither results nor a
    // mechanism exist.
    const MechanismMotion& mech = *c.input.mechanism;
    for (const ModelMember& m : r.model.members) {
        const ModelNode &a = *r.model.node(m.start), &b = *r.model.node(m.end);
        const double L = std::hypot(b.x - a.x, b.y - a.y);
        std::vector<QPointF>& pts = out.emplace_back();
        // A zero-length member keeps an empty list so that motion[i] still belongs to members[i].
        if (!(L > 0)) continue;
        double d[6];
        for (int k = 0; k < 3; ++k) {
            const Direction axis = kNodeDirections[k];
            // d[0..2] take the start node's three directions and d[3..5] the end node's, the order
            // hermite reads them in.
            d[k] = motionOf(mech, {m.start, axis}), d[k + 3] = motionOf(mech, {m.end, axis});
        }
        for (int k = 0; k <= kCurvePoints; ++k)
            pts.push_back(hermite((b.x - a.x) / L, (b.y - a.y) / L, L, d, L * k / kCurvePoints));
    }
    return out;
}

}  // namespace

double drawDeformed(Canvas& c) {
    if (!c.input.results.computed && !c.input.mechanism) return 0;
    const std::vector<std::vector<QPointF>> motion = memberMotions(c);
    double big = 0;
    for (const auto& pts : motion) {
        for (const QPointF& d : pts) big = std::max(big, std::hypot(d.x(), d.y()));
    }
    // Example: a frame size of 20 and a largest displacement of 0.05 give a factor of 40, so that
    // displacement draws as 2 frame units.
    const double factor = big > 0 ? 0.1 * c.map.frameSize() / big : 0;
    const FrameModel& model = c.input.results.model;
    // Blue for computed results, red for a mechanism's motion.
    c.p.setPen(QPen(c.input.results.computed ? QColor(20, 80, 190) : QColor(210, 0, 0), 2));
    c.p.setBrush(Qt::NoBrush);
    for (std::size_t i = 0; i < model.members.size() && i < motion.size(); ++i) {
        const ModelMember& m = model.members[i];
        const ModelNode &a = *model.node(m.start), &b = *model.node(m.end);
        // A member shorter on the device than half a pixel per curve point
        // is drawn from fewer of them; any other from all of them.
        const QPointF from = c.map.toDevice(a.x, a.y), to = c.map.toDevice(b.x, b.y);
        // With 20 curve points the threshold is 10 device pixels.
        const bool dense = std::hypot(to.x() - from.x(), to.y() - from.y()) < 0.5 * kCurvePoints;
        QPolygonF line;
        for (std::size_t k = 0; k < motion[i].size(); ++k) {
            // k / 20 puts the sample on the undeformed chord at the same fraction memberMotions
            // used.
            const double t = static_cast<double>(k) / kCurvePoints;
            const QPointF& d = motion[i][k];
            const QPointF at = c.map.toDevice(a.x + (b.x - a.x) * t + factor * d.x(),
                                              a.y + (b.y - a.y) * t + factor * d.y());
            if (dense) {
                appendPoint(line, at);
            } else {
                line << at;
            }
        }
        c.p.drawPolyline(line);
    }
    return factor;
}

namespace {

void momentReaction(Canvas& c, const Reaction& q) {
    const QPointF at = c.node(q.node);
    const double r = 2.2 * c.unit;
    drawMomentArrow(c.p, at, r, q.value > 0, 0.6 * c.unit);
    // Reserving the arrow's bounding square keeps the later force labels off the arc.
    c.labels.reserve(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r));
    c.labels.place(c.p, "M=" + valueText(std::fabs(q.value)), at + QPointF(0.7 * r, 0.7 * r),
                   QPointF(1, 1));
}

void forceReaction(Canvas& c, const Reaction& q) {
    const QPointF at = c.node(q.node);
    const bool x = q.direction == Direction::X;
    const QPointF d = WorldMap::direction(x ? q.value : 0, x ? 0 : q.value);
    // Beside the support symbol and clear of a moment arrow.
    const double side = 2.9 * c.unit, len = 3.2 * c.unit;
    // X reactions sit above the node and Y reactions to its left, each pulled back 0.4 unit along
    // its direction.
    const QPointF head = at + (x ? QPointF(0, -side) : QPointF(-side, 0)) - d * (0.4 * c.unit);
    drawArrow(c.p, head - d * len, head, 0.7 * c.unit);
    c.labels.reserve(QRectF(head - d * len, head).normalized().adjusted(-2, -2, 2, 2));
    // The label goes at the arrow's tail, placed away from the head.
    c.labels.place(c.p, (x ? "X=" : "Y=") + valueText(std::fabs(q.value)), head - d * len, -d);
}

}  // namespace

void drawReactions(Canvas& c) {
    c.p.setPen(QPen(QColor(150, 0, 150), 1.6));
    // Moments first, so that the force labels keep clear of their arcs.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Reaction& q : c.input.results.reactions) {
            if ((q.direction == Direction::R) != (pass == 0)) continue;
            // Values that print as 0.000 at three decimals, such as 0.0004, are not drawn.
            if (fixed3Text(std::fabs(q.value)) == "0.000") continue;
            if (pass == 0)
                momentReaction(c, q);
            else
                forceReaction(c, q);
        }
    }
}

}  // namespace korvel
