// What korvel-batch writes of an influence line: the one-line summary
// (also the picture window's), the Chinese table of its points and
// extremes, and its JSON member.
#pragma once

#include <string>
#include <vector>

#include "influence/influence_line.h"
#include "influence/train_extremes.h"

namespace korvel {

// A train or a uniform live load moved over the line, when one was given.
struct InfluenceLoading {
    const TrainExtremes* train = nullptr;
    const LaneExtremes* lane = nullptr;
};

// "单元 1 x = 3.000 截面的弯矩 M", "结点 2 的支座反力 Y".
std::string influenceTitle(const InfluenceQuantity& q);

// "影响线：单元 1 x = 3.000 截面的弯矩 M；单位荷载沿单元 1、2 竖直向下移动；
// 最大 1.500（s = 3.000），最小 0.000（s = 0.000）", then what a train
// and a uniform live load give at their worst.
std::string influenceSummary(const InfluenceLine& line, const InfluenceLoading& loading = {});

// The summary, the table of the points (s, 单元, x, X, Y, 影响线值) and the
// extremes, one line each ending in "\n", numbers with three decimals.
std::string influenceTable(const InfluenceLine& line, const InfluenceLoading& loading = {});

// {"quantity", "direction", "path", "points", "max", "min"} and, with a
// train or a lane, "train" (with both: "train" and "lane").
std::string influenceJson(const InfluenceLine& line, const InfluenceLoading& loading = {});

}  // namespace korvel
