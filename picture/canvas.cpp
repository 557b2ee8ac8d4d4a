#include "picture/canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "picture/frame_painter.h"
#include "report/numtext.h"

namespace korvel {

namespace {

double unitFor(const QRectF& area) {
    return std::clamp(std::min(area.width(), area.height()) / 55.0, 11.0, 22.0);
}

// Without shaping, a digit after a letter keeps the glyph that the face
// maps the digit to; shaped, it takes an alternate glyph that a PDF's text
// map cannot name, so "q=5.000" would copy and search as "q= .".
QFont pictureFont(double unit) {
    QFont f("Noto Sans CJK SC");
    f.setPixelSize(static_cast<int>(unit));
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

double medianLength(const FrameModel& m) {
    std::vector<double> lengths;
    for (const ModelMember& mm : m.members) {
        const ModelNode &a = *m.node(mm.start), &b = *m.node(mm.end);
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        if (len > 0) lengths.push_back(len);
    }
    if (lengths.empty()) return 0;
    std::nth_element(lengths.begin(), lengths.begin() + lengths.size() / 2, lengths.end());
    return lengths[lengths.size() / 2];
}

}  // namespace

// The legend takes the bottom lines of the area.
QRectF frameArea(const QRectF& area) { return area.adjusted(0, 0, 0, -5.2 * unitFor(area) * 1.45); }

Scene::Scene(const QRectF& a, const PictureInput& in, const ViewTransform& t)
    : input(in),
      area(a),
      plot(frameArea(a)),
      legendUnit(unitFor(a)),
      map(pictureBox(in), plot, t),
      unit(legendUnit),
      memberLength(medianLength(in.results.model)) {
    // Labels shrink until about five fit along a typical member, down to 8 px.
    const double along = memberLength * map.scale();
    if (memberLength > 0) unit = std::clamp(along / 5.5, 8.0, legendUnit);
}

Canvas::Canvas(QPainter& painter, const QRectF& a, const PictureInput& in, const ViewTransform& t)
    : Scene(a, in, t), p(painter), font(pictureFont(unit)), labels(plot, font) {}

QPointF Scene::node(long n) const {
    const ModelNode* q = input.results.model.node(n);
    return q ? map.toDevice(q->x, q->y) : QPointF();
}

QPointF Scene::along(const MemberLine& line, const ModelNode& start, double x) const {
    return map.toDevice(start.x + x * line.cos(), start.y + x * line.sin());
}

bool Scene::claimSymbol(QPointF at) {
    const double cell = 2 * unit;
    const long long key = static_cast<long long>(std::floor(at.x() / cell)) * 1000003LL +
                          static_cast<long long>(std::floor(at.y() / cell));
    return symbolCells.insert(key).second;
}

QString valueText(double v) {
    // Beyond 15 characters and a sign (1E+11 and more) a label of digits is
    // no longer read at a glance.
    const std::string fixed = fixed3Text(v);
    const std::size_t digits = fixed.size() - (v < 0 ? 1 : 0);
    return QString::fromStdString(digits > 15 ? rawNumText(v) : fixed);
}
QString utf8(const std::string& s) { return QString::fromStdString(s); }

void appendPoint(QPolygonF& line, const QPointF& at) {
    constexpr double kSamePoint = 0.5;
    if (line.size() > 1) {
        const QPointF d = at - line.back();
        if (std::fabs(d.x()) < kSamePoint && std::fabs(d.y()) < kSamePoint) {
            line.back() = at;
            return;
        }
    }
    line << at;
}

}  // namespace korvel
