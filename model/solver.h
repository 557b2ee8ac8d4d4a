// LDLT factorization of the skyline stiffness and the solution of one load vector.
#pragma once
#include "model/frame.h"

namespace korvel {
// Pivots of unconstrained degrees of freedom below this fraction of their
// column's diagonal at the start of the factorization mean a mechanism.
inline constexpr double kMechanismPivotRatio = 1e-11;

void LDLT(Frame& f);
void SLVEQ(Frame& f);
}  // namespace korvel
