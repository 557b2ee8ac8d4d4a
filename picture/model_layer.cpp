#include "picture/model_layer.h"

#include <QPen>
#include <cmath>
#include <map>

#include "picture/symbols.h"
#include "report/numtext.h"

namespace korvel {

namespace {

const QColor kLoadColour(200, 90, 0);
const QColor kMarkColour(220, 0, 0);

struct Held {
    bool x = false, y = false, r = false;
};

// Sum over the members at each node of the unit device directions from
// the node along the member.
std::map<long, QPointF> memberDirections(const Canvas& c) {
    std::map<long, QPointF> out;
    for (const ModelMember& m : c.input.results.model.members) {
        const QPointF d = c.node(m.end) - c.node(m.start);
        const double len = std::hypot(d.x(), d.y());
        if (!(len > 0)) continue;
        out[m.start] += d / len;
        out[m.end] -= d / len;
    }
    return out;
}

// The side of a node away from its members (down when they balance out).
QPointF groundSide(const QPointF& sum) {
    const double len = std::hypot(sum.x(), sum.y());
    if (len < 1e-6) return {0, 1};
    // Snap to the nearest of the four sides, as walls and floors are drawn.
    const QPointF away = -sum / len;
    if (std::fabs(away.x()) > std::fabs(away.y())) return {away.x() > 0 ? 1.0 : -1.0, 0};
    return {0, away.y() > 0 ? 1.0 : -1.0};
}

std::map<long, Held> heldByNode(const FrameModel& m) {
    std::map<long, Held> out;
    for (const ModelSupport& s : m.supports) {
        Held& h = out[s.node];
        (s.direction == 1 ? h.x : s.direction == 2 ? h.y : h.r) = true;
    }
    return out;
}

// A force arrow whose head touches `at`, pointing along (fx, fy).
void forceArrow(Canvas& c, QPointF at, double fx, double fy, double len) {
    const QPointF d = WorldMap::direction(fx, fy);
    const QPointF tail = at - d * len;
    drawArrow(c.p, tail, at, 0.6 * c.unit);
    c.labels.reserve(QRectF(tail, at).normalized().adjusted(-2, -2, 2, 2));
    c.labels.place(c.p, valueText(std::hypot(fx, fy)), tail, -d);
}

void drawNodalLoads(Canvas& c) {
    for (const ModelNodalLoad& l : c.input.results.model.nodalLoads) {
        const QPointF at = c.node(l.node);
        if (!c.claimSymbol(at)) continue;
        if (l.px != 0) forceArrow(c, at, l.px, 0, 3.2 * c.unit);
        if (l.py != 0) forceArrow(c, at, 0, l.py, 3.2 * c.unit);
        if (l.pm != 0) {
            const double r = 1.3 * c.unit;
            drawMomentArrow(c.p, at, r, l.pm > 0, 0.5 * c.unit);
            c.labels.reserve(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r));
            c.labels.place(c.p, valueText(std::fabs(l.pm)),
                           at + QPointF(1.3 * c.unit, -1.3 * c.unit), QPointF(1, -1));
        }
    }
}

// A uniform load: a row of arrows over 0..a whose tails a line joins.
void uniformArrows(Canvas& c, QPointF from, QPointF to, QPointF d, double value) {
    const double len = 2.0 * c.unit;
    const double span = std::hypot(to.x() - from.x(), to.y() - from.y());
    const int n = std::max(2, static_cast<int>(span / (1.2 * c.unit)));
    for (int i = 0; i <= n; ++i) {
        const QPointF at = from + (to - from) * (static_cast<double>(i) / n);
        drawArrow(c.p, at - d * len, at, 0.45 * c.unit);
    }
    c.p.drawLine(from - d * len, to - d * len);
    c.labels.reserve(QRectF(from - d * len, to).normalized());
    c.labels.place(c.p, "q=" + valueText(std::fabs(value)), (from + to) / 2 - d * len, -d);
}

void drawMemberLoads(Canvas& c) {
    const FrameModel& m = c.input.results.model;
    std::map<long, const ModelMember*> members;
    for (const ModelMember& mm : m.members) members[mm.element] = &mm;
    for (const ModelMemberLoad& l : m.memberLoads) {
        const auto it = members.find(l.element);
        if (it == members.end() || l.value == 0) continue;
        const ModelNode &a = *m.node(it->second->start), &b = *m.node(it->second->end);
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        if (!(len > 0)) continue;
        const double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
        const bool alongX = l.type % 2 == 1;
        const QPointF d = WorldMap::direction(alongX ? l.value : 0, alongX ? 0 : l.value);
        const QPointF at = c.map.toDevice(a.x + l.dist * ux, a.y + l.dist * uy);
        const QPointF mid = c.map.toDevice(a.x + l.dist / 2 * ux, a.y + l.dist / 2 * uy);
        if (!c.claimSymbol(l.type <= 2 ? at : mid)) continue;
        if (l.type <= 2)
            forceArrow(c, at, alongX ? l.value : 0, alongX ? 0 : l.value, 3 * c.unit);
        else
            uniformArrows(c, c.map.toDevice(a.x, a.y), at, d, l.value);
    }
}

}  // namespace

