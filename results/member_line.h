// One member of a computed frame along its axis: N, V, M and the
// displacement of the axis at any x in 0..L, exact for point loads and
// uniform loads over 0..a.
//
// Local x runs from the start node to the end node, local y is x turned a
// quarter turn counter-clockwise. N > 0 in tension; M > 0 when it puts the
// local -y side in tension; V = dM/dx (positive when it turns a segment
// clockwise). The displacement is that of the Euler-Bernoulli axis,
// EI w'' = M and EA u' = N, started from the start node's displacements.
#pragma once

#include <vector>

#include "model/element.h"
#include "model/member_load_kind.h"

namespace korvel {

struct SectionValues {
    double N = 0, V = 0, M = 0;
    double ux = 0, uy = 0;  // displacement of the axis point, global axes
};

// Which value to take where a point load makes N and V jump.
enum class Side { Before, After };

// A load on the member in local components: a force (n along x, t along y)
// at distance a, or n and t per unit length over 0..a.
struct LocalLoad {
    bool point = true;
    double a = 0, n = 0, t = 0;
};

class MemberLine {
  public:
    // geometry: the member's length and direction cosines (RLCS). endForces:
    // the six end forces the nodes exert on the member in local axes (start
    // N, V, M, end N, V, M). endDisp: the six global end displacements
    // (start X, Y, rotation, end X, Y, rotation).
    MemberLine(const ElementGeometry& geometry, double ea, double ei, const double endForces[6],
               const double endDisp[6]);

    // A member load of the given kind, value positive in +X / +Y, per unit
    // member length for a uniform load.
    void addLoad(MemberLoadKind kind, double value, double dist);

    SectionValues at(double x, Side side = Side::After) const;

    // Positions inside the member where V changes sign within a stretch
    // without point loads: the inner extremes of M.
    std::vector<double> momentExtremes() const;

    double length() const { return len_; }
    double cos() const { return c_; }
    double sin() const { return s_; }
    const std::vector<LocalLoad>& loads() const { return loads_; }
    const double* endForces() const { return f_; }

  private:
    double len_, c_, s_, ea_, ei_;
    double f_[6];
    double u1_, w1_, th1_, u2_, w2_;
    std::vector<LocalLoad> loads_;
};

}  // namespace korvel
