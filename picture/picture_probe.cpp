/*
 * Turns a pointer position over a result view into a Probe. The nearest node within a tolerance
 * wins, then the member whose axis lies under the pointer, then in the diagram views a member
 * whose diagram area holds the pointer; the influence view looks instead for the nearest place on
 * the load path. The constructor computes the diagram scale once, and each look-up builds a Scene
 * for the current area and transform to map frame points to device pixels. again reads a stored
 * Probe anew in another view, by element, node or path position. drawMarker draws the ring and
 * ordinate line in the same Scene geometry.
 */
#include "picture/picture_probe.h"

#include <QPen>
#include <algorithm>
#include <cmath>
#include <optional>

#include "picture/canvas.h"
#include "picture/diagram_layer.h"
#include "picture/influence_layer.h"
#include "report/numtext.h"

namespace korvel {

namespace {

const QColor kMarker(235, 120, 0);

// Only the three diagram views have a quantity; the others probe nodes and member axes alone.
std::optional<Quantity> quantityOf(View v) {
    switch (v) {
        case View::Moment:
            return Quantity::M;
        case View::Shear:
            return Quantity::V;
        case View::Axial:
            return Quantity::N;
        default:
            return std::nullopt;
    }
}

// Pick radius in device pixels: 30 % of the scene unit and never under 5 px; a unit of 40 gives 12
// px.
double tolerance(const Scene& s) { return std::max(5.0, 0.3 * s.unit); }

// A linear search by element number; nullptr when no member has that number.
const MemberResult* memberOf(const FrameResults& r, long element) {
    for (const MemberResult& m : r.members) {
        if (m.element == element) return &m;
    }
    return nullptr;
}

// Node results are found by position, node n at index n - 1; numbers outside 1..size give nullptr.
const NodeResult* nodeOf(const FrameResults& r, long n) {
    if (n < 1 || n > static_cast<long>(r.nodes.size())) return nullptr;
    return &r.nodes[static_cast<std::size_t>(n - 1)];
}

// One "  name = value" piece of the read-out text.
QString item(const char* name, double v, bool displacement = false) {
    return QStringLiteral("  ") + QString::fromUtf8(name) + QStringLiteral(" = ") +
           probeNumber(v, displacement);
}

const NodeResult* nearestNode(const Scene& s, QPointF device, double tolerance) {
    const NodeResult* nearest = nullptr;
    for (const NodeResult& n : s.input.results.nodes) {
        // Skips result entries whose node the model does not return, since those cannot be placed
        // on screen.
        if (!s.input.results.model.node(n.node)) continue;
        const QPointF d = s.node(n.node) - device;
        const double dist = std::hypot(d.x(), d.y());
        // Shrinking the tolerance to each hit's distance keeps the closest node; with <=, the
        // later of two equally close nodes wins.
        if (dist <= tolerance) nearest = &n, tolerance = dist;
    }
    return nearest;
}

// A member found under the pointer: its place along it and how far off.
struct MemberHit {
    const MemberResult* member = nullptr;
    // x is a length along the member in frame units; distance is in device pixels.
    double x = 0, distance = 0;
};

}  // namespace

QString probeNumber(double v, bool displacement) {
    // Infinite or NaN values show as a dash.
    if (!std::isfinite(v)) return QStringLiteral("—");
    const QString text = valueText(v);
    // A nonzero displacement that valueText rounds to "0.000" switches to exponent form with three
    // decimals; 2.5e-5 gives "2.500E-05".
    if (displacement && v != 0 && text == QStringLiteral("0.000"))
        return QString::number(v, 'E', 3);
    return text;
}

PictureProbe::PictureProbe(const PictureInput& input, View view) : input_(input), view_(view) {
    const std::optional<Quantity> q = quantityOf(view);
    // Without a diagram quantity or results, valueScale_ stays 0, and at and drawMarker then treat
    // the view as having no diagram.
    if (!q || !input.results.computed) return;
    // The scale does not depend on the area or the zoom.
    const Scene s(QRectF(0, 0, 100, 100), input, {});
    // The largest value of the quantity over all members sets how long a unit value's ordinate is
    // drawn.
    valueScale_ = ordinateScale(s, largestValue(input.results, *q));
}

Probe PictureProbe::member(const MemberResult& m, double x) const {
    Probe p;
    p.kind = Probe::Kind::Member;
    p.number = m.element;
    p.x = x;
    // The section at x; its values feed both the text and drawMarker's ordinate.
    p.values = m.line.at(x);
    p.text = QStringLiteral("单元 ") + QString::number(m.element) + item("x", x) +
             item("N", p.values.N) + item("V", p.values.V) + item("M", p.values.M) +
             item("u", p.values.ux, true) + item("v", p.values.uy, true);
    return p;
}

Probe PictureProbe::node(const NodeResult& n) const {
    Probe p;
    p.kind = Probe::Kind::Node;
    p.number = n.node;
    p.node = n;
    p.text = QStringLiteral("结点 ") + QString::number(n.node) + item("u", n.ux, true) +
             item("v", n.uy, true) + item("θ", n.rz, true);
    // Reactions are read only in the reactions view.
    if (view_ != View::Reactions) return p;
    // Indexed by digit(r.direction), 1..3 for X, Y and rotation; slot 0 is unused.
    static const char* const kNames[] = {"", "RX", "RY", "RM"};
    for (const Reaction& r : input_.results.reactions) {
        if (r.node != n.node) continue;
        p.reactions.push_back(r);
        p.text += item(kNames[digit(r.direction)], r.value);
    }
    return p;
}

Probe PictureProbe::path(double s) const {
    Probe p;
    p.kind = Probe::Kind::Path;
    p.s = s;
    // Both callers check that the input has an influence line before calling.
    p.influence = input_.influence->value(s);
    p.text = QStringLiteral("s = ") + probeNumber(s) + QStringLiteral("  影响线值 = ") +
             probeNumber(p.influence);
    return p;
}

Probe PictureProbe::pathAt(const Scene& s, QPointF device) const {
    const InfluenceLine& line = *input_.influence;
    const double tol = tolerance(s);
    // Device pixels per unit of the line's value.
    const double k = influenceScale(s, line) * s.map.scale();
    double best = 1e300, bestS = 0;
    for (const PathLeg& leg : line.legs()) {
        const QPointF a = s.map.toDevice(leg.entryX, leg.entryY);
        const QPointF ab = s.map.toDevice(leg.exitX, leg.exitY) - a, rel = device - a;
        const double len = std::hypot(ab.x(), ab.y());
        // Legs that collapse to a point on screen are skipped, which also avoids dividing by zero.
        if (!(len > 1e-9)) continue;
        const QPointF u = ab / len;
        const double along = QPointF::dotProduct(rel, u);
        // The pointer must project onto the leg, or within tol past either end of it.
        if (along < -tol || along > len + tol) continue;
        // The clamped fraction along the leg gives the path position; along = len / 4 on a leg
        // with s0 = 2 and length 8 gives s = 4.
        const double ps = leg.s0 + std::clamp(along / len, 0.0, 1.0) * leg.length;
        const QPointF dir = influenceOrdinateDirection(leg);
        const double offset = QPointF::dotProduct(rel, dir);
        // The ordinate drawn at ps, in signed device pixels; offset is the pointer's signed
        // distance along the direction the ordinates are drawn in.
        const double ordinate = line.value(ps) * k;
        // On the axis, or between it and the line's ordinate there.
        const double distance =
            std::fabs(offset) <= tol ? std::fabs(offset)
            : offset * ordinate > 0 && std::fabs(offset) <= std::fabs(ordinate) + tol
                ? tol + std::fabs(offset) - std::fabs(ordinate)
                : 1e300;
        // Lowest score over all legs wins. With tol 12 and ordinate 50, offset 5 scores 5, offset
        // 40 scores 12 + 40 - 50 = 2, and offset 70 is out.
        if (distance < best) best = distance, bestS = ps;
    }
    // 1e300 marks no hit, and an empty Probe means nothing is under the pointer.
    return best < 1e300 ? path(bestS) : Probe{};
}

Probe PictureProbe::at(const QRectF& area, const ViewTransform& t, QPointF device) const {
    if (view_ == View::Model || !input_.results.computed) return {};
    const Scene s(area, input_, t);
    // A point outside the plot area, such as one over the legend, reads nothing.
    if (!s.plot.contains(device)) return {};
    if (view_ == View::Influence) return input_.influence ? pathAt(s, device) : Probe{};
    const double tol = tolerance(s);
    // Nodes take precedence over members.
    if (const NodeResult* n = nearestNode(s, device, tol)) return node(*n);
    const std::optional<Quantity> q = quantityOf(view_);
    const double k = valueScale_ * s.map.scale();  // device pixels per unit value
    // online starts at distance tol, so only members within tol of their axis count; inside starts
    // unbounded.
    MemberHit online{nullptr, 0, tol}, inside{nullptr, 0, 1e300};
    for (const MemberResult& m : input_.results.members) {
        const double L = m.line.length();
        const QPointF a = s.node(m.start), ab = s.node(m.end) - a, rel = device - a;
        const double len = std::hypot(ab.x(), ab.y());
        // Members of zero length, or drawn as a point, are skipped.
        if (!(L > 0) || !(len > 1e-9)) continue;
        const QPointF u = ab / len;
        const double along = QPointF::dotProduct(rel, u);
        if (along < -tol || along > len + tol) continue;
        const double x = std::clamp(along / len, 0.0, 1.0) * L;
        // Perpendicular distance from the axis, taken as the 2D cross product of the unit axis and
        // the pointer vector.
        const double across = std::fabs(u.x() * rel.y() - u.y() * rel.x());
        // With <=, a later member at the same distance wins, as at a shared node.
        if (across <= online.distance) online = {&m, x, across};
        // The diagram search runs only in diagram views with a positive scale, and only while no
        // member was hit on its axis. It also ignores points farther from the axis than a tenth of
        // the frame size in pixels plus tol.
        if (!q || k <= 0 || online.member || across > 0.1 * s.map.frameSize() * s.map.scale() + tol)
            continue;
        // Over the diagram: between the axis and the ordinate at x.
        const double ordinate = pick(m.line.at(x), *q) * k;
        const double offset = QPointF::dotProduct(rel, ordinateDirection(m.line, *q));
        // A matching sign means the pointer is on the diagram's side. Among diagrams that contain
        // the pointer, the one with the smallest |offset| wins.
        if (offset * ordinate > 0 && std::fabs(offset) <= std::fabs(ordinate) + tol &&
            std::fabs(offset) < inside.distance)
            inside = {&m, x, std::fabs(offset)};
    }
    // A hit on a member's axis beats any diagram hit.
    const MemberHit& hit = online.member ? online : inside;
    return hit.member ? member(*hit.member, hit.x) : Probe{};
}

Probe PictureProbe::again(const Probe& place) const {
    if (view_ == View::Model || !input_.results.computed) return {};
    if (view_ == View::Influence) {
        // The stored path position is clamped into the current line's length.
        return place.kind == Probe::Kind::Path && input_.influence
                   ? path(std::clamp(place.s, 0.0, input_.influence->length()))
                   : Probe{};
    }
    // A path probe has no meaning outside the influence view.
    if (place.kind == Probe::Kind::Path) return {};
    if (place.kind == Probe::Kind::Member) {
        const MemberResult* m = memberOf(input_.results, place.number);
        // x is clamped to the member's current length.
        if (m) return member(*m, std::clamp(place.x, 0.0, m->line.length()));
    } else if (place.kind == Probe::Kind::Node) {
        if (const NodeResult* n = nodeOf(input_.results, place.number)) return node(*n);
    }
    return {};
}

void PictureProbe::drawMarker(QPainter& p, const QRectF& area, const ViewTransform& t,
                              const Probe& probe) const {
    if (!probe) return;
    const Scene s(area, input_, t);
    p.save();
    // Clipping to the plot area keeps the marker within the same region that at reads from.
    p.setClipRect(s.plot, Qt::IntersectClip);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kMarker, 2.5));
    p.setBrush(Qt::NoBrush);
    if (probe.kind == Probe::Kind::Path) {
        if (input_.influence) {
            const InfluenceLine& line = *input_.influence;
            const QPointF at = influenceFoot(s, line, probe.s);
            const QPointF tip =
                at + influenceOrdinateDirection(line.legAt(probe.s)) *
                         (probe.influence * influenceScale(s, line) * s.map.scale());
            p.drawLine(at, tip);
            p.setBrush(kMarker);
            p.drawEllipse(tip, 4.0, 4.0);
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(at, 6.0, 6.0);
        }
    } else if (probe.kind == Probe::Kind::Node) {
        // The node ring grows with the scene unit and is never smaller than 6 px.
        p.drawEllipse(s.node(probe.number), std::max(6.0, 0.6 * s.unit),
                      std::max(6.0, 0.6 * s.unit));
    } else if (const MemberResult* m = memberOf(input_.results, probe.number)) {
        // The section's point on screen, measured from the member's start node.
        const QPointF at = s.along(m->line, *input_.results.model.node(m->start), probe.x);
        // The ordinate line is drawn only in diagram views with a positive scale; the ring at the
        // section is drawn in every result view.
        if (const std::optional<Quantity> q = quantityOf(view_); q && valueScale_ > 0) {
            const double ordinate = pick(probe.values, *q) * valueScale_ * s.map.scale();
            const QPointF tip = at + ordinateDirection(m->line, *q) * ordinate;
            p.drawLine(at, tip);
            p.setBrush(kMarker);
            p.drawEllipse(tip, 4.0, 4.0);
            p.setBrush(Qt::NoBrush);
        }
        p.drawEllipse(at, 6.0, 6.0);
    }
    p.restore();
}

Probe probeAt(const QRectF& area, const PictureInput& input, View view, const ViewTransform& t,
              QPointF device) {
    return PictureProbe(input, view).at(area, t, device);
}

}  // namespace korvel