void drawMembers(Canvas& c, bool thin) {
    c.p.setPen(thin ? QPen(QColor(160, 160, 160), 1) : QPen(Qt::black, std::max(1.5, c.unit / 7)));
    for (const ModelMember& m : c.input.results.model.members)
        c.p.drawLine(c.node(m.start), c.node(m.end));
}

void drawNumbers(Canvas& c) {
    const FrameModel& m = c.input.results.model;
    c.p.setPen(QPen(Qt::black, 1));
    c.p.setBrush(Qt::white);
    for (std::size_t i = 0; i < m.nodes.size(); ++i) {
        if (!m.nodes[i].valid) continue;
        const QPointF at = c.node(static_cast<long>(i) + 1);
        c.p.drawEllipse(at, 0.22 * c.unit, 0.22 * c.unit);
        c.labels.reserve(QRectF(at - QPointF(3, 3), at + QPointF(3, 3)));
    }
    for (std::size_t i = 0; i < m.nodes.size(); ++i) {
        if (m.nodes[i].valid)
            c.labels.place(c.p, QString::number(i + 1), c.node(static_cast<long>(i) + 1),
                           QPointF(-1, -1));
    }
    c.p.setPen(QColor(0, 70, 160));
    for (const ModelMember& mm : m.members) {
        const QPointF mid = (c.node(mm.start) + c.node(mm.end)) / 2;
        const QPointF d = c.node(mm.end) - c.node(mm.start);
        c.labels.place(c.p, "(" + QString::number(mm.element) + ")", mid, QPointF(-d.y(), d.x()));
    }
}

void drawSupports(Canvas& c, bool values) {
    c.p.setPen(QPen(Qt::black, 1.2));
    c.p.setBrush(Qt::white);
    const double size = 1.3 * c.unit;
    const std::map<long, QPointF> directions = memberDirections(c);
    for (const auto& [node, held] : heldByNode(c.input.results.model)) {
        const QPointF at = c.node(node);
        const QPointF ground = held.x && held.y && held.r && directions.count(node)
                                   ? groundSide(directions.at(node))
                                   : QPointF(0, 1);
        drawSupport(c.p, at, held.x, held.y, held.r, size, ground);
        c.labels.reserve(
            QRectF(at - QPointF(size, size) + ground * size, QSizeF(2 * size, 2 * size)));
    }
    if (!values) return;
    c.p.setPen(kMarkColour);
    static const char* const kNames[] = {"", "ΔX=", "ΔY=", "θ="};
    for (const ModelSupport& s : c.input.results.model.supports) {
        if (s.disp == 0) continue;
        c.labels.place(c.p, kNames[s.direction] + utf8(rawNumText(s.disp)), c.node(s.node),
                       QPointF(1, 1));
    }
}

void drawLoads(Canvas& c) {
    c.p.setPen(QPen(kLoadColour, 1.2));
    drawNodalLoads(c);
    drawMemberLoads(c);
}

void drawMechanismMark(Canvas& c) {
    if (!c.input.mechanism) return;
    const MechanismMotion& m = *c.input.mechanism;
    if (!c.input.results.model.node(m.node)) return;
    const QPointF at = c.node(m.node);
    // The ring and its arrow keep the node's number and the note clear of them.
    const double reach = (m.direction == 3 ? 1.4 : 0.8) * c.unit + 2;
    c.labels.reserve(QRectF(at - QPointF(reach, reach), at + QPointF(reach, reach)));
    c.p.setPen(QPen(kMarkColour, 2));
    c.p.setBrush(Qt::NoBrush);
    c.p.drawEllipse(at, 0.8 * c.unit, 0.8 * c.unit);
    if (m.direction == 3) {
        drawMomentArrow(c.p, at, 1.4 * c.unit, true, 0.6 * c.unit);
    } else {
        const QPointF d = WorldMap::direction(m.direction == 1, m.direction == 2);
        drawArrow(c.p, at + d * (0.8 * c.unit), at + d * (3.5 * c.unit), 0.7 * c.unit);
    }
    static const char* const kDir[] = {"", "X 方向", "Y 方向", "转角"};
    c.labels.place(c.p, "可变：结点 " + QString::number(m.node) + " " + kDir[m.direction % 4], at,
                   QPointF(1, -1));
}

}  // namespace korvel
