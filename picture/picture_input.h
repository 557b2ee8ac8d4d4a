// What the frame picture draws: the model and its results as plain data,
// the view, and the zoom and pan of a window. The window, the export, the
// printout and korvel-batch all hand the same input to paintFrame.
#pragma once

#include <QPointF>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "results/frame_results.h"

namespace korvel {

enum class View { Model, Deformed, Moment, Shear, Axial, Reactions };

// How a frame that is a mechanism can move: the degree of freedom named in
// the failure (node and direction 1 X, 2 Y, 3 rotation) and a motion of
// every degree of freedom, motion[3n - 2 .. 3n] for node n (slot 0 unused),
// e.g. the null-space vector of the factorization at the failing pivot.
struct MechanismMotion {
    long node = 0;
    int direction = 0;
    std::vector<double> motion;
};

struct PictureInput {
    FrameResults results;  // the model alone when results.computed is false
    std::optional<MechanismMotion> mechanism;
};

// Zoom about the centre of the drawing area and a shift in device pixels,
// applied after the frame has been fitted into the area.
struct ViewTransform {
    double zoom = 1.0;
    QPointF pan;
};

// "model", "deformed", "M", "V", "N", "reactions"; nullopt for any other word.
std::optional<View> viewFromName(std::string_view name);

// The view's caption: "结构", "变形", "弯矩图", "剪力图", "轴力图", "支座反力".
std::string viewCaption(View v);

// Whether the view can be drawn for `input`: the model always; the deformed
// shape with results or a mechanism's motion; the others with results.
bool viewAvailable(const PictureInput& input, View v);

}  // namespace korvel
