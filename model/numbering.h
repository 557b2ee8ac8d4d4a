// Degree-of-freedom numbering and skyline profile.
#pragma once
#include "model/frame.h"

namespace korvel {
// Location vector of every element (start X, Y, rotation, end X, Y, rotation) and dofCount.
void LCVCT(Frame& f);
// Column tops, heights, diagonal addresses (16-bit), profileLength.
void LCDIA(Frame& f);
}  // namespace korvel
