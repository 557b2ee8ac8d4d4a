// The frame picture of korvel-batch --picture, in builds with Qt.
#pragma once

#include <string>

#include "results/frame_results.h"

namespace korvel {

class Report;

// Draws the view named `view` of `results` into `path` without a display.
// Throws FileError when the file cannot be written.
void writeBatchPicture(const char* program, const std::string& path, const std::string& view,
                       FrameResults results);

// Writes the calculation sheet of a computed `frame` and its `report` as a
// PDF into `path` without a display; the time of the computation is now.
// Throws FileError when the file cannot be written.
void writeBatchSheet(const char* program, const std::string& path, const Frame& frame,
                     const Report& report);

}  // namespace korvel
