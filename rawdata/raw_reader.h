// The raw data reader: a raw data text into the model and the heading texts.
#pragma once

#include <string_view>

#include "model/frame.h"

namespace korvel {

// Reads `text` (UTF-8, any line ends) through the scratch file into the
// heading texts and the model input, block by block. On success sets
// dataValid to 1. On failure throws FormatError with the reason (line and
// field) and leaves dataValid as it was; the scratch file never remains.
void giandata(Frame& f, std::string_view text);

}  // namespace korvel
