/*
 * Builds the model view's load and support symbols in device pixels from the frame model that the
 * Scene holds, then measures and draws them. drawnLoadSymbols walks the nodal loads first and the
 * member loads after them, and keeps a symbol only when Scene::claimSymbol accepts its claimAt
 * point, so that order decides which symbol a crowded square keeps. supportSymbols merges each
 * node's constraint rows into one symbol and turns a fixed support's wall away from the node's
 * members. distanceTo measures against the same arrows, arc and band that drawLoadSymbol paints.
 */
#include "picture/symbol_shapes.h"

#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <map>

#include "picture/symbols.h"

namespace korvel {

namespace {

// A force arrow whose head touches `at`, pointing along (fx, fy).
void addForce(LoadSymbol& out, QPointF at, double fx, double fy, double len, double head) {
    // Y is flipped, so a force (0, -10) gives device direction (0, 1): the tail lies len pixels
    // above `at` and the arrow points down onto it.
    const QPointF d = WorldMap::direction(fx, fy);
    const QPointF tail = at - d * len;
    out.arrows.push_back({tail, at, head});
    // The 2-pixel pad keeps labels off the shaft, and normalized() keeps the box valid whichever
    // way the arrow points.
    out.reserved.push_back(QRectF(tail, at).normalized().adjusted(-2, -2, 2, 2));
    // The label shows the magnitude only, since the arrow's direction carries the sign, and it
    // sits at the tail, pushed away from the head.
    out.labels.push_back({valueText(std::hypot(fx, fy)), tail, -d});
}

// A uniform load: a row of arrows over 0..a whose tails a line joins.
void addUniform(const Scene& s, LoadSymbol& out, QPointF from, QPointF to, QPointF d,
                double value) {
    const double len = 2.0 * s.unit;
    const double span = std::hypot(to.x() - from.x(), to.y() - from.y());
    // Arrows come about every 1.2 units, with at least two intervals: with s.unit 10 and a span of
    // 100 pixels, 100 / 12 gives n = 8, so 9 arrows.
    const int n = std::max(2, static_cast<int>(span / (1.2 * s.unit)));
    for (int i = 0; i <= n; ++i) {
        // i / n runs from 0 to 1, so the first arrow lands on `from` and the last on `to`.
        const QPointF at = from + (to - from) * (static_cast<double>(i) / n);
        out.arrows.push_back({at - d * len, at, 0.45 * s.unit});
    }
    out.joiner = QLineF(from - d * len, to - d * len);
    // This band is reserved.front(), which distanceTo measures to, so a pointer anywhere between
    // the tails and the member hits the load.
    out.reserved.push_back(QRectF(from - d * len, to).normalized());
    out.labels.push_back({"q=" + valueText(std::fabs(value)), (from + to) / 2 - d * len, -d});
}

// Sum over the members at each node of the unit device directions from
// the node along the member.
std::map<long, QPointF> memberDirections(const Scene& s) {
    std::map<long, QPointF> out;
    for (const ModelMember& m : s.input.results.model.members) {
        const QPointF d = s.node(m.end) - s.node(m.start);
        const double len = std::hypot(d.x(), d.y());
        // Zero-length members, and NaN lengths that fail the test, would give no direction.
        if (!(len > 0)) continue;
        // The start gets the unit vector toward the end, and the end gets the one toward the
        // start.
        out[m.start] += d / len;
        out[m.end] -= d / len;
    }
    return out;
}

// The side of a node away from its members (down when they balance out).
QPointF groundSide(const QPointF& sum) {
    const double len = std::hypot(sum.x(), sum.y());
    // Members that cancel each other out, or no members at all, leave the wall below the node.
    if (len < 1e-6) return {0, 1};
    // Snap to the nearest of the four sides, as walls and floors are drawn.
    const QPointF away = -sum / len;
    // A member running right from the node gives sum (1, 0), so away is (-1, 0) and the wall goes
    // on the left; a tie in size picks the vertical side.
    if (std::fabs(away.x()) > std::fabs(away.y())) return {away.x() > 0 ? 1.0 : -1.0, 0};
    return {0, away.y() > 0 ? 1.0 : -1.0};
}

}  // namespace

LoadSymbol nodalLoadSymbol(const Scene& s, const ModelNodalLoad& l, QPointF at) {
    LoadSymbol out;
    out.claimAt = at;
    out.row = {ItemKind::NodalLoad, l.row};
    // Each nonzero component gets its own arrow, not their resultant.
    if (l.px != 0) addForce(out, at, l.px, 0, 3.2 * s.unit, 0.6 * s.unit);
    if (l.py != 0) addForce(out, at, 0, l.py, 3.2 * s.unit, 0.6 * s.unit);
    if (l.pm != 0) {
        const double r = 1.3 * s.unit;
        out.moment = LoadSymbol::Moment{at, r, 0.5 * s.unit, l.pm > 0};
        out.reserved.push_back(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r));
        out.labels.push_back(
            {valueText(std::fabs(l.pm)), at + QPointF(1.3 * s.unit, -1.3 * s.unit), {1, -1}});
    }
    return out;
}

