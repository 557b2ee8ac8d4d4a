// What the model view draws over the stored model while the user works on
// it: the halo of the highlighted row and the dashed row being typed.
#pragma once

#include "picture/canvas.h"

namespace korvel {

// A broad halo under the highlighted item (drawn before the model, so the
// item stays on top); a load symbol left out of a crowded square is drawn
// here too.
void drawHighlight(Canvas& c);
// The pending row, dashed, with its numbers.
void drawPending(Canvas& c);

}  // namespace korvel
