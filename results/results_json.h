// The results of a frame as JSON text, for scripts (korvel-batch --json).
#pragma once

#include <string>

#include "results/frame_results.h"

namespace korvel {

// Stations per member: x = kL/20, k = 0..20.
inline constexpr int kJsonStations = 21;

// {"loadCases", "nodes", "members", "reactions", "equilibrium"}; numbers in
// their shortest round-trip form. For a model without results (0 load
// cases) the nodes carry no displacements, the members no stations or
// extremes, and there are no reactions and no equilibrium.
std::string resultsJson(const FrameResults& r);

}  // namespace korvel
