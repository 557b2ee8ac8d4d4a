// One row of the model's tables as the user entered it: a node, an element,
// a constraint row, a nodal-load row or a member-load row. The text, the
// lists and the picture name the same row by it, so that pointing at one
// leads to the others.
#pragma once

namespace korvel {

enum class ItemKind { None, Node, Element, Constraint, NodalLoad, MemberLoad };

struct ItemRef {
    ItemKind kind = ItemKind::None;
    long row = 0;  // from 1; the node or element number for nodes and elements

    explicit operator bool() const { return kind != ItemKind::None && row > 0; }
    bool operator==(const ItemRef&) const = default;
};

}  // namespace korvel
