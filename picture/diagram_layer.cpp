#include "picture/diagram_layer.h"

#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <vector>

#include "report/numtext.h"

namespace korvel {

namespace {

// Sample points per member besides its ends, loads and extremes; enough
// for a smooth parabola under a uniform load.
constexpr int kSamples = 16;

struct Sample {
    double x, value;
    bool labelled;  // an end, a point load or an inner extreme
};

std::vector<Sample> samples(const MemberResult& m, Quantity q) {
    const MemberLine& line = m.line;
    std::vector<Sample> out;
    const double L = line.length();
    for (int k = 0; k <= kSamples; ++k) {
        const double x = L * k / kSamples;
        out.push_back({x, pick(line.at(x, k == kSamples ? Side::Before : Side::After), q),
                       k == 0 || k == kSamples});
    }
    for (const LocalLoad& l : line.loads()) {
        if (l.a <= 0 || l.a >= L) continue;
        if (l.point) {
            // Both sides of the jump; M does not jump, so label it once.
            out.push_back({l.a, pick(line.at(l.a, Side::Before), q), q != Quantity::M});
            out.push_back({l.a, pick(line.at(l.a, Side::After), q), true});
        } else {
            out.push_back({l.a, pick(line.at(l.a), q), false});
        }
    }
    for (const MemberExtreme& e : m.extremes) {
        if (e.kind == MemberExtreme::Kind::MomentExtreme)
            out.push_back({e.x, pick(e.values, q), q == Quantity::M});
    }
    // Ordered by x; at a point load the value before it comes first.
    std::stable_sort(out.begin(), out.end(),
                     [](const Sample& a, const Sample& b) { return a.x < b.x; });
    return out;
}

double largest(const std::vector<std::vector<Sample>>& all) {
    double big = 0;
    for (const auto& s : all) {
        for (const Sample& p : s) big = std::max(big, std::fabs(p.value));
    }
    return big;
}

QColor colourOf(Quantity q) {
    return q == Quantity::M   ? QColor(190, 30, 30)
           : q == Quantity::V ? QColor(20, 80, 190)
                              : QColor(20, 130, 60);
}

// Device pixels along a member below which two samples (other than an
// end, a load or an extreme) are one, and two hatch lines are drawn as one.
constexpr double kSampleGap = 1.5;

// The samples worth drawing at `step` device pixels per unit of x: every
// labelled one, and the others no closer than kSampleGap to the last kept.
std::vector<Sample> visible(const std::vector<Sample>& s, double step) {
    std::vector<Sample> out;
    double last = -kSampleGap;
    for (const Sample& p : s) {
        const double at = p.x * step;
        if (!p.labelled && at - last < kSampleGap) continue;
        out.push_back(p);
        last = at;
    }
    return out;
}

void drawMember(Canvas& c, const MemberResult& m, const std::vector<Sample>& all, Quantity q,
                double k) {
    const QPointF start = c.node(m.start);
    const QPointF axis = (c.node(m.end) - start) / m.line.length();  // device per unit x
    const QPointF dir = ordinateDirection(m.line, q);
    const double step = std::hypot(axis.x(), axis.y());  // device pixels per unit x
    // A member whose samples lie closer than kSampleGap on the device is
    // drawn from fewer of them; any other exactly as from all of them.
    const bool dense = m.line.length() * step < kSampleGap * kSamples;
    const std::vector<Sample> kept = dense ? visible(all, step) : all;
    QPolygonF shape;
    shape << start;
    for (const Sample& p : kept) {
        const QPointF at = start + axis * p.x + dir * (p.value * k);
        if (dense) {
            appendPoint(shape, at);
        } else {
            shape << at;
        }
    }
    shape << start + axis * m.line.length();
    const QColor colour = colourOf(q);
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(QColor(colour.red(), colour.green(), colour.blue(), 40));
    c.p.drawPolygon(shape);
    c.p.setPen(QPen(QColor(colour.red(), colour.green(), colour.blue(), 110), 0.8));
    double last = -kSampleGap;
    for (const Sample& p : kept) {
        const double at = p.x * step;
        // Both sides of a jump stay: the longer line must not go.
        if (dense && at != last && at - last < kSampleGap) continue;
        const QPointF foot = start + axis * p.x, tip = foot + dir * (p.value * k);
        // A line of no length is no mark, and a PDF would get an empty path for it.
        if (tip != foot) c.p.drawLine(foot, tip);
        last = at;
    }
    c.p.setPen(QPen(colour, 1.6));
    c.p.drawPolyline(shape.mid(1, shape.size() - 2));
    if (q != Quantity::M) {
        std::vector<SignedSample> signs;
        signs.reserve(kept.size());
        for (const Sample& p : kept) signs.push_back({p.x, p.value});
        drawSigns(c, signs, start, axis, dir, k);
    }
}

void labelMember(Canvas& c, const MemberResult& m, const std::vector<Sample>& s, Quantity q,
                 double k) {
    const QPointF start = c.node(m.start);
    const QPointF axis = (c.node(m.end) - start) / m.line.length();
    const QPointF dir = ordinateDirection(m.line, q);
    c.p.setPen(colourOf(q).darker(130));
    for (const Sample& p : s) {
        if (!p.labelled) continue;
        if (fixed3Text(std::fabs(p.value)) == "0.000") continue;
        const QPointF tip = start + axis * p.x + dir * (p.value * k);
        c.labels.place(c.p, valueText(std::fabs(p.value)), tip, p.value >= 0 ? dir : -dir);
    }
}

}  // namespace

void drawSigns(Canvas& c, const std::vector<SignedSample>& s, QPointF origin, QPointF axis,
               QPointF dir, double k) {
    // One mark per stretch of one sign, at half the ordinate near its middle.
    std::size_t i = 0;
    while (i < s.size()) {
        const bool positive = s[i].value > 0;
        std::size_t j = i;
        while (j < s.size() && (s[j].value > 0) == positive) ++j;
        const SignedSample& mid = s[(i + j - 1) / 2];
        if (std::fabs(mid.value) * k > 1.2 * c.unit) {
            const QPointF at = origin + axis * mid.at + dir * (mid.value * k / 2);
            c.labels.place(c.p, positive ? "⊕" : "⊖", at - QPointF(0, 0.5 * c.unit), QPointF(0, 1));
        }
        i = j;
    }
}

double pick(const SectionValues& v, Quantity q) {
    return q == Quantity::M ? v.M : q == Quantity::V ? v.V : v.N;
}

// M towards local -y (its tension side), V and N towards +y.
QPointF ordinateDirection(const MemberLine& line, Quantity q) {
    const QPointF y = WorldMap::direction(-line.sin(), line.cos());
    return q == Quantity::M ? -y : y;
}

double largestValue(const FrameResults& r, Quantity q) {
    double big = 0;
    for (const MemberResult& m : r.members) {
        for (const Sample& p : samples(m, q)) big = std::max(big, std::fabs(p.value));
    }
    return big;
}

// The largest ordinate: a tenth of the frame, at most 0.45 of a typical
// member. Values that print as 0.000 are no diagram.
double ordinateScale(const Scene& s, double big) {
    const double reach = std::min(0.1 * s.map.frameSize(), 0.45 * s.memberLength);
    return big >= 5e-4 ? reach / big : 0;
}

void drawDiagram(Canvas& c, Quantity q) {
    const std::vector<MemberResult>& members = c.input.results.members;
    std::vector<std::vector<Sample>> all;
    all.reserve(members.size());
    for (const MemberResult& m : members) all.push_back(samples(m, q));
    const double k = ordinateScale(c, largest(all)) * c.map.scale();
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (members[i].line.length() > 0) drawMember(c, members[i], all[i], q, k);
    }
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (members[i].line.length() > 0) labelMember(c, members[i], all[i], q, k);
    }
}

}  // namespace korvel
