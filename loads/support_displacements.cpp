// Prescribed support displacements by the large-number method: the diagonal
// of a restrained degree of freedom is kLargeNumber (assembly), so the load
// entry kLargeNumber * d makes the solution return d there.
#include "loads/support_displacements.h"

#include "model/errors.h"
#include "model/model_checks.h"
#include "model/numeric.h"

namespace korvel {

void BS(Frame& f) {
    const long n = roundIndex(f.dofCount, "总自由度数");
    for (long i = 1; i <= f.constraintCount; ++i) {
        placed(ErrorPlace::atConstraint(i), [&] {
            const long k = constraintRowDof(f, i, n);
            const double entry = supportLoad(f, i);
            // Assigned: loads on a restrained degree of freedom are discarded and
            // a later row for the same degree of freedom wins.
            f.loadVector[k] = entry;
        });
    }
}

}  // namespace korvel
