// Cubics c0 + c1 t + c2 t² + c3 t³ over a stretch 0 ≤ t ≤ h: the pieces of an
// influence line and of a train's sum over it.
#pragma once

#include <vector>

namespace korvel {

struct Cubic {
    double c[4] = {0, 0, 0, 0};

    // The cubic through (0, v0), (h/3, v1), (2h/3, v2) and (h, v3).
    static Cubic through(double h, const double v[4]);
    double at(double t) const { return c[0] + t * (c[1] + t * (c[2] + t * c[3])); }
    Cubic derivative() const { return {{c[1], 2 * c[2], 3 * c[3], 0}}; }
    // The real roots strictly inside (0, h), in increasing order.
    std::vector<double> rootsInside(double h) const;
    // The integral over (t0, t1).
    double integral(double t0, double t1) const;
};

}  // namespace korvel
