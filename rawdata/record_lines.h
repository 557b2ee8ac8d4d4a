// The line of the raw data text on which each row of the model began, as
// the reader found it, so that an error naming a node, an element or a row
// leads to the line the user typed it on.
#pragma once

#include <algorithm>
#include <vector>

#include "model/errors.h"
#include "model/item_ref.h"

namespace korvel {

struct RecordLines {
    // Entry i - 1 is the line (from 1) of the first field of row i.
    std::vector<long> element, node, constraint, nodalLoad, memberLoad;
    // The same for the line of the last field of each row: a row may run
    // over several lines.
    struct Ends {
        std::vector<long> element, node, constraint, nodalLoad, memberLoad;
    } ends;

    void clear() { *this = RecordLines{}; }

    // The first lines of the rows of one table (a kind other than None).
    std::vector<long>& of(ItemKind kind) { return *tableOf(*this, kind); }
    // Their last lines.
    std::vector<long>& endsOf(ItemKind kind) { return *tableOf(ends, kind); }

    // The line an error place refers to: its own line, else the line of the
    // row it names; 0 when it names none that was read.
    long lineOf(const ErrorPlace& place) const {
        if (place.line > 0) return place.line;
        if (place.element > 0) return at(element, place.element);
        if (place.node > 0) return at(node, place.node);
        if (place.constraint > 0) return at(constraint, place.constraint);
        if (place.nodalLoad > 0) return at(nodalLoad, place.nodalLoad);
        if (place.memberLoad > 0) return at(memberLoad, place.memberLoad);
        return 0;
    }

    // The line on which `item` began; 0 when it was not read.
    long lineOf(const ItemRef& item) const {
        const std::vector<long>* rows = table(item.kind);
        return rows != nullptr ? at(*rows, item.row) : 0;
    }

    // The row typed on `line`: the last row that began on or before it,
    // looked up in the table whose rows reach furthest without passing it,
    // as long as that row runs on to `line`. A line of no row (the heading,
    // the control data, a count of loads, a line after the last row) names
    // none.
    ItemRef itemAt(long line) const {
        ItemRef best;
        long bestLine = 0;
        for (ItemKind kind : {ItemKind::Element, ItemKind::Node, ItemKind::Constraint,
                              ItemKind::NodalLoad, ItemKind::MemberLoad}) {
            const std::vector<long>& rows = *table(kind);
            // Rows begin on ascending lines; find the last at or before `line`.
            auto it = std::upper_bound(rows.begin(), rows.end(), line);
            if (it == rows.begin()) continue;
            --it;
            if (*it >= bestLine) {
                bestLine = *it;
                best = ItemRef{kind, static_cast<long>(it - rows.begin()) + 1};
            }
        }
        if (!best) return best;
        const long last = at(*tableOf(ends, best.kind), best.row);
        return last >= line ? best : ItemRef{};
    }

  private:
    const std::vector<long>* table(ItemKind kind) const { return tableOf(*this, kind); }

    // &self.element ... for a const or a mutable RecordLines or Ends;
    // nullptr for None.
    template <class Self>
    static auto tableOf(Self& self, ItemKind kind) -> decltype(&self.element) {
        switch (kind) {
            case ItemKind::Element:
                return &self.element;
            case ItemKind::Node:
                return &self.node;
            case ItemKind::Constraint:
                return &self.constraint;
            case ItemKind::NodalLoad:
                return &self.nodalLoad;
            case ItemKind::MemberLoad:
                return &self.memberLoad;
            case ItemKind::None:
                break;
        }
        return nullptr;
    }

    static long at(const std::vector<long>& lines, long row) {
        return row >= 1 && static_cast<std::size_t>(row) <= lines.size()
                   ? lines[static_cast<std::size_t>(row - 1)]
                   : 0;
    }
};

}  // namespace korvel
