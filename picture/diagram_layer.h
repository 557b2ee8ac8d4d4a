// The internal-force diagrams: M on the tension side without a sign; V and
// N with positive ordinates on the local +y side and marked with ⊕ / ⊖.
#pragma once

#include <vector>

#include "picture/canvas.h"

namespace korvel {

enum class Quantity { M, V, N };

void drawDiagram(Canvas& c, Quantity q);

// A value at a distance along an axis.
struct SignedSample {
    double at, value;
};
// One ⊕ or ⊖ per stretch of samples of one sign, at half the ordinate near
// the stretch's middle: the samples lie at origin + axis·at, their
// ordinates value·k device pixels along `dir`.
void drawSigns(Canvas& c, const std::vector<SignedSample>& s, QPointF origin, QPointF axis,
               QPointF dir, double k);

// The diagram's value at a section.
double pick(const SectionValues& v, Quantity q);
// The largest magnitude the diagram of q shows over every member.
double largestValue(const FrameResults& r, Quantity q);
// Frame units of ordinate per unit of value for a diagram whose largest
// magnitude is `big`; 0 when the diagram prints as zero everywhere.
double ordinateScale(const Scene& s, double big);
// The device direction in which a positive value's ordinate is drawn.
QPointF ordinateDirection(const MemberLine& line, Quantity q);

}  // namespace korvel
