// The written forms of an influence line's inputs, as korvel-batch takes
// them: the quantity ("R:2:Y", "M:1:3"), the path ("1,2,3") and a train of
// loads ("100@0,100@1.5,50@4"); and the short texts that name them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "influence/influence_line.h"
#include "influence/train_extremes.h"

namespace korvel {

// Each throws InfluenceInputError naming what is wrong.
InfluenceQuantity parseQuantity(std::string_view text);
std::vector<long> parsePath(std::string_view text);
std::vector<TrainLoad> parseTrain(std::string_view text);

// "M:1:3", "R:2:Y": the quantity in the form parseQuantity reads.
std::string quantityText(const InfluenceQuantity& q);
// "X", "Y" or "R".
std::string directionName(Direction direction);
// The shortest text that reads back as x.
std::string numberText(double x);

}  // namespace korvel
