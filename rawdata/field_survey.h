// A first pass over the fields of a raw data text, before its records are
// read: how many well-formed fields there are, where the next one would
// stand, and the malformed field (a quote that is not closed) after them,
// if any. Knowing the number of fields before reading them lets the reader
// check a count against the fields that remain, or size its arrays to the
// rows the text holds, before anything is allocated.
#pragma once

#include <optional>
#include <string_view>

#include "rawdata/field_reader.h"
#include "rawdata/read_fault.h"

namespace korvel {

struct FieldSurvey {
    long usable = 0;                     // the fields the reading may take, from the first
    long endLine = 1;                    // the line on which the field after them will stand
    std::optional<ReadFault> malformed;  // a faulty field right after them
    Field last;                          // the last of the usable fields
};

// Surveys the fields of `source`; never throws a FormatError.
FieldSurvey surveyFields(ByteSource& source);

// For a text that is being typed: its last field, while no delimiter
// follows it, is still being typed. One that may yet grow into a number
// ("-", "1e") is left for later, not read, and a quote that the end of the
// text cuts is no fault yet.
void leaveFieldBeingTyped(FieldSurvey& survey, std::string_view text);

}  // namespace korvel