std::optional<LoadSymbol> memberLoadSymbol(const Scene& s, const ModelMemberLoad& l,
                                           const ModelNode& a, const ModelNode& b) {
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    // !(len > 0) also rejects a NaN length.
    if (l.value == 0 || !(len > 0)) return std::nullopt;
    const double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
    // `at` is the point l.dist along the member from node a, in frame units.
    const QPointF at = s.map.toDevice(a.x + l.dist * ux, a.y + l.dist * uy);
    LoadSymbol out;
    out.row = {ItemKind::MemberLoad, l.row};
    const double fx = l.kind.fx(l.value), fy = l.kind.fy(l.value);
    if (l.kind.point()) {
        out.claimAt = at;
        addForce(out, at, fx, fy, 3 * s.unit, 0.6 * s.unit);
    } else {
        // A distributed load runs from node a to `at`, so it claims the middle of the loaded
        // length.
        out.claimAt = s.map.toDevice(a.x + l.dist / 2 * ux, a.y + l.dist / 2 * uy);
        const QPointF d = WorldMap::direction(fx, fy);
        addUniform(s, out, s.map.toDevice(a.x, a.y), at, d, l.value);
    }
    return out;
}

std::vector<LoadSymbol> drawnLoadSymbols(Scene& s) {
    const FrameModel& m = s.input.results.model;
    std::vector<LoadSymbol> out;
    for (const ModelNodalLoad& l : m.nodalLoads) {
        const QPointF at = s.node(l.node);
        if (s.claimSymbol(at)) out.push_back(nodalLoadSymbol(s, l, at));
    }
    std::map<long, const ModelMember*> members;
    for (const ModelMember& mm : m.members) members[mm.element] = &mm;
    for (const ModelMemberLoad& l : m.memberLoads) {
        const auto it = members.find(l.element);
        // A load on an element number that no member has is skipped.
        if (it == members.end()) continue;
        std::optional<LoadSymbol> symbol =
            memberLoadSymbol(s, l, *m.node(it->second->start), *m.node(it->second->end));
        // The square is claimed only for a symbol that exists, so a zero load leaves its square
        // free.
        if (symbol && s.claimSymbol(symbol->claimAt)) out.push_back(std::move(*symbol));
    }
    return out;
}

