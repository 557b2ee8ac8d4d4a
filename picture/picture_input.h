// What the frame picture draws: the model and its results as plain data,
// the view, and the zoom and pan of a window. The window, the export, the
// printout and korvel-batch all hand the same input to paintFrame.
#pragma once

#include <QPointF>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "influence/influence_line.h"
#include "model/item_ref.h"
#include "results/frame_results.h"

namespace korvel {

enum class View { Model, Deformed, Moment, Shear, Axial, Reactions, Influence };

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
    // A row of the model drawn with a halo in the model view: a node, a
    // member, the support of a constraint row, the arrows of a nodal-load
    // row or the load of a member-load row. None: no halo.
    ItemRef highlight;
    // A row being typed and not yet stored, drawn dashed in the model view:
    // nodes (node n at index n - 1, only the valid ones), members between
    // pending or model nodes, supports, nodal loads and member loads on
    // pending or model members. Empty: nothing pending. The pending rows
    // below build one.
    FrameModel pending;
    // An influence line of the computed frame, drawn in the view "影响线",
    // and the line that sums it up in the legend.
    std::shared_ptr<const InfluenceLine> influence;
    std::string influenceSummary;
    // The part of the frame plane to fit into the area in place of the
    // nodes' box: set while the frame is being drawn with the mouse, so that
    // the picture stays put as nodes come and go. None: the nodes' box.
    std::optional<NodeBox> box;
};

// One pending row: node n at (x, y); member e from node `start` to node
// `end`; a support of `node` in `direction` (1 X, 2 Y, 3 rotation); the
// loads px, py, pm at `node`; a member load of `type` 1..4 on `element`.
// A number that cannot name a node (below 1 or beyond 32767) gives nothing.
FrameModel pendingNode(long n, double x, double y);
FrameModel pendingMember(long element, long start, long end);
FrameModel pendingSupport(long node, int direction, double disp = 0);
FrameModel pendingNodalLoad(long node, double px, double py, double pm);
FrameModel pendingMemberLoad(long element, int type, double value, double dist);

// Whether nothing is pending.
bool pendingEmpty(const FrameModel& pending);

// The box the picture fits into its area: the input's own box when it has
// one, else the nodes of the model and the pending nodes.
NodeBox pictureBox(const PictureInput& input);

// Zoom about the centre of the drawing area and a shift in device pixels,
// applied after the frame has been fitted into the area.
struct ViewTransform {
    double zoom = 1.0;
    QPointF pan;
};

// "model", "deformed", "M", "V", "N", "reactions"; nullopt for any other word.
std::optional<View> viewFromName(std::string_view name);

// The view's caption: "结构", "变形", "弯矩图", "剪力图", "轴力图", "支座反力",
// "影响线".
std::string viewCaption(View v);

// Whether the view can be drawn for `input`: the model always; the deformed
// shape with results or a mechanism's motion; the influence line with
// results and a line; the others with results.
bool viewAvailable(const PictureInput& input, View v);

}  // namespace korvel
