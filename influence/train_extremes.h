// The most unfavourable loading of an influence line: a train of point
// loads at fixed distances moved along the whole path, and a uniform live
// load that may cover any parts of it.
#pragma once

#include <utility>
#include <vector>

#include "influence/influence_line.h"

namespace korvel {

// A load of the train: its magnitude, positive in the unit load's
// direction, and its distance behind the leading load.
struct TrainLoad {
    double magnitude = 0, offset = 0;
};

// The largest and smallest value of the quantity, each with the path
// position of the leading load (offset 0) where it arises.
struct TrainExtremes {
    InfluenceExtreme max, min;
};

// Over every position of the train that leaves at least one load on the
// path; loads beyond either end of the path act on nothing.
TrainExtremes trainExtremes(const InfluenceLine& line, const std::vector<TrainLoad>& train);

// A uniform live load q per unit path length: the largest value covers
// the stretches where q·line > 0, the smallest those where it is < 0.
struct LaneExtremes {
    double max = 0, min = 0;
    std::vector<std::pair<double, double>> maxStretches, minStretches;
};
LaneExtremes laneExtremes(const InfluenceLine& line, double q);

}  // namespace korvel
