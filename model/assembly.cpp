// Assembly of the global stiffness in skyline storage and the supports by
// the large-number method.
//
// Each pair of an element's degrees of freedom lands in the column of the
// larger global number: row r of column c (r <= c) is at diagAddress(c) - c + r.
#include "model/assembly.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "model/element.h"
#include "model/errors.h"
#include "model/model_checks.h"
#include "model/numeric.h"

namespace korvel {

namespace {

// Global degree of freedom k of element e as a subscript; the profile was
// laid out for these numbers, so they must lie in 1..n.
long assemblyDof(const Frame& f, long e, long k, long n) {
    const long dof = roundIndex(f.locationVectors(k, e), "单元定位向量");
    if (dof >= 1 && dof <= n) return dof;
    throw IndexError("单元 " + std::to_string(e) + " 的自由度 " + std::to_string(dof) +
                     " 超出总自由度数 " + std::to_string(n));
}

[[noreturn]] void throwAssemblyOverflow(long e, long row, long col, double sum) {
    checkedFinite(sum, "单元 " + std::to_string(e) + " 叠加进总刚度矩阵（第 " +
                           std::to_string(row) + " 行第 " + std::to_string(col) + " 列）");
    throw OverflowError("总刚度矩阵溢出");  // not reached: sum is not finite
}

// Adds the lower triangle of element e's stiffness k into globalStiffness;
// a sum that overflows a double fails naming the element and the position.
void addElement(Frame& f, long e, long n, const ElementStiffness& k) {
    long dof[7];
    for (long k = 1; k <= 6; ++k) dof[k] = assemblyDof(f, e, k, n);
    for (long i = 1; i <= 6; ++i) {
        for (long j = 1; j <= i; ++j) {
            const long p = dof[i];
            const long q = dof[j];
            const long pos = p >= q ? f.diagAddress[p] - p + q : f.diagAddress[q] - q + p;
            double& entry = f.globalStiffness[pos];
            entry += k(i, j);
            if (!std::isfinite(entry))
                throwAssemblyOverflow(e, p < q ? p : q, p < q ? q : p, entry);
        }
    }
}

}  // namespace

void FORMA(Frame& f) {
    f.globalStiffness.allocate(roundIndex(f.profileLength, "刚度矩阵存储量"));
    const long n = roundIndex(f.dofCount, "总自由度数");
    const std::int16_t elements = toInt16(f.elementCount, "单元总数");
    checkModulus(f);
    for (int e = 1; e <= elements; ++e) {
        placed(ErrorPlace::atElement(e), [&] { addElement(f, e, n, KE(f, e)); });
    }
}

void ASS(Frame& f) {
    const long n = roundIndex(f.dofCount, "总自由度数");
    for (long k = 1; k <= f.constraintCount; ++k) {
        long dof = 0;
        placed(ErrorPlace::atConstraint(k), [&] { dof = constraintRowDof(f, k, n); });
        f.globalStiffness[f.diagAddress[dof]] = kLargeNumber;
    }
}

}  // namespace korvel
