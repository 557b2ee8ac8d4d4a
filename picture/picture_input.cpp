/*
 * Maps view names to views and captions, and decides which views an input can draw. Also builds
 * the one-row pending models and the box that a picture is fitted into. Each pending builder
 * returns an empty FrameModel unless every number in its row can name a node, so a half-typed row
 * draws nothing and never sizes a node vector beyond the cap. pictureBox joins the stored model's
 * node box with the pending nodes' box, and a side counts only when it has a valid node.
 */
#include "picture/picture_input.h"

#include <algorithm>
#include <optional>

namespace korvel {

// View::Influence has no name here, so no name ever selects the influence view.
std::optional<View> viewFromName(std::string_view name) {
    if (name == "model") return View::Model;
    if (name == "deformed") return View::Deformed;
    if (name == "M") return View::Moment;
    if (name == "V") return View::Shear;
    if (name == "N") return View::Axial;
    if (name == "reactions") return View::Reactions;
    return std::nullopt;
}

std::string viewCaption(View v) {
    switch (v) {
        case View::Model:
            return "结构";
        case View::Deformed:
            return "变形";
        case View::Moment:
            return "弯矩图";
        case View::Shear:
            return "剪力图";
        case View::Axial:
            return "轴力图";
        case View::Reactions:
            return "支座反力";
        case View::Influence:
            return "影响线";
    }
    // Reached only by a value outside the enum's listed members.
    return "";
}

bool viewAvailable(const PictureInput& input, View v) {
    if (v == View::Model) return true;
    // A mechanism's motion allows the deformed view even without results; otherwise the deformed
    // view, like the diagrams, needs results.
    if (v == View::Deformed && input.mechanism) return true;
    if (v == View::Influence) return input.results.computed && input.influence != nullptr;
    return input.results.computed;
}

namespace {

// Cap on node and element numbers; since pendingNode sizes its vector by n, this also bounds that
// vector to 32767 entries.
constexpr long kMaxNode = 32767;

bool nameable(long n) { return n >= 1 && n <= kMaxNode; }

}  // namespace

FrameModel pendingNode(long n, double x, double y) {
    FrameModel m;
    if (!nameable(n)) return m;
    // Node n sits at index n - 1. For n = 3 the vector gets three value-initialized entries, and
    // only the third is set, with valid true.
    m.nodes.resize(static_cast<std::size_t>(n));
    m.nodes.back() = {x, y, true};
    return m;
}

FrameModel pendingMember(long element, long start, long end) {
    FrameModel m;
    if (nameable(element) && nameable(start) && nameable(end))
        m.members.push_back({element, start, end});
    return m;
}

FrameModel pendingSupport(long node, int direction, double disp) {
    FrameModel m;
    const std::optional<Direction> d = directionOfDigit(direction);
    // A digit that directionOfDigit rejects gives an empty model, just like a number that cannot
    // name a node.
    if (nameable(node) && d) m.supports.push_back({node, *d, disp, 0});
    return m;
}

FrameModel pendingNodalLoad(long node, double px, double py, double pm) {
    FrameModel m;
    if (nameable(node)) m.nodalLoads.push_back({node, px, py, pm, 0});
    return m;
}

FrameModel pendingMemberLoad(long element, int type, double value, double dist) {
    FrameModel m;
    // A type that ofType rejects gives an empty model.
    const std::optional<MemberLoadKind> kind = MemberLoadKind::ofType(type);
    if (nameable(element) && kind) m.memberLoads.push_back({element, *kind, value, dist, 0});
    return m;
}

bool pendingEmpty(const FrameModel& p) {
    // Node slots count only when valid, since pendingNode leaves the lower indices unset; the
    // other lists hold only complete rows.
    return std::none_of(p.nodes.begin(), p.nodes.end(),
                        [](const ModelNode& n) { return n.valid; }) &&
           p.members.empty() && p.supports.empty() && p.nodalLoads.empty() && p.memberLoads.empty();
}

NodeBox pictureBox(const PictureInput& input) {
    // A box fixed in the input wins, which keeps the picture still while nodes are drawn with the
    // mouse.
    if (input.box) return *input.box;
    NodeBox box = input.results.model.nodeBox();
    const NodeBox more = input.pending.nodeBox();
    const bool hasModel =
        std::any_of(input.results.model.nodes.begin(), input.results.model.nodes.end(),
                    [](const ModelNode& n) { return n.valid; });
    const bool hasMore = std::any_of(input.pending.nodes.begin(), input.pending.nodes.end(),
                                     [](const ModelNode& n) { return n.valid; });
    // A box is used only when its side has a valid node; with neither side, the model's box is
    // returned as it is.
    if (!hasMore) return box;
    if (!hasModel) return more;
    // Union of both boxes; model 0..10 × 0..5 with a pending node at (12, -1) gives 0..12 × -1..5.
    box.x0 = std::min(box.x0, more.x0), box.x1 = std::max(box.x1, more.x1);
    box.y0 = std::min(box.y0, more.y0), box.y1 = std::max(box.y1, more.y1);
    return box;
}

}  // namespace korvel
