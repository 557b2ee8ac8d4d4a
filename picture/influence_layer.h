// The view "影响线": the influence line drawn along its path like a
// diagram, its section or support marked and the unit load's direction
// shown at the path's start.
#pragma once

#include <QPointF>

#include "influence/influence_line.h"
#include "picture/canvas.h"

namespace korvel {

void drawInfluence(Canvas& c);

// The device direction of a positive ordinate on a leg: the side a beam's
// positive M is drawn on (below a horizontal element, right of a vertical
// one), whichever way the load travels it.
QPointF influenceOrdinateDirection(const PathLeg& leg);
// Frame units of ordinate per unit of value: the largest ordinate is a
// tenth of the frame, at most 0.45 of a typical member; 0 for a line that
// prints as zero everywhere.
double influenceScale(const Scene& s, const InfluenceLine& line);
// The device point of path position s on the frame.
QPointF influenceFoot(const Scene& s, const InfluenceLine& line, double pathS);

}  // namespace korvel
