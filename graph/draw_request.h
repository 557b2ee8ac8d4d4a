// What the drawing tools of the picture window ask for: a drawn change of
// the frame, with the values of the drawing bar that it uses. The window
// only asks; the main window turns the request into an edit of the raw
// data text, or says why it cannot.
#pragma once

#include "model/item_ref.h"
#include "rawdata/drawn_edits.h"

namespace korvel {

// The tools in the order of their buttons Tooledit(0..5).
enum class DrawTool { Select, Member, Support, NodalLoad, MemberLoad, Delete };

struct DrawRequest {
    DrawTool tool = DrawTool::Select;
    // Member: its two ends.
    MemberEnd a, b;
    // Support, NodalLoad, Select (a node moved): the node; MemberLoad: the
    // element; Delete: the row clicked.
    ItemRef item;
    // Select: where the node moves to.
    double x = 0, y = 0;
    // The bar's values.
    MemberValues member;
    SupportKind support = SupportKind::Fixed;
    NodalLoadValues nodalLoad;
    MemberLoadValues memberLoad;
};

}  // namespace korvel
