// What the live reading keeps of the rows it read besides their values:
// where each field stood, so that a fault of a row is placed at its field.
// Shared by the reading (rawdata/live_reading.cpp) and the checks of the
// rows (rawdata/live_checks.cpp); not used elsewhere.
#pragma once

#include <cstddef>
#include <vector>

#include "model/errors.h"
#include "rawdata/live_reading.h"

namespace korvel {

struct FieldPos {
    long line = 0;
    long field = 0;
};

// The places of the fields of one table, row after row; perRow is its
// number of columns, set when the table is read.
struct TablePlaces {
    int perRow = 1;
    std::vector<FieldPos> fields;

    FieldPos at(long row, int k) const {
        return fields[static_cast<std::size_t>((row - 1) * perRow + k)];
    }
};

struct LivePlaces {
    FieldPos modulus, elementCount, nodeCount, loadCases;
    TablePlaces element, node, constraint, nodalLoad, memberLoad;
    std::vector<bool> endNodeRead;  // per element: its end node field held a 16-bit number
};

// Adds a fault: the error's reason and place, with the line and field of
// `at` unless the error names a field of its own.
void addFault(LiveReading& r, const KorvelError& e, FieldPos at);

// Checks the rows read against the counts typed, as the computation would
// before it solves, and adds every fault found.
void checkLiveRows(LiveReading& r, const LivePlaces& places);

}  // namespace korvel
