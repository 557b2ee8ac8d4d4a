// The internal-force diagrams: M on the tension side without a sign; V and
// N with positive ordinates on the local +y side and marked with ⊕ / ⊖.
#pragma once

#include "picture/canvas.h"

namespace korvel {

enum class Quantity { M, V, N };

void drawDiagram(Canvas& c, Quantity q);

}  // namespace korvel
