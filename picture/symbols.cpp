#include "picture/symbols.h"

#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace korvel {

namespace {

// A hatched ground line of half length w through c, perpendicular to the
// unit direction n that points into the ground.
void drawGround(QPainter& p, QPointF c, QPointF n, double w) {
    const QPointF t(-n.y(), n.x());
    p.drawLine(c - t * w, c + t * w);
    const int strokes = 6;
    for (int i = 0; i <= strokes; ++i) {
        const QPointF a = c - t * w + t * (2 * w * i / strokes);
        p.drawLine(a, a + n * (0.45 * w) - t * (0.35 * w));
    }
}

// A triangle from the node `at` to the ground in direction n (unit).
QPointF drawTriangle(QPainter& p, QPointF at, QPointF n, double s) {
    const QPointF t(-n.y(), n.x());
    const QPointF base = at + n * s;
    p.drawPolygon(QPolygonF({at, base + t * (0.6 * s), base - t * (0.6 * s)}));
    return base;
}

}  // namespace

void drawArrow(QPainter& p, QPointF tail, QPointF head, double h) {
    const QPointF d = head - tail;
    const double len = std::hypot(d.x(), d.y());
    if (len <= 0) return;
    const QPointF u = d / len, v(-u.y(), u.x());
    p.drawLine(tail, head - u * (0.8 * h));
    const QBrush old = p.brush();
    p.setBrush(p.pen().color());
    p.drawPolygon(QPolygonF({head, head - u * h + v * (0.4 * h), head - u * h - v * (0.4 * h)}));
    p.setBrush(old);
}

void drawMomentArrow(QPainter& p, QPointF c, double r, bool ccw, double h) {
    // Qt angles run counter-clockwise on the screen, in 1/16 degree.
    const double start = -45, span = ccw ? 270 : -270;
    const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    QPainterPath arc;
    arc.arcMoveTo(box, start);
    arc.arcTo(box, start, span);
    const QBrush old = p.brush();
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    const double end = (start + span) * M_PI / 180;
    const QPointF tip(c.x() + r * std::cos(end), c.y() - r * std::sin(end));
    // Tangent at the end, in the sense of travel.
    const double s = ccw ? 1 : -1;
    const QPointF dir(-std::sin(end) * s, -std::cos(end) * s);
    drawArrow(p, tip - dir * h, tip + dir * (0.2 * h), h);
    p.setBrush(old);
}

void drawSupport(QPainter& p, QPointF at, bool x, bool y, bool r, double s, QPointF ground) {
    const QPointF down(0, 1), left(-1, 0);
    if (x && y && r) {
        drawGround(p, at, ground, 0.9 * s);
    } else if (x && y) {
        drawGround(p, drawTriangle(p, at, down, s), down, 0.9 * s);
    } else if (y && !r) {
        const QPointF base = drawTriangle(p, at, down, 0.8 * s);
        drawGround(p, base + down * (0.3 * s), down, 0.9 * s);
    } else if (x && !r) {
        const QPointF base = drawTriangle(p, at, left, 0.8 * s);
        drawGround(p, base + left * (0.3 * s), left, 0.9 * s);
    } else if (r && !x && !y) {
        const QBrush old = p.brush();
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(at.x() - 0.4 * s, at.y() - 0.4 * s, 0.8 * s, 0.8 * s));
        p.setBrush(old);
    } else {
        // Rotation held and one direction free: a clamp that slides.
        const QPointF n = y ? down : left;
        drawGround(p, at, n, 0.6 * s);
        drawGround(p, at + n * (0.35 * s), n, 0.9 * s);
    }
}

}  // namespace korvel
