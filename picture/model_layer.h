// The model drawn: members and nodes with their numbers, supports, loads
// and the mark of a mechanism's node and direction.
#pragma once

#include "picture/canvas.h"

namespace korvel {

// The members as lines; `thin` draws them grey for an overlay.
void drawMembers(Canvas& c, bool thin);
void drawNumbers(Canvas& c);
// Every support by the directions it holds; with `values` the prescribed
// displacements that are not zero are written beside them.
void drawSupports(Canvas& c, bool values);
void drawLoads(Canvas& c);
void drawMechanismMark(Canvas& c);

// The colour of loads in the model view.
inline const QColor kLoadColour(200, 90, 0);

}  // namespace korvel
