#include "picture/label_layout.h"

#include <cmath>

namespace korvel {

LabelLayout::LabelLayout(const QRectF& bounds, const QFont& font)
    : bounds_(bounds), metrics_(font), cell_(std::max(8.0, 4 * metrics_.height())) {}

bool LabelLayout::isFree(const QRectF& r) const {
    if (!bounds_.contains(r)) return false;
    const int x0 = static_cast<int>(std::floor(r.left() / cell_));
    const int x1 = static_cast<int>(std::floor(r.right() / cell_));
    const int y0 = static_cast<int>(std::floor(r.top() / cell_));
    const int y1 = static_cast<int>(std::floor(r.bottom() / cell_));
    for (int cx = x0; cx <= x1; ++cx) {
        for (int cy = y0; cy <= y1; ++cy) {
            const auto it = grid_.find(key(cx, cy));
            if (it == grid_.end()) continue;
            for (int i : it->second) {
                if (rects_[static_cast<std::size_t>(i)].intersects(r)) return false;
            }
        }
    }
    return true;
}

void LabelLayout::reserve(const QRectF& r) {
    const int index = static_cast<int>(rects_.size());
    rects_.push_back(r);
    const int x0 = static_cast<int>(std::floor(r.left() / cell_));
    const int x1 = static_cast<int>(std::floor(r.right() / cell_));
    const int y0 = static_cast<int>(std::floor(r.top() / cell_));
    const int y1 = static_cast<int>(std::floor(r.bottom() / cell_));
    for (int cx = x0; cx <= x1; ++cx) {
        for (int cy = y0; cy <= y1; ++cy) grid_[key(cx, cy)].push_back(index);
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
