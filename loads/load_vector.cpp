// The load vector of a load case and the nodal loads.
//
// Entry 3n-2 is the force in X on node n, 3n-1 the force in Y, 3n the moment
// (positive from +X toward +Y).
#include "loads/load_vector.h"

#include <cmath>
#include <string>

#include "model/errors.h"
#include "model/model_checks.h"
#include "model/numeric.h"

namespace korvel {

namespace {

double finiteComponent(const Value& v, long i, const char* name) {
    const double x = v.num();
    if (!std::isfinite(x)) {
        checkedFinite(x, "结点荷载第 " + std::to_string(i) + " 行的 " + name);
    }
    return x;
}

}  // namespace

void B0(Frame& f, std::int16_t /*loadCase*/) {
    // Every load case uses the same loads; the case number changes nothing.
    f.loadVector.allocate(roundIndex(f.dofCount, "总自由度数"));
    f.loadVectorHolds = LoadVectorHolds::Loads;
}

void IOLJB(Frame& f) {
    for (long i = 1; i <= f.nodalLoadCount; ++i) {
        placed(ErrorPlace::atNodalLoad(i), [&] {
            const long kx = nodalLoadEntry(f, i, 1, f.nodeCount);
            const long ky = nodalLoadEntry(f, i, 2, f.nodeCount);
            const long km = nodalLoadEntry(f, i, 3, f.nodeCount);
            // Assigned, not added: a later row for the same node replaces all three.
            f.loadVector[kx] = finiteComponent(f.nodalLoadPX[i], i, "PX");
            f.loadVector[ky] = finiteComponent(f.nodalLoadPY[i], i, "PY");
            f.loadVector[km] = finiteComponent(f.nodalLoadPM[i], i, "PM");
        });
    }
}

}  // namespace korvel
