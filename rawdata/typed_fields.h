// The fields of a raw data text that is being typed, cut once for the live
// reading: every well-formed field, where the next one would stand, and the
// malformed field (a quote that a line end cuts) after them, if any. The
// last field, while no delimiter follows it, is still being typed: a text
// that may yet grow into a number ("-", "1e") is left for later, not read.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "rawdata/field_reader.h"
#include "rawdata/live_reading.h"

namespace korvel {

// The fields of the text and where the reading of them ends.
struct Tokens {
    std::vector<Field> fields;
    long endLine = 1;  // the line on which the field after the last one will stand
    std::optional<LiveFault> malformed;  // a faulty field right after the last one
};

// Cuts `text` into its fields; never throws a FormatError.
Tokens tokenize(std::string_view text);

}  // namespace korvel
