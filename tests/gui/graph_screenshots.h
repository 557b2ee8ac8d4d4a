#pragma once

#include <QString>

namespace korvel::test {

// Saves pictures of the window "结构图" into `dir`: every view of
// examples/frame1.dat (graph_frame1_<view>.png) and of a 10-storey, 3-bay
// frame from tools/gen_frame.sh (graph_frame10x3_<view>.png), and the
// model and motion of a mechanism (graph_mechanism_model.png,
// graph_mechanism_deformed.png). Views: model, deformed, M, V, N,
// reactions. Run under Xvfb with a window manager. Returns the exit status.
int saveGraphScreenshots(const QString& dir);

}  // namespace korvel::test
