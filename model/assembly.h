// Assembly of the global stiffness in skyline storage, and the supports.
#pragma once
#include "model/frame.h"

namespace korvel {
// Adds every element's stiffness into globalStiffness.
void FORMA(Frame& f);
// Writes the large number into the diagonal of every restrained degree of freedom.
void ASS(Frame& f);
// Degree of freedom of a constraint code: 3 * (code div 10) - 3 + (code mod 10).
long constraintDof(double code);
// Degree of freedom of constraint row `row`, checked against 0..dofCount
// (0, the spare slot, absorbs a direction digit 0 on node 1). Throws
// IndexError naming the row and its code otherwise.
long constraintRowDof(const Frame& f, long row);
}  // namespace korvel
