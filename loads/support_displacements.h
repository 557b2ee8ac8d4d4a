// Prescribed support displacements into the load vector.
#pragma once
#include "model/frame.h"

namespace korvel {
void BS(Frame& f);
}  // namespace korvel
