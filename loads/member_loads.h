// Member loads: fixed-end forces and equivalent nodal loads.
#pragma once
#include "model/frame.h"

namespace korvel {
// Re-creates fixedEndForces (6 x elementCount), all zero, to hold the
// fixed-end forces of a case.
void F0(Frame& f);
class ElementTable;
// Adds every member load's fixed-end forces and equivalent nodal loads;
// `elements`, when given, holds every element's geometry.
void IOLMFB(Frame& f, const ElementTable* elements = nullptr);
}  // namespace korvel
