// Member loads: fixed-end forces and equivalent nodal loads.
#pragma once
#include <array>

#include "model/frame.h"

namespace korvel {
// Re-creates fixedEndForces (6 x elementCount), all zero, to hold the
// fixed-end forces of a case.
void F0(Frame& f);
class ElementTable;

// The fixed-end forces of a force with components n along x' and t along y'
// at distance a on a member of length len: the forces the held ends exert
// on it in local axes, start N, Q, M, then end N, Q, M.
std::array<double, 6> concentratedFixedEndForces(double n, double t, double a, double len);

// Adds every member load's fixed-end forces and equivalent nodal loads;
// `elements`, when given, holds every element's geometry.
void IOLMFB(Frame& f, const ElementTable* elements = nullptr);
}  // namespace korvel
