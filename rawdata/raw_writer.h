// The raw data writer: the model as normalized raw data text.
#pragma once

#include <string>

#include "model/frame.h"

namespace korvel {

// The normalized text (UTF-8, one record per line, CR LF after every line).
std::string rawDataText(const Frame& f);

// Writes the model through the scratch file and returns the text that the
// raw-data pane shows. Throws FileError when the scratch file fails.
std::string S_DataTO2(const Frame& f);

}  // namespace korvel
