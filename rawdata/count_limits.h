// The counts of the model's tables that the raw data text, the reading
// while typing and the guided input accept, with the reason that refuses a
// count outside them. One set of limits for every road into the model:
// what one road refuses, the others refuse alike.
#pragma once

#include <string>
#include <string_view>

#include "model/item_ref.h"

namespace korvel {

// The largest count of rows: an element's number is taken in 16 bits by the
// computation, a member-load row's likewise, and a row's position in its
// list is a 16-bit value.
inline constexpr long kMaxRows = 32767;
// The largest node count: node n owns degree of freedom 3n, and the degrees
// of freedom are numbered in 16 bits.
inline constexpr long kMaxNodes = 10922;

// The whole numbers a count may take.
struct CountLimit {
    long least = 0;
    long most = kMaxRows;

    bool holds(double n) const {
        return n >= static_cast<double>(least) && n <= static_cast<double>(most);
    }
};

// The limit of the count of a table: elements, nodes and constraint rows
// from 1 (a frame has members, nodes and supports), the two load tables
// from 0.
constexpr CountLimit countLimit(ItemKind kind) {
    switch (kind) {
        case ItemKind::Node:
            return {1, kMaxNodes};
        case ItemKind::Element:
        case ItemKind::Constraint:
            return {1, kMaxRows};
        case ItemKind::NodalLoad:
        case ItemKind::MemberLoad:
        case ItemKind::None:
            break;
    }
    return {0, kMaxRows};
}

// “0”不是 1～32767 之间的整数: why the count typed as `text` is refused, with
// the reason of the node limit after it.
std::string countOutsideReason(std::string_view text, CountLimit limit);

}  // namespace korvel
