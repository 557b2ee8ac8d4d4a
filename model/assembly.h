// Assembly of the global stiffness in skyline storage, and the supports.
#pragma once
#include "model/frame.h"

namespace korvel {
// Adds every element's stiffness into globalStiffness.
void FORMA(Frame& f);
// Writes the large number into the diagonal of every restrained degree of freedom.
void ASS(Frame& f);
}  // namespace korvel
