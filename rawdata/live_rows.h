// The checks of the rows that the live reading read, against the counts as
// typed (rawdata/live_checks.cpp); used by the live reading alone.
#pragma once

#include "rawdata/live_reading.h"
#include "rawdata/record_reader.h"

namespace korvel {

// Checks the rows read against the counts typed, as the computation would
// before it solves, and adds every fault found.
void checkLiveRows(LiveReading& r, const RecordPlaces& places);

}  // namespace korvel
