// Load vector of a load case and the nodal loads.
#pragma once
#include <cstdint>

#include "model/frame.h"

namespace korvel {
// Re-creates loadVector over 1..dofCount, all zero, to hold the loads of a
// case. The case number is not read.
void B0(Frame& f, std::int16_t loadCase);
// Assigns the three components of every nodal load row to its node's entries.
void IOLJB(Frame& f);
}  // namespace korvel
