#include "results/member_line.h"

#include <algorithm>
#include <cmath>

namespace korvel {

MemberLine::MemberLine(const ElementGeometry& geometry, double ea, double ei,
                       const double endForces[6], const double endDisp[6])
    : len_(geometry.length), c_(geometry.cos), s_(geometry.sin), ea_(ea), ei_(ei) {
    std::copy(endForces, endForces + 6, f_);
    u1_ = c_ * endDisp[0] + s_ * endDisp[1];
    w1_ = -s_ * endDisp[0] + c_ * endDisp[1];
    th1_ = endDisp[2];
    u2_ = c_ * endDisp[3] + s_ * endDisp[4];
    w2_ = -s_ * endDisp[3] + c_ * endDisp[4];
}

void MemberLine::addLoad(MemberLoadKind kind, double value, double dist) {
    const LocalComponents load = kind.local(value, c_, s_);
    loads_.push_back({kind.point(), dist, load.n, load.t});
}

// Free body of the stretch 0..x: the start end forces, the loads on it and
// the section forces at x. With Macaulay brackets d = <x - a>:
//   N = -F1 - sum(n), V = F2 + sum(t), M = -F3 + F2 x + sum(t d) (point loads)
//   and t (x^2 - d^2) / 2 (uniform over 0..a); u and w integrate N / EA
//   once and M / EI twice.
SectionValues MemberLine::at(double x, Side side) const {
    const double tol = 1e-12 * len_;
    double N = -f_[0], V = f_[1], M = -f_[2] + f_[1] * x;
    double intN = -f_[0] * x, intM = -f_[2] * x * x / 2 + f_[1] * x * x * x / 6;
    for (const LocalLoad& l : loads_) {
        const double d = std::max(0.0, x - l.a);
        if (l.point) {
            const bool passed = side == Side::After ? l.a <= x + tol : l.a < x - tol;
            if (passed) N -= l.n, V += l.t;
            M += l.t * d;
            intN -= l.n * d;
            intM += l.t * d * d * d / 6;
        } else {
            const double covered = x - d;  // min(x, a)
            N -= l.n * covered;
            V += l.t * covered;
            M += l.t * (x * x - d * d) / 2;
            intN -= l.n * (x * x - d * d) / 2;
            intM += l.t * (x * x * x * x - d * d * d * d) / 24;
        }
    }
    const double r = len_ > 0 ? x / len_ : 0;
    const double u = ea_ != 0 ? u1_ + intN / ea_ : u1_ + (u2_ - u1_) * r;
    const double w = ei_ != 0 ? w1_ + th1_ * x + intM / ei_ : w1_ + (w2_ - w1_) * r;
    return {N, V, M, c_ * u - s_ * w, s_ * u + c_ * w};
}

std::vector<double> MemberLine::momentExtremes() const {
    std::vector<double> cuts{0.0, len_};
    for (const LocalLoad& l : loads_) {
        if (l.a > 0 && l.a < len_) cuts.push_back(l.a);
    }
    std::sort(cuts.begin(), cuts.end());
    const double tol = 1e-9 * len_;
    std::vector<double> out;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const double x0 = cuts[i], x1 = cuts[i + 1];
        if (x1 - x0 <= 2 * tol) continue;
        // V is linear between two cuts.
        const double v0 = at(x0, Side::After).V, v1 = at(x1, Side::Before).V;
        if (!(v0 * v1 < 0)) continue;
        const double x = x0 + v0 / (v0 - v1) * (x1 - x0);
        if (x - x0 > tol && x1 - x > tol) out.push_back(x);
    }
    return out;
}

}  // namespace korvel
