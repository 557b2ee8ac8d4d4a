// A fault found while reading a raw data text: its reason, worded as the
// reader or the computation words it, and its place: the line and field of
// the faulty field, and, for a fault of a row, that row.
#pragma once

#include <string>

#include "model/errors.h"

namespace korvel {

struct ReadFault {
    std::string reason;
    ErrorPlace place;
};

}  // namespace korvel
