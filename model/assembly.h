// Assembly of the global stiffness in skyline storage, and the supports.
#pragma once
#include "model/frame.h"

namespace korvel {
// Adds every element's stiffness into globalStiffness.
void FORMA(Frame& f);
// Writes the large number into the diagonal of every restrained degree of freedom.
void ASS(Frame& f);
// Degree of freedom of a constraint code rounded to a whole number, as
// model/constraint_code.h reads it apart (the formula alone;
// constraintRowDof in model/model_checks.h checks a row).
long constraintDof(double code);
}  // namespace korvel
