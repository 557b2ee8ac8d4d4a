/*
 * Finds the straight run of elements that an influence line is drawn along by default. axisOf
 * gives an element's unit direction and length from its end nodes. extend walks from one end node
 * to a collinear, non-vertical element that is not used yet, and repeats from that element's far
 * end. deckThroughElement grows the chain both ways from one element, and deckThroughNode keeps
 * the longest chain among the elements at a node. A shared used array keeps any element from
 * joining a chain twice.
 */
#include "influence/deck_path.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace korvel {

namespace {

struct Axis {
    double dx = 0, dy = 0, length = 0;
};

// e is 1-based. A missing end node or a zero-length element gives a zero Axis, which both vertical
// and collinear reject.
Axis axisOf(const FrameModel& m, long e) {
    const ModelMember& mm = m.members[static_cast<std::size_t>(e - 1)];
    const ModelNode* a = m.node(mm.start);
    const ModelNode* b = m.node(mm.end);
    if (a == nullptr || b == nullptr) return {};
    const double dx = b->x - a->x, dy = b->y - a->y, len = std::hypot(dx, dy);
    return len > 0 ? Axis{dx / len, dy / len, len} : Axis{};
}

// An element counts as vertical when its unit X component is under 1e-9; a zero axis is not
// vertical.
bool vertical(const Axis& a) { return a.length > 0 && std::fabs(a.dx) < 1e-9; }

// The cross product of the unit directions must be under 1e-9, so an element running the opposite
// way still counts as collinear.
bool collinear(const Axis& a, const Axis& b) {
    return a.length > 0 && b.length > 0 && std::fabs(a.dx * b.dy - a.dy * b.dx) < 1e-9;
}

long otherEnd(const FrameModel& m, long e, long node) {
    const ModelMember& mm = m.members[static_cast<std::size_t>(e - 1)];
    return mm.start == node ? mm.end : mm.start;
}

// Extends the chain from `node` (an end of element `from`) while a
// collinear, non-vertical element not yet in it meets there.
template <class Push>
void extend(const FrameModel& m, long from, long node, std::vector<char>& used, Push push) {
    const Axis axis = axisOf(m, from);
    for (;;) {
        long next = 0;
        for (const ModelMember& mm : m.members) {
            // used is indexed by element number, which is why the caller sizes it members + 1.
            if (used[static_cast<std::size_t>(mm.element)] || (mm.start != node && mm.end != node))
                continue;
            const Axis a = axisOf(m, mm.element);
            if (!vertical(a) && collinear(a, axis)) {
                next = mm.element;
                // Where two candidates meet at a node, the one earlier in members is taken.
                break;
            }
        }
        if (next == 0) return;
        used[static_cast<std::size_t>(next)] = 1;
        push(next);
        // The walk continues from the new element's far end, but the axis stays that of `from`.
        node = otherEnd(m, next, node);
    }
}

double lengthOf(const FrameModel& m, const std::vector<long>& chain) {
    double sum = 0;
    for (long e : chain) sum += m.memberLength(e);
    return sum;
}

}  // namespace

std::vector<long> deckThroughElement(const FrameModel& m, long element) {
    if (element < 1 || element > static_cast<long>(m.members.size())) return {};
    const Axis axis = axisOf(m, element);
    // A vertical or zero-length element is its own path.
    if (vertical(axis) || axis.length == 0) return {element};
    std::vector<char> used(m.members.size() + 1, 0);
    used[static_cast<std::size_t>(element)] = 1;
    const ModelMember& mm = m.members[static_cast<std::size_t>(element - 1)];
    // The start node lies at the smaller X when the axis points to +X.
    const bool rightwards = axis.dx > 0;
    const long left = rightwards ? mm.start : mm.end, right = rightwards ? mm.end : mm.start;
    std::deque<long> chain{element};
    extend(m, element, left, used, [&](long e) { chain.push_front(e); });
    extend(m, element, right, used, [&](long e) { chain.push_back(e); });
    return {chain.begin(), chain.end()};
}

std::vector<long> deckThroughNode(const FrameModel& m, long node) {
    std::vector<long> best;
    for (const ModelMember& mm : m.members) {
        if (mm.start != node && mm.end != node) continue;
        const Axis a = axisOf(m, mm.element);
        if (vertical(a) || a.length == 0) continue;
        std::vector<long> chain = deckThroughElement(m, mm.element);
        // A chain must be longer than the best by more than 1e-9 to replace it, so among equal
        // lengths the first element found at the node wins.
        if (best.empty() || lengthOf(m, chain) > lengthOf(m, best) + 1e-9) best = std::move(chain);
    }
    return best;
}

}  // namespace korvel
