// The model drawn: members and nodes with their numbers, supports, loads
// and the mark of a mechanism's node and direction.
#pragma once

#include "picture/canvas.h"

namespace korvel {

// The members as lines; `thin` draws them grey for an overlay.
void drawMembers(Canvas& c, bool thin);
// Every support by the directions it holds, kept clear of labels.
void drawSupports(Canvas& c);
// The model view: members, supports, loads, the nodes and the mark of a
// mechanism's node and direction; then the labels (prescribed support
// displacements, load values, node and element numbers), each where it
// covers no line, symbol or label, or left out.
void drawModel(Canvas& c);
void drawMechanismMark(Canvas& c);

// The colour of loads in the model view.
inline const QColor kLoadColour(200, 90, 0);

}  // namespace korvel