std::vector<SupportSymbol> supportSymbols(const Scene& s) {
    std::map<long, SupportSymbol> byNode;
    for (const ModelSupport& q : s.input.results.model.supports) {
        SupportSymbol& h = byNode[q.node];
        h.node = q.node;
        (q.direction == Direction::X ? h.x : q.direction == Direction::Y ? h.y : h.r) = true;
        h.rows.push_back(q.row);
    }
    const std::map<long, QPointF> directions = memberDirections(s);
    std::vector<SupportSymbol> out;
    for (auto& [node, h] : byNode) {
        h.at = s.node(node);
        h.size = 1.3 * s.unit;
        // Only a fully fixed support that has members turns its wall; the others keep the ground
        // below.
        h.ground = h.x && h.y && h.r && directions.count(node) ? groundSide(directions.at(node))
                                                               : QPointF(0, 1);
        // With ground (0, 1) and size 13, the box spans from the node's height to 26 pixels below
        // it, 26 wide and centred on the node horizontally.
        h.box = QRectF(h.at - QPointF(h.size, h.size) + h.ground * h.size,
                       QSizeF(2 * h.size, 2 * h.size));
        // Rows are sorted so the symbol lists them in row order; the output is in node order
        // because byNode is a map.
        std::sort(h.rows.begin(), h.rows.end());
        out.push_back(std::move(h));
    }
    return out;
}

double boxDistance(const QRectF& r, QPointF p) {
    // Each of dx and dy is 0 when p lies between the box's edges on that axis, so a point inside
    // the box is at distance 0.
    const double dx = std::max({r.left() - p.x(), 0.0, p.x() - r.right()});
    const double dy = std::max({r.top() - p.y(), 0.0, p.y() - r.bottom()});
    return std::hypot(dx, dy);
}

double segmentDistance(QPointF p, QPointF a, QPointF b) {
    const QPointF ab = b - a, ap = p - a;
    const double len2 = QPointF::dotProduct(ab, ab);
    // The projection is clamped to the segment, and a zero-length segment measures to `a`.
    const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(ap, ab) / len2, 0.0, 1.0) : 0.0;
    const QPointF d = ap - ab * t;
    return std::hypot(d.x(), d.y());
}

double distanceTo(const LoadSymbol& symbol, QPointF p) {
    // A symbol with no strokes stays effectively out of reach.
    double best = 1e300;
    for (const LoadSymbol::Arrow& a : symbol.arrows)
        best = std::min(best, segmentDistance(p, a.tail, a.head));
    if (symbol.moment) {
        const QPointF d = p - symbol.moment->centre;
        // This measures to the whole circle, including the quarter that the arc leaves open.
        best = std::min(best, std::fabs(std::hypot(d.x(), d.y()) - symbol.moment->radius));
    }
    // Only a uniform load has a joiner, and there the first reserved box is its band.
    if (symbol.joiner && !symbol.reserved.empty())
        best = std::min(best, boxDistance(symbol.reserved.front(), p));
    return best;
}

void drawLoadSymbol(Canvas& c, const LoadSymbol& symbol, bool labels) {
    for (const LoadSymbol::Arrow& a : symbol.arrows) drawArrow(c.p, a.tail, a.head, a.headSize);
    if (symbol.moment) {
        const LoadSymbol::Moment& m = *symbol.moment;
        drawMomentArrow(c.p, m.centre, m.radius, m.ccw, m.headSize);
    }
    if (symbol.joiner) c.p.drawLine(*symbol.joiner);
    if (!labels) return;
    // The symbol's areas are reserved before its labels are placed, so its own labels keep off it.
    reserveLoadSymbol(c, symbol);
    labelLoadSymbol(c, symbol);
}

void reserveLoadSymbol(Canvas& c, const LoadSymbol& symbol) {
    for (const QRectF& r : symbol.reserved) c.labels.reserve(r);
}

void labelLoadSymbol(Canvas& c, const LoadSymbol& symbol) {
    for (const SymbolLabel& l : symbol.labels) c.labels.place(c.p, l.text, l.anchor, l.away);
}

void drawSupportSymbol(Canvas& c, const SupportSymbol& h) {
    drawSupport(c.p, h.at, h.x, h.y, h.r, h.size, h.ground);
}

}  // namespace korvel
