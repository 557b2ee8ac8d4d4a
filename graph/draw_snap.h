// Where a click of the drawing tools lands in the frame: on a node within a
// few pixels, else on the nearest point of the grid; and the node or member
// under the pointer.
#pragma once

#include <QPointF>

#include "picture/world_map.h"
#include "results/frame_model.h"

namespace korvel {

// How near, in pixels, the pointer must come to a node or member to hit it.
inline constexpr double kSnapPixels = 8.0;

// A point of the frame plane: node `node` (from 1) standing at (x, y), or no
// node (0) at the grid point (x, y).
struct SnapPoint {
    long node = 0;
    double x = 0, y = 0;
};

// The node within kSnapPixels of `device` (the nearest), else the grid point
// nearest to it; `grid` > 0 is the spacing in frame units.
SnapPoint snapAt(const WorldMap& map, const FrameModel& model, QPointF device, double grid);

// The node, or the member (its element number), within kSnapPixels of
// `device`, the nearest one; 0 for none.
long nodeNear(const WorldMap& map, const FrameModel& model, QPointF device);
long memberNear(const WorldMap& map, const FrameModel& model, QPointF device);

}  // namespace korvel
