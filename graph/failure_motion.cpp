#include "graph/failure_motion.h"

#include <cmath>
#include <vector>

#include "model/dof.h"
#include "model/solver.h"

namespace korvel {

namespace {

// The first degree of freedom of `node` whose factored pivot is zero: the
// one the solution stopped at, as it runs through the pivots in order.
long zeroPivotOf(const Frame& f, long node) {
    for (const Direction d : kNodeDirections) {
        const long dof = Dof{node, d}.number();
        if (dof < 1 || dof > f.diagAddress.upper()) return 0;
        const long address = f.diagAddress[dof];
        if (address < 1 || address > f.globalStiffness.upper()) return 0;
        if (f.globalStiffness[address] == 0.0) return dof;
    }
    return 0;
}

// The motion for a pivot that the factorization passed as zero: the same
// null vector, found from a frame that holds only the factors.
std::vector<double> motionAt(const Frame& f, long dof) {
    Frame factors;
    factors.dofCount = f.dofCount;
    factors.diagAddress = f.diagAddress;
    factors.globalStiffness = f.globalStiffness;
    factors.failedPivot = static_cast<double>(dof);
    return mechanismMotion(factors);
}

}  // namespace

std::optional<MechanismMotion> failureMotion(const Frame& f, const ErrorPlace& place) {
    if (place.node < 1) return std::nullopt;
    // An error at a node comes from the factorization or the solution after
    // it, so failedPivot belongs to this computation.
    const long failed = std::isfinite(f.failedPivot) ? std::lround(f.failedPivot) : 0;
    const bool atPivot = failed >= 1 && Dof::of(failed).node == place.node;
    const long dof = atPivot ? failed : zeroPivotOf(f, place.node);
    if (dof < 1) return std::nullopt;
    const Dof held = Dof::of(dof);
    MechanismMotion m;
    m.node = held.node;
    m.direction = digit(held.direction);
    m.motion = atPivot ? mechanismMotion(f) : motionAt(f, dof);
    return m;
}

}  // namespace korvel
