// The path an influence line is drawn along when the user has not named
// one: the deck through the section's element or the support's node.
#pragma once

#include <vector>

#include "results/frame_model.h"

namespace korvel {

// The longest straight-running chain of non-vertical elements through
// `element` (through the vertical element alone when it is vertical),
// ordered from its end of smaller X.
std::vector<long> deckThroughElement(const FrameModel& model, long element);
// The longest such chain through one of the non-vertical elements at
// `node`; empty when every element there is vertical or there is none.
std::vector<long> deckThroughNode(const FrameModel& model, long node);

}  // namespace korvel
