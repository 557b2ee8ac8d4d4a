// The line of the raw data text on which each row of the model began, as
// the reader found it, so that an error naming a node, an element or a row
// leads to the line the user typed it on.
#pragma once

#include <vector>

#include "model/errors.h"

namespace korvel {

struct RecordLines {
    // Entry i - 1 is the line (from 1) of the first field of row i.
    std::vector<long> element, node, constraint, nodalLoad, memberLoad;

    void clear() { *this = RecordLines{}; }

    // The line an error place refers to: its own line, else the line of the
    // row it names; 0 when it names none that was read.
    long lineOf(const ErrorPlace& place) const {
        if (place.line > 0) return place.line;
        if (place.element > 0) return at(element, place.element);
        if (place.node > 0) return at(node, place.node);
        if (place.constraint > 0) return at(constraint, place.constraint);
        if (place.nodalLoad > 0) return at(nodalLoad, place.nodalLoad);
        if (place.memberLoad > 0) return at(memberLoad, place.memberLoad);
        return 0;
    }

  private:
    static long at(const std::vector<long>& lines, long row) {
        return row >= 1 && static_cast<std::size_t>(row) <= lines.size()
                   ? lines[static_cast<std::size_t>(row - 1)]
                   : 0;
    }
};

}  // namespace korvel
