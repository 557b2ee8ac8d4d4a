// The changes that the drawing tools of the picture window make to a raw
// data text. The text stays the one description of the frame, so every
// drawn change is a change of its lines: the least one (only the rows
// concerned, the counts and the references that a removal renumbers), with
// new and rewritten rows in the written form of the raw data writer, and
// every other line left exactly as the user typed it.
//
// A text is edited only when its layout is known for certain: one record per
// line, every row of the counts present. A field that is not a number in a
// row the change does not read is no obstacle; anything else refuses the
// change with the reason for the user (DrawRefusal).
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/frame.h"
#include "model/item_ref.h"

namespace korvel {

// Lines [first, first + removed) of the old text (numbered from 1) give way
// to `lines` (UTF-8, without line ends). removed = 0 inserts before line
// `first` (one past the last line appends).
struct LineChange {
    long first = 1;
    long removed = 0;
    std::vector<std::string> lines;

    bool operator==(const LineChange&) const = default;
};

// One drawn change: its line changes, in ascending order of `first`, none
// overlapping another, each placed in the old text (so they are applied
// from the last to the first).
struct DrawnEdit {
    std::vector<LineChange> changes;
    // The row that the change made or rewrote (none for a removal), for the
    // picture's halo.
    ItemRef made;
};

// Why a drawn change cannot be made, worded for the picture window's state
// line: "单元 3 已连接结点 2 和 4".
class DrawRefusal : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The support that the tool "支座" writes at a node: its constraint rows
// have the codes 10n + 1 (X), 10n + 2 (Y), 10n + 3 (rotation).
enum class SupportKind {
    Fixed,             // 固定: X, Y and rotation
    Pinned,            // 铰支: X and Y
    RollerHorizontal,  // 水平滚动（限制竖向）: Y
    RollerVertical,    // 竖向滚动（限制水平）: X
};

// One end of a member to draw: node `node` when it is 1 or more, else the
// point (x, y), which is the node standing exactly there or a new node.
struct MemberEnd {
    long node = 0;
    double x = 0, y = 0;
};

// E for the control line of a new text (a text that has one keeps its E),
// A and I of the new member.
struct MemberValues {
    double modulus = 1, area = 1000, inertia = 1;
};

struct NodalLoadValues {
    double px = 0, py = 0, pm = 0;
};

// A member load of type 1..4; no distance: the member's whole length for a
// uniform load (3, 4), its middle for a point load (1, 2).
struct MemberLoadValues {
    int type = 4;
    double value = 0;
    std::optional<double> distance;
};

// A raw data text as the drawing tools see it: read once, then asked for
// the edit of each change. The edits are computed, never applied here.
class DrawnText {
  public:
    // Reads `text` (UTF-8, any line ends). `guide` is the format guide: a
    // text that is only blanks or the guide counts as blank. Never throws.
    explicit DrawnText(std::string_view text, std::string_view guide = {});

    // Blank: the first member writes a whole text.
    bool blank() const { return blank_; }
    // Empty when the text may be edited (or is blank); else why not.
    const std::string& refusal() const { return refusal_; }
    // The rows of the text as read.
    const Frame& frame() const { return frame_; }

    // "画杆件": a member from `a` to `b` with the element number after the
    // last and `v`'s A and I; a blank text becomes a whole text of that
    // member, its two nodes, no constraint and no load. Refused: both ends
    // the same node or point, a member that joins the same two nodes as an
    // existing one, a node that does not exist.
    DrawnEdit addMember(const MemberEnd& a, const MemberEnd& b, const MemberValues& v) const;
    // "支座": the node's constraint rows become those of `kind`; a row of a
    // degree of freedom that stays restrained is kept as it stands (with its
    // prescribed displacement), the others removed, the new ones written.
    DrawnEdit setSupport(long node, SupportKind kind) const;
    // "结点荷载": the node's nodal-load row rewritten with `v` (further rows
    // of the same node removed), else a new row after the last.
    DrawnEdit setNodalLoad(long node, const NodalLoadValues& v) const;
    // "杆件荷载": the member's row of the same type rewritten, else a new
    // row after the last.
    DrawnEdit setMemberLoad(long element, const MemberLoadValues& v) const;
    // "删除": a member with its member loads, the later elements renumbered
    // in the member-load rows. A node that no member uses, with its
    // constraint and load rows, the later nodes renumbered in the element
    // rows, constraint codes and nodal-load rows. A constraint, nodal-load
    // or member-load row. Kinds Element and Node go to the two above.
    DrawnEdit removeElement(long element) const;
    DrawnEdit removeNode(long node) const;
    DrawnEdit removeRow(const ItemRef& row) const;
    // "选择", dragging a node: its coordinate row rewritten.
    DrawnEdit moveNode(long node, double x, double y) const;

  private:
    // Throw DrawRefusal: a text that may not be edited; a row that does not
    // exist (a node or element by its number).
    void requireEditable() const;
    void requireRow(ItemKind kind, long row) const;
    // Where a member load acts: its distance, else the default of its type.
    double loadDistance(long element, const MemberLoadValues& v) const;

    bool blank_ = false;
    std::string refusal_;
    Frame frame_;
    std::vector<std::string> lines_;
};

// `text` with `edit` applied (lines joined by "\n"), as the window applies it
// to its pane; for tests and benchmarks.
std::string applyDrawnEdit(std::string_view text, const DrawnEdit& edit);

}  // namespace korvel
