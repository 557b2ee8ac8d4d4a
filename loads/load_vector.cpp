// The load vector of a load case and the nodal loads.
//
// Entry 3n-2 is the force in X on node n, 3n-1 the force in Y, 3n the moment
// (positive from +X toward +Y).
#include "loads/load_vector.h"

#include <cmath>
#include <optional>
#include <string>

#include "model/errors.h"
#include "model/numeric.h"
#include "model/reason_text.h"

namespace korvel {

namespace {

// Entry 3n - 3 + dir of the load vector for nodal load row i.
long nodalEntry(const Frame& f, long i, double node, int dir) {
    const std::optional<long> k = wholeIndex(3 * node - 3 + dir);
    if (k && *k >= 1 && *k <= f.loadVector.upper()) return *k;
    const std::string head =
        "结点荷载第 " + std::to_string(i) + " 行的结点号 " + reasonNumber(node);
    throw IndexError(outsideCountReason(head, node, "结点号", "结点总数", f.nodeCount));
}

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
}

void IOLJB(Frame& f) {
    for (long i = 1; i <= f.nodalLoadCount; ++i) {
        placed(ErrorPlace::atNodalLoad(i), [&] {
            const double node = f.nodalLoadNode[i].num();
            const long kx = nodalEntry(f, i, node, 1);
            const long ky = nodalEntry(f, i, node, 2);
            const long km = nodalEntry(f, i, node, 3);
            // Assigned, not added: a later row for the same node replaces all three.
            f.loadVector[kx] = finiteComponent(f.nodalLoadPX[i], i, "PX");
            f.loadVector[ky] = finiteComponent(f.nodalLoadPY[i], i, "PY");
            f.loadVector[km] = finiteComponent(f.nodalLoadPM[i], i, "PM");
        });
    }
}

}  // namespace korvel
