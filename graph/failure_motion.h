// How a frame whose computation failed at the factorization can move: the
// mechanism's motion, with the node and direction that the failure named.
#pragma once

#include <optional>

#include "model/errors.h"
#include "model/frame.h"
#include "picture/picture_input.h"

namespace korvel {

// The motion of a frame whose computation has just failed with `place`.
// Only the solver places its errors at a node: a pivot that lost its
// column's diagonal (a mechanism, kept in failedPivot) or a zero pivot of a
// node held by nothing, found when the load vector was solved. Any other
// failure has no motion.
std::optional<MechanismMotion> failureMotion(const Frame& f, const ErrorPlace& place);

}  // namespace korvel
