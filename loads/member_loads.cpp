// Loads between the nodes of an element: their fixed-end forces, kept per
// element in local axes, and their equivalent nodal loads in global axes.
//
// Local x' runs from the start node to the end node, y' a quarter turn from
// x' toward +Y. Fixed-end forces are the forces the held ends exert on the
// element: (N1, Q1, M1) at the start, (N2, Q2, M2) at the end. What a type
// code means (a force at a or a load per unit length over 0..a, in global X
// or Y) is MemberLoadKind's (model/member_load_kind.h).
#include "loads/member_loads.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "model/element.h"
#include "model/errors.h"
#include "model/member_load_kind.h"
#include "model/model_checks.h"
#include "model/numeric.h"

namespace korvel {

namespace {

struct EndForces {
    double n1, q1, m1, n2, q2, m2;
};

// Force N along x' and T along y' at distance a; b = L - a.
EndForces concentrated(double n, double t, double a, double b, double len) {
    EndForces r{};
    r.n1 = -n * b / len;
    r.q1 = -t * (b * b) * (len + 2 * a) / (len * (len * len));
    r.m1 = -t * a * (b * b) / (len * len);
    r.n2 = -n - r.n1;
    r.q2 = -t - r.q1;
    r.m2 = t * (a * a) * b / (len * len);
    return r;
}

// Loads N and T per unit length over 0..a.
EndForces uniform(double n, double t, double a, double len) {
    EndForces r{};
    r.n2 = -n * (a * a) / (2 * len);
    r.n1 = -n * a - r.n2;
    const double w = t * (a * a) / (12 * (len * len));
    r.m1 = -w * (6 * (len * len) - 8 * a * len + 3 * (a * a));
    r.m2 = w * a * (4 * len - 3 * a);
    r.q2 = -6 * w * a * (2 - a / len);
    r.q1 = -t * a - r.q2;
    return r;
}

// Fixed-end forces of row i on an element of geometry g.
EndForces rowForces(const Frame& f, long i, const ElementGeometry& g) {
    const double len = g.length, c = g.cos, s = g.sin;
    const double a = f.memberLoadDist[i].num();
    const double v = f.memberLoadValue[i].num();
    const MemberLoadKind kind = memberLoadKind(f, i);
    const LocalComponents load = kind.local(v, c, s);
    return kind.point() ? concentrated(load.n, load.t, a, len - a, len)
                        : uniform(load.n, load.t, a, len);
}

// Adds x to slot; remembers the first sum that is not finite.
void accumulate(double& slot, double x, double& bad) {
    slot += x;
    if (!std::isfinite(slot) && std::isfinite(bad)) bad = slot;
}

std::string rowForcesWhat(long i, long e) {
    return "非结点荷载第 " + std::to_string(i) + " 行（单元 " + std::to_string(e) + "）的固端力";
}

}  // namespace

std::array<double, 6> concentratedFixedEndForces(double n, double t, double a, double len) {
    const EndForces r = concentrated(n, t, a, len - a, len);
    return {r.n1, r.q1, r.m1, r.n2, r.q2, r.m2};
}

void F0(Frame& f) {
    f.fixedEndForces.allocate(6, roundIndex(f.elementCount, "单元总数"));
    f.fixedEndForcesHold = EndForcesHold::FixedEndForces;
}

void IOLMFB(Frame& f, const ElementTable* elements) {
    const std::int16_t rows = toInt16(f.memberLoadCount, "非结点荷载数");
    for (int i = 1; i <= rows; ++i) {
        placed(ErrorPlace::atMemberLoad(i), [&] {
            const long e = loadedElement(f, i, f.elementCount);
            const ElementGeometry g =
                elements != nullptr ? ElementGeometry((*elements)[e]) : RLCS(f, e);
            const EndForces r = rowForces(f, i, g);
            const double local[6] = {r.n1, r.q1, r.m1, r.n2, r.q2, r.m2};
            // An overflow inside the formulas may also leave inf - inf = NaN behind;
            // report the overflow first.
            for (double x : local) {
                if (std::isinf(x)) checkedFinite(x, rowForcesWhat(i, e));
            }
            for (double x : local) {
                if (std::isnan(x)) checkedFinite(x, rowForcesWhat(i, e));
            }
            // Equivalent nodal loads: the fixed-end forces reversed, in global axes.
            const double c = g.cos, s = g.sin;
            const double global[6] = {-c * r.n1 + s * r.q1, -s * r.n1 - c * r.q1, -r.m1,
                                      -c * r.n2 + s * r.q2, -s * r.n2 - c * r.q2, -r.m2};
            double bad = 0;
            for (long k = 1; k <= 6; ++k) {
                accumulate(f.fixedEndForces(k, e), local[k - 1], bad);
                const long dof = roundIndex(f.locationVectors(k, e), "单元定位向量");
                accumulate(f.loadVector[dof], global[k - 1], bad);
            }
            if (!std::isfinite(bad)) checkedFinite(bad, rowForcesWhat(i, e));
        });
    }
}

}  // namespace korvel
