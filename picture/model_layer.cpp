/*
 * Draws the model view and fills the canvas's label layout in a fixed order. drawModel draws the
 * members and reserves their lines, then the supports, load symbols, node circles and mechanism
 * mark, each reserving its area. Only after that are labels placed (support displacements, load
 * values, node numbers, element numbers), so each label keeps clear of everything drawn and of
 * earlier labels. Node and element numbers come last and take only the room the value labels left.
 */
#include "picture/model_layer.h"

#include <QPen>
#include <cmath>
#include <optional>
#include <vector>

#include "model/dof.h"
#include "picture/symbol_shapes.h"
#include "picture/symbols.h"
#include "report/numtext.h"

namespace korvel {

namespace {

const QColor kMarkColour(220, 0, 0);

}  // namespace

void drawMembers(Canvas& c, bool thin) {
    // The full-weight pen scales with the unit, but never thinner than 1.5 pixels.
    c.p.setPen(thin ? QPen(QColor(160, 160, 160), 1) : QPen(Qt::black, std::max(1.5, c.unit / 7)));
    for (const ModelMember& m : c.input.results.model.members)
        c.p.drawLine(c.node(m.start), c.node(m.end));
}

void drawSupports(Canvas& c) {
    c.p.setPen(QPen(Qt::black, 1.2));
    c.p.setBrush(Qt::white);
    for (const SupportSymbol& h : supportSymbols(c)) {
        drawSupportSymbol(c, h);
        c.labels.reserve(h.box);
    }
}

namespace {

// The nodes' circles, which labels keep clear of.
void drawNodes(Canvas& c) {
    const FrameModel& m = c.input.results.model;
    c.p.setPen(QPen(Qt::black, 1));
    c.p.setBrush(Qt::white);
    // The reserved square reaches half a pixel beyond the circle, and at least 3 pixels. Example:
    // unit 20 gives r = 4.4 and clear = 4.9.
    const double r = 0.22 * c.unit, clear = std::max(3.0, r + 0.5);
    for (std::size_t i = 0; i < m.nodes.size(); ++i) {
        if (!m.nodes[i].valid) continue;
        const QPointF at = c.node(static_cast<long>(i) + 1);
        c.p.drawEllipse(at, r, r);
        c.labels.reserve(QRectF(at - QPointF(clear, clear), at + QPointF(clear, clear)));
    }
}

// The prescribed support displacements that are not zero.
void labelSupports(Canvas& c) {
    c.p.setPen(kMarkColour);
    // kNames is indexed by digit(s.direction); index 0 gives no prefix.
    static const char* const kNames[] = {"", "ΔX=", "ΔY=", "θ="};
    for (const ModelSupport& s : c.input.results.model.supports) {
        // Only displacements that are exactly zero are skipped.
        if (s.disp == 0) continue;
        c.labels.place(c.p, kNames[digit(s.direction)] + utf8(rawNumText(s.disp)), c.node(s.node),
                       QPointF(1, 1));
    }
}

void drawNumbers(Canvas& c) {
    const FrameModel& m = c.input.results.model;
    c.p.setPen(Qt::black);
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

}  // namespace

void drawModel(Canvas& c) {
    drawMembers(c, false);
    // Every member line is reserved before any label is placed, so no label crosses a member.
    for (const ModelMember& m : c.input.results.model.members)
        c.labels.reserveLine(QLineF(c.node(m.start), c.node(m.end)));
    drawSupports(c);
    c.p.setPen(QPen(kLoadColour, 1.2));
    const std::vector<LoadSymbol> loads = drawnLoadSymbols(c);
    for (const LoadSymbol& symbol : loads) {
        drawLoadSymbol(c, symbol, false);
        reserveLoadSymbol(c, symbol);
    }
    drawNodes(c);
    drawMechanismMark(c);
    labelSupports(c);
    c.p.setPen(kLoadColour);
    for (const LoadSymbol& symbol : loads) labelLoadSymbol(c, symbol);
    drawNumbers(c);
}

void drawMechanismMark(Canvas& c) {
    if (!c.input.mechanism) return;
    const MechanismMotion& m = *c.input.mechanism;
    const std::optional<Direction> dir = directionOfDigit(m.direction);
    // No mark is drawn when the digit is not a direction or the node is absent.
    if (!dir || !c.input.results.model.node(m.node)) return;
    const QPointF at = c.node(m.node);
    // The ring and its arrow keep the node's number and the note clear of them.
    const double reach = (dir == Direction::R ? 1.4 : 0.8) * c.unit + 2;
    c.labels.reserve(QRectF(at - QPointF(reach, reach), at + QPointF(reach, reach)));
    c.p.setPen(QPen(kMarkColour, 2));
    c.p.setBrush(Qt::NoBrush);
    c.p.drawEllipse(at, 0.8 * c.unit, 0.8 * c.unit);
    if (dir == Direction::R) {
        drawMomentArrow(c.p, at, 1.4 * c.unit, true, 0.6 * c.unit);
    } else {
        // The two bools become 1 or 0, giving world x or y. The arrow runs from the ring's edge
        // out to 3.5 units.
        const QPointF d = WorldMap::direction(dir == Direction::X, dir == Direction::Y);
        drawArrow(c.p, at + d * (0.8 * c.unit), at + d * (3.5 * c.unit), 0.7 * c.unit);
    }
    static const char* const kDir[] = {"", "X 方向", "Y 方向", "转角"};
    c.labels.place(c.p, "可变：结点 " + QString::number(m.node) + " " + kDir[digit(*dir)], at,
                   QPointF(1, -1));
}

}  // namespace korvel
