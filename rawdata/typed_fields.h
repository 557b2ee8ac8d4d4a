// A first pass over the fields of a raw data text that is being typed, for
// the live reading: how many well-formed fields it may read, where the next
// one would stand, and the malformed field (a quote that a line end cuts)
// after them, if any. The last field, while no delimiter follows it, is
// still being typed: a text that may yet grow into a number ("-", "1e") is
// left for later, not read. Knowing the number of fields before reading
// them lets the reading size its arrays to the rows the text holds.
#pragma once

#include <optional>
#include <string_view>

#include "rawdata/field_reader.h"
#include "rawdata/live_reading.h"

namespace korvel {

struct FieldSurvey {
    long usable = 0;                     // the fields the reading may take, from the first
    long endLine = 1;                    // the line on which the field after them will stand
    std::optional<LiveFault> malformed;  // a faulty field right after them
};

// Surveys the fields of `text`; never throws a FormatError.
FieldSurvey surveyFields(std::string_view text);

}  // namespace korvel
