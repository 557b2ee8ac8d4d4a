// K = U'·D·U of the skyline stiffness, in place, by active-column reduction,
// and the solution of one load vector with those factors.
//
// Column c holds rows top(c)..c at a(c) - c + r, a(c) = diagAddress(c),
// top(c) = c - a(c) + a(c-1) + 1. After LDLT the diagonal position holds
// the pivot D(c) and row r < c holds U(r, c).
#include "model/solver.h"

#include <cmath>
#include <string>
#include <vector>

#include "model/errors.h"
#include "model/numeric.h"

namespace korvel {

namespace {

// The diagonal addresses as plain integers, checked once so that the inner
// loops may address globalStiffness through a raw pointer: every column
// holds 1..c rows and the last diagonal lies inside the stored profile.
struct Skyline {
    long n = 0;
    std::vector<long> addr;  // addr[0] = 0

    long top(long c) const { return c - addr[c] + addr[c - 1] + 1; }
};

Skyline checkedSkyline(const Frame& f) {
    Skyline sky;
    sky.n = roundIndex(f.dofCount, "总自由度数");
    if (sky.n < 0) sky.n = 0;
    if (f.diagAddress.upper() < sky.n) {
        throw IndexError("对角元地址只有 " + std::to_string(f.diagAddress.upper()) +
                         " 列，少于总自由度数 " + std::to_string(sky.n));
    }
    sky.addr.assign(static_cast<std::size_t>(sky.n) + 1, 0);
    for (long c = 1; c <= sky.n; ++c) {
        sky.addr[c] = f.diagAddress[c];
        const long height = sky.addr[c] - sky.addr[c - 1];
        if (height < 1 || height > c) {
            throw IndexError("第 " + std::to_string(c) + " 列的对角元地址 " +
                             std::to_string(sky.addr[c]) + " 与轮廓不符");
        }
    }
    if (sky.addr[sky.n] > f.globalStiffness.upper()) {
        throw IndexError("总刚度矩阵只有 " + std::to_string(f.globalStiffness.upper()) +
                         " 个元素，轮廓需要 " + std::to_string(sky.addr[sky.n]) + " 个");
    }
    return sky;
}

[[noreturn]] void throwZeroPivot(long dof) {
    throw DivisionByZeroError(
        dofName(dof) + "刚度为零：没有单元连接也没有约束（或所连单元的 E、A 或 I 为零）",
        ErrorPlace::atNode(dofNode(dof)));
}

// A pivot that lost nearly all of its column's original diagonal to the
// elimination means the stiffness is singular up to rounding: the frame can
// move without straining (a mechanism). Solving on would return displacements
// of the order of the rounding noise's reciprocal, so refuse instead.
void checkPivot(double pivot, double original, long dof) {
    if (original != 0.0 && std::fabs(pivot) < kMechanismPivotRatio * std::fabs(original)) {
        throw MechanismError("结构可变：" + dofName(dof) + "没有足够的约束",
                             ErrorPlace::atNode(dofNode(dof)));
    }
}

// The reduced column i: an overflow (or inf - inf) in the elimination
// would otherwise travel on as a pivot that hides the failure.
void checkColumnFinite(const Skyline& sky, const double* k, long i) {
    for (long p = sky.addr[i - 1] + 1; p <= sky.addr[i]; ++p) {
        if (!std::isfinite(k[p])) checkedFinite(k[p], "分解总刚度矩阵时" + dofName(i) + "所在列");
    }
}

// Rows top(i)..i-1 of column i: g(j) = K(j,i) - sum U(k,j) g(k), U(j,i) = g(j) / D(j),
// and D(i) = K(i,i) - sum U(j,i) g(j).
void reduceColumn(const Skyline& sky, double* k, double* g, long i) {
    const long ai = sky.addr[i];
    const long mi = sky.top(i);
    for (long j = mi; j <= i - 1; ++j) {
        const long aj = sky.addr[j];
        long mj = sky.top(j);
        if (mi > mj) mj = mi;
        double s = 0;
        for (long r = mj; r <= j - 1; ++r) s = s + k[aj - j + r] * g[r];
        g[j] = k[ai - i + j] - s;
        if (k[aj] == 0.0) throwZeroPivot(j);
        k[ai - i + j] = g[j] / k[aj];
        k[ai] = k[ai] - k[ai - i + j] * g[j];
    }
}

}  // namespace

void LDLT(Frame& f) {
    const Skyline sky = checkedSkyline(f);
    f.factorTemp.allocate(sky.n);
    double* k = f.globalStiffness.data();
    double* g = f.factorTemp.data();
    // Column 1 needs no work: D(1) is its diagonal as assembled.
    for (long i = 2; i <= sky.n; ++i) {
        const double original = k[sky.addr[i]];
        reduceColumn(sky, k, g, i);
        checkColumnFinite(sky, k, i);
        checkPivot(k[sky.addr[i]], original, i);
    }
}

void SLVEQ(Frame& f) {
    const Skyline sky = checkedSkyline(f);
    const long n = sky.n;
    if (f.loadVector.upper() < n) {
        throw IndexError("荷载向量只有 " + std::to_string(f.loadVector.upper()) +
                         " 个元素，少于总自由度数 " + std::to_string(n));
    }
    const double* k = f.globalStiffness.data();
    double* b = f.loadVector.data();
    // Forward reduction: U'·z = b.
    for (long i = 2; i <= n; ++i) {
        const long ai = sky.addr[i];
        for (long j = sky.top(i); j <= i - 1; ++j) b[i] = b[i] - k[ai - i + j] * b[j];
    }
    // Diagonal scaling: D·y = z.
    for (long i = 1; i <= n; ++i) {
        if (k[sky.addr[i]] == 0.0) throwZeroPivot(i);
        b[i] = b[i] / k[sky.addr[i]];
    }
    // Back substitution, row by row from the bottom: U·x = y. Column j reaches
    // row i only when j < i + maxColumnHeight.
    const long height = roundIndex(f.maxColumnHeight, "最大列高");
    for (long i = n - 1; i >= 1; --i) {
        const long last = i + height > n ? n : i + height;
        for (long j = i + 1; j <= last; ++j) {
            if (i >= sky.top(j)) b[i] = b[i] - k[sky.addr[j] - j + i] * b[j];
        }
    }
    for (long i = 1; i <= n; ++i) {
        if (!std::isfinite(b[i])) checkedFinite(b[i], dofName(i) + "的位移");
    }
}

}  // namespace korvel
