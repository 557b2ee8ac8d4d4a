// Geometry and stiffness of one plane frame element.
#pragma once
#include "model/frame.h"

namespace korvel {
// Length and direction cosines of element e (elemLength, elemCos, elemSin).
void RLCS(Frame& f, long e);
// RLCS, then coefEA, coef12EI, coef6EI, coef4EI.
void KEBAR(Frame& f, long e);
// KEBAR, then the lower triangle of elemStiffness in global axes.
void KE(Frame& f, long e);
}  // namespace korvel
