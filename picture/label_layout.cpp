#include "picture/label_layout.h"

#include <algorithm>
#include <cmath>

namespace korvel {

LabelLayout::LabelLayout(const QRectF& bounds, const QFont& font)
    : bounds_(bounds), metrics_(font), cell_(std::max(8.0, 4 * metrics_.height())) {}

namespace {

// The part [t0, t1] of the segment within the rectangle (Liang-Barsky);
// false when none is.
bool clip(const QLineF& l, const QRectF& r, double& t0, double& t1) {
    t0 = 0, t1 = 1;
    const double p[4] = {-l.dx(), l.dx(), -l.dy(), l.dy()};
    const double q[4] = {l.x1() - r.left(), r.right() - l.x1(), l.y1() - r.top(),
                         r.bottom() - l.y1()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        if (p[i] > 0) t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

bool touches(const QLineF& l, const QRectF& r) {
    double t0 = 0, t1 = 1;
    return clip(l, r, t0, t1);
}

}  // namespace

// Calls f(key) for every grid cell that `r` overlaps.
template <class F>
void LabelLayout::forCells(const QRectF& r, F f) const {
    const int x0 = static_cast<int>(std::floor(r.left() / cell_));
    const int x1 = static_cast<int>(std::floor(r.right() / cell_));
    const int y0 = static_cast<int>(std::floor(r.top() / cell_));
    const int y1 = static_cast<int>(std::floor(r.bottom() / cell_));
    for (int cx = x0; cx <= x1; ++cx) {
        for (int cy = y0; cy <= y1; ++cy) f(key(cx, cy));
    }
}

bool LabelLayout::isFree(const QRectF& r) const {
    if (!bounds_.contains(r)) return false;
    bool free = true;
    forCells(r, [&](long k) {
        if (!free) return;
        if (const auto it = grid_.find(k); it != grid_.end()) {
            for (int i : it->second)
                free = free && !rects_[static_cast<std::size_t>(i)].intersects(r);
        }
        if (const auto it = lineGrid_.find(k); it != lineGrid_.end()) {
            for (int i : it->second)
                free = free && !touches(lines_[static_cast<std::size_t>(i)], r);
        }
    });
    return free;
}

void LabelLayout::reserve(const QRectF& r) {
    const int index = static_cast<int>(rects_.size());
    rects_.push_back(r);
    forCells(r, [&](long k) { grid_[k].push_back(index); });
}

// The part of the line within the bounds goes into the cells of its
// pieces of half a cell or less, each of which overlaps at most four cells.
void LabelLayout::reserveLine(const QLineF& line) {
    double t0 = 0, t1 = 1;
    if (!clip(line, bounds_, t0, t1)) return;
    const QLineF in(line.pointAt(t0), line.pointAt(t1));
    if (!std::isfinite(in.length())) return;
    const int index = static_cast<int>(lines_.size());
    lines_.push_back(in);
    const int pieces = std::max(1, static_cast<int>(std::ceil(2 * in.length() / cell_)));
    for (int i = 0; i < pieces; ++i) {
        const QRectF piece = QRectF(in.pointAt(static_cast<double>(i) / pieces),
                                    in.pointAt(static_cast<double>(i + 1) / pieces))
                                 .normalized();
        forCells(piece, [&](long k) {
            std::vector<int>& cell = lineGrid_[k];
            if (cell.empty() || cell.back() != index) cell.push_back(index);
        });
    }
}

// Labels are short numbers: the sum of the characters' advances is their
// width, without shaping every text (thousands of labels on a large frame).
double LabelLayout::textWidth(const QString& text) {
    double w = 0;
    for (const QChar ch : text) {
        const auto it = advances_.find(ch.unicode());
        if (it != advances_.end()) {
            w += it->second;
        } else {
            w += advances_[ch.unicode()] = metrics_.horizontalAdvance(ch);
        }
    }
    return w;
}

bool LabelLayout::place(QPainter& p, const QString& text, QPointF anchor, QPointF away) {
    const QSizeF size(textWidth(text) + 4, metrics_.height());
    const double len = std::hypot(away.x(), away.y());
    const double base = len > 0 ? std::atan2(away.y(), away.x()) : -M_PI / 2;
    static const double kTurns[] = {0, 0.5, -0.5, 1.0, -1.0, 1.57, -1.57, 2.3, -2.3, 3.14};
    const double gap = 0.3 * size.height();
    for (double reach : {0.0, 0.8, 1.8}) {
        for (double turn : kTurns) {
            const double a = base + turn;
            // Distance from the anchor to the rectangle's centre along a,
            // so that the rectangle just clears the anchor.
            const double dx = std::cos(a), dy = std::sin(a);
            const double half =
                std::min(std::fabs(dx) > 1e-9 ? size.width() / 2 / std::fabs(dx) : 1e9,
                         std::fabs(dy) > 1e-9 ? size.height() / 2 / std::fabs(dy) : 1e9);
            const double d = half + gap + reach * size.height();
            const QPointF c = anchor + QPointF(dx * d, dy * d);
            const QRectF r(c.x() - size.width() / 2, c.y() - size.height() / 2, size.width(),
                           size.height());
            if (!isFree(r)) continue;
            reserve(r);
            // A light halo keeps the text readable over diagram lines.
            p.fillRect(r, QColor(255, 255, 255, 200));
            p.drawText(r, Qt::AlignCenter, text);
            return true;
        }
    }
    return false;
}

}  // namespace korvel
