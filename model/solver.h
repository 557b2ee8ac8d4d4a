// LDLT factorization of the skyline stiffness and the solution of one load vector.
#pragma once
#include "model/frame.h"

namespace korvel {
// A pivot below this fraction of its column's diagonal at the start of the
// factorization means a mechanism. Rounding leaves mechanisms at 0 to about
// 1E-15; the most slender member the profile allows, a cantilever of 2,184
// elements, keeps (1/2184)^3 = 9.6E-11, and a tip element of 1/10,000 of a
// cantilever's length still keeps 1E-12. Restrained degrees of freedom
// (diagonal 1E+22) stay near 1.
inline constexpr double kMechanismPivotRatio = 1e-12;

void LDLT(Frame& f);
void SLVEQ(Frame& f);
}  // namespace korvel
