// The frame picture of korvel-batch --picture, in builds with Qt.
#pragma once

#include <string>

#include "results/frame_results.h"

namespace korvel {

// Draws the view named `view` of `results` into `path` without a display.
// Throws FileError when the file cannot be written.
void writeBatchPicture(const char* program, const std::string& path, const std::string& view,
                       FrameResults results);

}  // namespace korvel
