// The checks of the rows that the live reading read: the computation's own
// checks (model/model_checks.h), run against the counts as typed, each
// fault placed at the field it concerns.
#include <cmath>
#include <cstddef>

#include "model/errors.h"
#include "model/frame.h"
#include "model/model_checks.h"
#include "model/numbering.h"
#include "rawdata/count_limits.h"
#include "rawdata/live_rows.h"

namespace korvel {

namespace {

// Runs one check; a fault it finds is added at `at`. A field that is not a
// number was reported when it was read, so the NotANumberError that it
// raises again here is dropped. Returns true when the check passed.
template <class Check>
bool check(LiveReading& r, FieldPos at, Check&& step) {
    try {
        step();
        return true;
    } catch (const NotANumberError&) {
        return false;
    } catch (const KorvelError& e) {
        addFault(r.faults, e, at);
        return false;
    }
}

bool wasRead(FieldPos at) { return at.line > 0; }

void checkControl(LiveReading& r, const RecordPlaces& p) {
    const Frame& f = r.frame;
    if (wasRead(p.modulus)) check(r, p.modulus, [&] { checkModulus(f); });
    if (wasRead(p.loadCases)) check(r, p.loadCases, [&] { loadCases(f); });
}

// The ends are checked as the numbering takes them (the triple of the end
// node first), the section, and the length once both nodes were read.
// Returns true when the ends of every element are nodes of the model.
bool checkElements(LiveReading& r, const RecordPlaces& p, double nodes) {
    const Frame& f = r.frame;
    const auto nodeRows = static_cast<long>(f.nodeCount);
    bool endsValid = true;
    for (long e = 1; e <= f.elementCount; ++e) {
        const FieldPos start = p.element.at(e, 0), end = p.element.at(e, 1);
        long s = 0, t = 0;
        check(r, start, [&] { s = checkedElementNode(f, e, true, nodes); });
        if (p.endNodeRead[static_cast<std::size_t>(e - 1)] &&
            check(r, end, [&] { endNodeTriple(f, e); })) {
            check(r, end, [&] { t = checkedElementNode(f, e, false, nodes); });
        }
        endsValid = endsValid && s >= 1 && t >= 1;
        check(r, p.element.at(e, 2), [&] { checkElementArea(f, e); });
        check(r, p.element.at(e, 3), [&] { checkElementInertia(f, e); });
        if (s >= 1 && t >= 1 && s <= nodeRows && t <= nodeRows) {
            check(r, start, [&] { checkedElementLength(f, e, s, t); });
        }
    }
    return endsValid;
}

// The skyline of the whole model must fit its 16-bit addresses; only the
// numbering finds out, once every element was read without a fault.
void checkProfile(LiveReading& r, const RecordPlaces& p) {
    Frame& f = r.frame;
    const double rows = f.nodeCount;
    f.nodeCount = *r.declared.nodeCount;
    check(r, p.nodeCount, [&] {
        LCVCT(f);
        LCDIA(f);
    });
    f.nodeCount = rows;
    static_cast<AnalysisValues&>(f) = AnalysisValues{};
}

void checkConstraints(LiveReading& r, const RecordPlaces& p, double nodes) {
    const Frame& f = r.frame;
    const auto dofs = static_cast<long>(3 * nodes);
    for (long k = 1; k <= f.constraintCount; ++k) {
        check(r, p.constraint.at(k, 0), [&] { constraintRowDof(f, k, dofs); });
        check(r, p.constraint.at(k, 1), [&] { supportLoad(f, k); });
    }
}

void checkLoads(LiveReading& r, const RecordPlaces& p, double nodes, double elements) {
    const Frame& f = r.frame;
    for (long i = 1; i <= f.nodalLoadCount; ++i) {
        check(r, p.nodalLoad.at(i, 0), [&] {
            for (int dir = 1; dir <= 3; ++dir) nodalLoadEntry(f, i, dir, nodes);
        });
    }
    for (long i = 1; i <= f.memberLoadCount; ++i) {
        check(r, p.memberLoad.at(i, 0), [&] { loadedElement(f, i, elements); });
        check(r, p.memberLoad.at(i, 1), [&] { memberLoadKind(f, i); });
    }
}

}  // namespace

void checkLiveRows(LiveReading& r, const RecordPlaces& p) {
    checkControl(r, p);
    // Rows are read only after the control record with valid counts.
    if (!r.declared.nodeCount || !r.declared.elementCount) return;
    const double nodes = *r.declared.nodeCount;
    const bool endsValid = checkElements(r, p, nodes);
    // The numbering runs over the node count as typed: only over one that a
    // model may have (no nodes yet is a text not finished, which it would
    // call a fault; a count beyond the limit is a fault of its own and would
    // size its arrays past any memory).
    const bool numberable = nodes == std::floor(nodes) && countLimit(ItemKind::Node).holds(nodes);
    if (endsValid && r.frame.elementCount == *r.declared.elementCount && numberable) {
        checkProfile(r, p);
    }
    checkConstraints(r, p, nodes);
    checkLoads(r, p, nodes, *r.declared.elementCount);
}

}  // namespace korvel
