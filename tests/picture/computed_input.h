// The picture input of a frame the tests build, computed as the window
// computes it.
#pragma once

#include "analysis/driver.h"
#include "common/frame_builder.h"
#include "picture/picture_input.h"
#include "report/report.h"
#include "results/frame_results.h"

namespace korvel::test {

inline PictureInput computed(const FrameBuilder& b) {
    Frame f = b.build();
    Report report;
    runAnalysis(f, report);
    PictureInput in;
    in.results = computeResults(f);
    return in;
}

}  // namespace korvel::test
