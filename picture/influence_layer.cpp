/*
 * Draws the influence-line view. For each leg of the line's path, it samples the line's pieces and
 * offsets the curve from the leg's device axis by value × k, where k is a scale shared by all
 * legs. It fills the area between curve and axis, hatches it, strokes the curve and hands the
 * samples to drawSigns. It then rings the reaction's node or strokes across the section's element,
 * draws the unit-load arrow labelled "1" at the path's start, and labels ordinates through the
 * canvas's label layout, which drops labels that find no room. influenceScale,
 * influenceOrdinateDirection and influenceFoot give the size, side and foot point that both the
 * curve and its labels use.
 */
#include "picture/influence_layer.h"

#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <vector>

#include "picture/diagram_layer.h"
#include "picture/symbols.h"
#include "report/numtext.h"

namespace korvel {

namespace {

const QColor kLine(130, 40, 160);
const QColor kMark(235, 120, 0);

// Samples per piece besides its ends: a cubic drawn smooth.
constexpr int kSamples = 12;

// The line along one leg at path positions s, in their order; at a jump,
// both sides.
std::vector<SignedSample> samples(const InfluenceLine& line, std::size_t leg) {
    std::vector<SignedSample> out;
    for (const InfluencePiece& p : line.pieces()) {
        if (p.leg != leg) continue;
        for (int k = 0; k <= kSamples; ++k) {
            // The last sample takes s1 exactly, not s0 + (s1 − s0)·12/12, so a piece ends at the
            // very s the next begins. Each piece gives 13 points, so two pieces meeting at a jump
            // give two points at one s, one per side.
            const double s = k == kSamples ? p.s1 : p.s0 + (p.s1 - p.s0) * k / kSamples;
            out.push_back({s, p.at(s)});
        }
    }
    return out;
}

void label(Canvas& c, const InfluenceLine& line, double s, double value, double k) {
    // A value whose three-decimal text is 0.000 gets no label, so none reads "0.000".
    if (fixed3Text(std::fabs(value)) == "0.000") return;
    const QPointF dir = influenceOrdinateDirection(line.legAt(s));
    // The tip uses the same offset as the drawn curve, so the label anchors on the curve. A
    // negative value flips the away direction, so the label goes past the tip instead of back
    // across the axis.
    const QPointF tip = influenceFoot(c, line, s) + dir * (value * k);
    c.labels.place(c.p, valueText(value), tip, value >= 0 ? dir : -dir);
}

}  // namespace

QPointF influenceOrdinateDirection(const PathLeg& leg) {
    // The leg's axis turned to run rightwards (upwards when vertical), then
    // a quarter turn clockwise: its local −y.
    double dx = leg.exitX - leg.entryX, dy = leg.exitY - leg.entryY;
    const double len = std::hypot(dx, dy);
    // A zero-length or NaN-length leg has no axis; it falls back to world downward.
    if (!(len > 0)) return WorldMap::direction(0, -1);
    // The tolerance of 1e-12 of the length treats a leg with round-off dx as vertical, so the
    // ordinate side does not flip. Example: a leg from (3,0) to (0,0) is turned to run from 0 to
    // 3, giving direction(0, −3), below the element. A downward vertical leg is turned upward,
    // giving +x, to its right.
    if (dx < -1e-12 * len || (std::fabs(dx) <= 1e-12 * len && dy < 0)) dx = -dx, dy = -dy;
    return WorldMap::direction(dy, -dx);
}

QPointF influenceFoot(const Scene& s, const InfluenceLine& line, double pathS) {
    const PathLeg& leg = line.legAt(pathS);
    // t is clamped to [0, 1] so positions just past a leg's ends stay on the segment. A
    // zero-length leg gives its entry point.
    const double t = leg.length > 0 ? std::clamp((pathS - leg.s0) / leg.length, 0.0, 1.0) : 0;
    const QPointF a = s.map.toDevice(leg.entryX, leg.entryY);
    const QPointF b = s.map.toDevice(leg.exitX, leg.exitY);
    return a + (b - a) * t;
}

double influenceScale(const Scene& s, const InfluenceLine& line) {
    const double big = std::max(std::fabs(line.max().value), std::fabs(line.min().value));
    const double reach = std::min(0.1 * s.map.frameSize(), 0.45 * s.memberLength);
    // Example: frame size 20 and memberLength 6 give reach min(2, 2.7) = 2. A largest |value| of 4
    // then gives 0.5 frame units per unit value. Below 5e-4 the scale is 0, so the curve lies flat
    // on the axis instead of dividing by a near-zero value.
    return big >= 5e-4 ? reach / big : 0;
}

void drawInfluence(Canvas& c) {
    if (!c.input.influence) return;
    const InfluenceLine& line = *c.input.influence;
    const double k = influenceScale(c, line) * c.map.scale();  // device pixels per unit value
    const std::vector<PathLeg>& legs = line.legs();
    for (std::size_t i = 0; i < legs.size(); ++i) {
        const PathLeg& leg = legs[i];
        if (!(leg.length > 0)) continue;
        const QPointF a = c.map.toDevice(leg.entryX, leg.entryY);
        const QPointF b = c.map.toDevice(leg.exitX, leg.exitY);
        // Since axis is device distance per unit of s, a + axis·(s − s0) places any path position
        // on this leg.
        const QPointF axis = (b - a) / leg.length;  // device per unit s
        const QPointF dir = influenceOrdinateDirection(leg);
        const std::vector<SignedSample> s = samples(line, i);
        QPolygonF shape;
        // The polygon is closed through a and b on the axis, so the fill covers the area between
        // curve and axis.
        shape << a;
        for (const SignedSample& p : s) {
            appendPoint(shape, a + axis * (p.at - leg.s0) + dir * (p.value * k));
        }
        shape << b;
        c.p.setPen(Qt::NoPen);
        c.p.setBrush(QColor(kLine.red(), kLine.green(), kLine.blue(), 40));
        c.p.drawPolygon(shape);
        c.p.setPen(QPen(QColor(kLine.red(), kLine.green(), kLine.blue(), 110), 0.8));
        for (const SignedSample& p : s) {
            const QPointF foot = a + axis * (p.at - leg.s0), tip = foot + dir * (p.value * k);
            // Hatch lines shorter than half a device pixel are skipped.
            if (std::hypot(tip.x() - foot.x(), tip.y() - foot.y()) > 0.5) c.p.drawLine(foot, tip);
        }
        c.p.setPen(QPen(kLine, 1.6));
        // mid(1, size − 2) drops the two axis points a and b, so only the curve itself is stroked.
        c.p.drawPolyline(shape.mid(1, shape.size() - 2));
        // a − axis·s0 is where s = 0 would fall on this leg's line, so drawSigns can place points
        // by path position alone.
        drawSigns(c, s, a - axis * leg.s0, axis, dir, k);
    }
    // The section (or the support) and the unit load at the path's start.
    c.p.setPen(QPen(kMark, 2.2));
    c.p.setBrush(Qt::NoBrush);
    const double ring = std::max(5.0, 0.5 * c.unit);
    if (line.quantity().kind == InfluenceKind::Reaction) {
        c.p.drawEllipse(c.node(line.quantity().node), ring, ring);
    } else {
        // A short stroke across the section's element.
        const FrameModel& model = c.input.results.model;
        const ModelMember& m = model.members[static_cast<std::size_t>(line.quantity().element - 1)];
        const double len = model.memberLength(line.quantity().element);
        if (len > 0) {
            const ModelNode* start = model.node(m.start);
            const ModelNode* end = model.node(m.end);
            // quantity().x is measured from the member's start, so t interpolates start to end.
            // across is the member's direction turned a quarter turn, so the stroke, 2.4 units
            // long, is centred on the section.
            const double t = line.quantity().x / len;
            const QPointF at = c.map.toDevice(start->x + (end->x - start->x) * t,
                                              start->y + (end->y - start->y) * t);
            const QPointF across = WorldMap::direction(-(end->y - start->y), end->x - start->x);
            c.p.drawLine(at - across * (1.2 * c.unit), at + across * (1.2 * c.unit));
        }
    }
    const QPointF origin = c.map.toDevice(legs.front().entryX, legs.front().entryY);
    const QPointF toward = line.unitLoad() == UnitLoad::DownY ? QPointF(0, 1) : QPointF(1, 0);
    // The arrow starts 3 units back and stops 0.3 units short of the path's first node, so its
    // head does not cover the node. The "1" sits at the tail, facing away from the arrow.
    const QPointF tail = origin - toward * (3.0 * c.unit);
    c.p.setPen(QPen(kMark, 1.6));
    c.p.setBrush(kMark);
    drawArrow(c.p, tail, origin - toward * (0.3 * c.unit), 0.7 * c.unit);
    c.p.setBrush(Qt::NoBrush);
    c.labels.place(c.p, "1", tail, -toward);
    // The ordinates at the path's nodes and the extremes.
    c.p.setPen(kLine.darker(130));
    for (const PathLeg& leg : legs) {
        // Leg starts take Side::After and leg ends take Side::Before. At a jump at a node, each
        // leg therefore labels its own side's value.
        label(c, line, leg.s0, line.value(leg.s0, Side::After), k);
        label(c, line, leg.s0 + leg.length, line.value(leg.s0 + leg.length, Side::Before), k);
    }
    // The extremes are labelled after the node ordinates, so the node labels get first claim on
    // free space.
    label(c, line, line.max().s, line.max().value, k);
    label(c, line, line.min().s, line.min().value, k);
}

}  // namespace korvel
