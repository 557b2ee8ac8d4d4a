/*
 * Finds the worst values that a moving train of point loads and a uniform live load give on an
 * influence line, working from its cubic pieces. The train's sum is fitted as a cubic between
 * breaks and checked at its stationary points; the lane's signed areas are summed by sign between
 * the line's zeros.
 */
#include "influence/train_extremes.h"

#include <algorithm>
#include <cmath>

#include "influence/cubic.h"

namespace korvel {

namespace {

// Merges a stretch that starts where the last one ended, e.g. (0, 3) then (3, 5) become (0, 5), so
// a loaded stretch split only by a piece boundary is listed once.
void addStretch(std::vector<std::pair<double, double>>& list, double a, double b) {
    if (!list.empty() && std::fabs(list.back().second - a) <= 1e-12 * std::max(1.0, std::fabs(a))) {
        list.back().second = b;
    } else {
        list.emplace_back(a, b);
    }
}

}  // namespace

TrainExtremes trainExtremes(const InfluenceLine& line, const std::vector<TrainLoad>& train) {
    TrainExtremes out;
    if (train.empty()) return out;
    double dmin = train.front().offset, dmax = dmin;
    for (const TrainLoad& l : train)
        dmin = std::min(dmin, l.offset), dmax = std::max(dmax, l.offset);
    // The sum is a cubic in the leading load's position between the places
    // where some load crosses a break of the line (or an end of the path).
    std::vector<double> breaks;
    breaks.reserve((line.pieces().size() + 1) * train.size());
    for (const TrainLoad& l : train) {
        for (const InfluencePiece& p : line.pieces()) breaks.push_back(p.s0 + l.offset);
        breaks.push_back(line.length() + l.offset);
    }
    std::sort(breaks.begin(), breaks.end());
    breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
    // A load at offset d lies on the path for leading positions d to length + d, so this range
    // covers the positions that leave some load on it.
    const double lo = dmin, hi = line.length() + dmax;
    auto sum = [&](double s, Side side) {
        double v = 0;
        for (const TrainLoad& l : train) v += l.magnitude * line.value(s - l.offset, side);
        return v;
    };
    ExtremeFinder find(out.max, out.min);
    auto consider = [&](double s, double v) { find.consider(s, v); };
    const double tiny = 1e-12 * std::max(1.0, hi);
    for (std::size_t k = 0; k + 1 < breaks.size(); ++k) {
        const double a = std::max(breaks[k], lo), b = std::min(breaks[k + 1], hi);
        if (!(b - a > tiny)) continue;
        const double h = b - a;
        // The start takes the value just after a and the end the value just before b, so a jump at
        // either break counts only on its own side.
        double v[4] = {sum(a, Side::After), sum(a + h / 3, Side::After),
                       sum(a + 2 * h / 3, Side::After), sum(b, Side::Before)};
        consider(a, v[0]);
        const Cubic c = Cubic::through(h, v);
        // Stationary points of the fitted cubic are evaluated again with the exact sum, not the
        // fit.
        for (double t : c.derivative().rootsInside(h)) consider(a + t, sum(a + t, Side::After));
        consider(b, v[3]);
    }
    return out;
}

LaneExtremes laneExtremes(const InfluenceLine& line, double q) {
    double positive = 0, negative = 0;
    std::vector<std::pair<double, double>> pos, neg;
    // The floor keeps the threshold defined when the line is zero throughout.
    const double scale =
        std::max({1e-300, std::fabs(line.max().value), std::fabs(line.min().value)});
    for (const InfluencePiece& p : line.pieces()) {
        const double h = p.s1 - p.s0;
        std::vector<double> cuts{0.0};
        for (double t : p.cubic.rootsInside(h)) cuts.push_back(t);
        cuts.push_back(h);
        for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
            const double area = p.cubic.integral(cuts[k], cuts[k + 1]);
            // Rounding leaves slivers beside a zero of the line (at a
            // support): they carry no load worth naming.
            if (std::fabs(area) <= 1e-12 * scale * line.length()) continue;
            if (area > 0) {
                positive += area;
                addStretch(pos, p.s0 + cuts[k], p.s0 + cuts[k + 1]);
            } else if (area < 0) {
                negative += area;
                addStretch(neg, p.s0 + cuts[k], p.s0 + cuts[k + 1]);
            }
        }
    }
    LaneExtremes out;
    // A negative q swaps the roles: q = −10 with areas 2 and −1 gives max 10 over the negative
    // stretches and min −20 over the positive ones; q = 0 gives zeros but keeps the stretches.
    if (q >= 0) {
        out.max = q * positive, out.min = q * negative;
        out.maxStretches = pos, out.minStretches = neg;
    } else {
        out.max = q * negative, out.min = q * positive;
        out.maxStretches = neg, out.minStretches = pos;
    }
    return out;
}

}  // namespace korvel
