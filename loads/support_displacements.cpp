// Prescribed support displacements by the large-number method: the diagonal
// of a restrained degree of freedom is kLargeNumber (assembly), so the load
// entry kLargeNumber * d makes the solution return d there.
#include "loads/support_displacements.h"

#include <cmath>
#include <string>

#include "model/assembly.h"
#include "model/errors.h"
#include "model/numeric.h"

namespace korvel {

void BS(Frame& f) {
    for (long i = 1; i <= f.constraintCount; ++i) {
        placed(ErrorPlace::atConstraint(i), [&] {
            const long k = constraintRowDof(f, i);
            const double entry = kLargeNumber * f.supportDisp[i].num();
            if (!std::isfinite(entry)) {
                checkedFinite(entry, "约束条件第 " + std::to_string(i) + " 行的支座位移乘以 1E+22");
            }
            // Assigned: loads on a restrained degree of freedom are discarded and
            // a later row for the same degree of freedom wins.
            f.loadVector[k] = entry;
        });
    }
}

}  // namespace korvel
