// Member loads: fixed-end forces and equivalent nodal loads.
#pragma once
#include "model/frame.h"

namespace korvel {
// Re-creates fixedEndForces (6 x elementCount), all zero.
void F0(Frame& f);
// Adds every member load's fixed-end forces and equivalent nodal loads.
void IOLMFB(Frame& f);
}  // namespace korvel
