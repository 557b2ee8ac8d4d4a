// The deformed shape (or a mechanism's motion) over the undeformed frame,
// and the support reactions.
#pragma once

#include "picture/canvas.h"

namespace korvel {

// Draws the deformed shape; returns the scale factor of the displacements
// (0 when nothing moves).
double drawDeformed(Canvas& c);
void drawReactions(Canvas& c);

}  // namespace korvel
