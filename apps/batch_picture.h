// The picture part of korvel-batch (--picture, --sheet), built as a module
// that the program loads only when a picture or a calculation sheet is asked
// for, so a run without either loads no Qt library. The module hands out one
// table of entry points; no exception crosses its edge.
#pragma once

#include <string>

#include "results/frame_results.h"

namespace korvel {

class Report;

struct BatchPictureModule {
    // True when `path` names a picture file by its extension (.svg, .png, .pdf).
    bool (*formatKnown)(const std::string& path);
    // True when `view` names a view (model, deformed, M, V, N, reactions).
    bool (*viewKnown)(const std::string& view);
    // Draws the view `view` of `results` into `path` without a display;
    // returns an empty text, or the reason the file could not be written.
    std::string (*write)(const char* program, const std::string& path, const std::string& view,
                         FrameResults results);
    // Writes the calculation sheet of a computed `frame` and its `report` as
    // a PDF into `path` without a display; the time of the computation is
    // now. The report's text is taken (the report is empty afterwards).
    // Returns an empty text, or the reason the file could not be written.
    std::string (*writeSheet)(const char* program, const std::string& path, const Frame& frame,
                              Report& report);
};

// The name of the module's one exported function, which returns the table.
inline constexpr const char* kBatchPictureEntry = "korvelBatchPictureModule";
using BatchPictureEntry = const BatchPictureModule* (*)();

}  // namespace korvel
