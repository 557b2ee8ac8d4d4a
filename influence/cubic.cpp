#include "influence/cubic.h"

#include <algorithm>
#include <cmath>

namespace korvel {

Cubic Cubic::through(double h, const double v[4]) {
    // Newton's divided differences on the equally spaced points, then the
    // monomial form.
    const double t1 = h / 3, t2 = 2 * h / 3;
    const double d01 = (v[1] - v[0]) / t1, d12 = (v[2] - v[1]) / t1, d23 = (v[3] - v[2]) / t1;
    const double d012 = (d12 - d01) / t2, d123 = (d23 - d12) / t2;
    const double d0123 = (d123 - d012) / h;
    return {{v[0], d01 - d012 * t1 + d0123 * t1 * t2, d012 - d0123 * (t1 + t2), d0123}};
}

std::vector<double> Cubic::rootsInside(double h) const {
    // The stationary points split the stretch into monotone parts; a part
    // whose ends differ in sign holds one root, found by bisection. Robust
    // for the nearly flat cubics an influence line is made of.
    std::vector<double> cuts{0.0, h};
    const double a = 3 * c[3], b = 2 * c[2], d = c[1];
    if (a != 0) {
        const double disc = b * b - 4 * a * d;
        if (disc > 0) {
            const double r = std::sqrt(disc);
            for (double t : {(-b - r) / (2 * a), (-b + r) / (2 * a)}) {
                if (t > 0 && t < h) cuts.push_back(t);
            }
        }
    } else if (b != 0) {
        const double t = -d / b;
        if (t > 0 && t < h) cuts.push_back(t);
    }
    std::sort(cuts.begin(), cuts.end());
    std::vector<double> roots;
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
        double lo = cuts[k], hi = cuts[k + 1];
        const double flo = at(lo), fhi = at(hi);
        if (flo == 0 && k > 0) roots.push_back(lo);
        if (flo == 0 || fhi == 0 || (flo < 0) == (fhi < 0)) continue;
        for (int it = 0; it < 200 && hi - lo > 1e-15 * h; ++it) {
            const double mid = 0.5 * (lo + hi);
            if ((at(mid) < 0) == (flo < 0)) {
                lo = mid;
            } else {
                hi = mid;
            }
        }
        roots.push_back(0.5 * (lo + hi));
    }
    return roots;
}

double Cubic::integral(double t0, double t1) const {
    auto F = [this](double t) {
        return t * (c[0] + t * (c[1] / 2 + t * (c[2] / 3 + t * c[3] / 4)));
    };
    return F(t1) - F(t0);
}

}  // namespace korvel
