#include "model/skyline_matrix.h"

#include <cmath>
#include <string>
#include <utility>

#include "model/dof.h"
#include "model/errors.h"
#include "model/numeric.h"

namespace korvel {

namespace {

[[noreturn]] void throwZeroPivot(long dof) {
    throw DivisionByZeroError(
        dofName(dof) + "刚度为零：没有单元连接也没有约束（或所连单元的 E、A 或 I 为零）",
        ErrorPlace::atNode(Dof::of(dof).node));
}

}  // namespace

SkylineMatrix::SkylineMatrix(std::vector<long> addresses, std::span<double> entries)
    : addr_(std::move(addresses)), k_(entries) {
    if (addr_.empty()) addr_.push_back(0);
    addr_[0] = 0;
    n_ = static_cast<long>(addr_.size()) - 1;
    for (long c = 1; c <= n_; ++c) {
        const long height = addr_[c] - addr_[c - 1];
        if (height < 1 || height > c) {
            throw IndexError("第 " + std::to_string(c) + " 列的对角元地址 " +
                             std::to_string(addr_[c]) + " 与轮廓不符");
        }
        if (height > maxHeight_) maxHeight_ = height;
    }
    const long stored = static_cast<long>(k_.size()) - 1;
    if (addr_[n_] > stored) {
        throw IndexError("总刚度矩阵只有 " + std::to_string(stored < 0 ? 0 : stored) +
                         " 个元素，轮廓需要 " + std::to_string(addr_[n_]) + " 个");
    }
}

// Rows top(i)..i-1 of column i: g(j) = K(j,i) - sum U(k,j) g(k), U(j,i) = g(j) / D(j),
// and D(i) = K(i,i) - sum U(j,i) g(j).
void SkylineMatrix::reduceColumn(long i) {
    double* k = k_.data();
    double* g = work_.data();
    const long ai = addr_[i];
    const long mi = top(i);
    for (long j = mi; j <= i - 1; ++j) {
        const long aj = addr_[j];
        long mj = top(j);
        if (mi > mj) mj = mi;
        double s = 0;
        for (long r = mj; r <= j - 1; ++r) s = s + k[aj - j + r] * g[r];
        g[j] = k[ai - i + j] - s;
        if (k[aj] == 0.0) {
            failedPivot_ = j;
            throwZeroPivot(j);
        }
        k[ai - i + j] = g[j] / k[aj];
        k[ai] = k[ai] - k[ai - i + j] * g[j];
    }
}

// The reduced column i: an overflow (or inf - inf) in the elimination
// would otherwise travel on as a pivot that hides the failure.
void SkylineMatrix::checkColumnFinite(long i) const {
    for (long p = addr_[i - 1] + 1; p <= addr_[i]; ++p) {
        if (!std::isfinite(k_[p])) checkedFinite(k_[p], "分解总刚度矩阵时" + dofName(i) + "所在列");
    }
}

// A pivot that lost nearly all of its column's original diagonal to the
// elimination means the stiffness is singular up to rounding: the frame can
// move without straining (a mechanism). Solving on would return displacements
// of the order of the rounding noise's reciprocal, so refuse instead.
void SkylineMatrix::factorize() {
    work_.assign(static_cast<std::size_t>(n_) + 1, 0.0);
    failedPivot_ = 0;
    // Column 1 needs no work: D(1) is its diagonal as assembled.
    for (long i = 2; i <= n_; ++i) {
        const double original = k_[addr_[i]];
        reduceColumn(i);
        checkColumnFinite(i);
        const double pivot = k_[addr_[i]];
        if (original != 0.0 && std::fabs(pivot) < kMechanismPivotRatio * std::fabs(original)) {
            failedPivot_ = i;
            throw MechanismError("结构可变：" + dofName(i) + "没有足够的约束",
                                 ErrorPlace::atNode(Dof::of(i).node));
        }
    }
}

void SkylineMatrix::solve(double* b) const {
    const double* k = k_.data();
    // Forward reduction: U'·z = b.
    for (long i = 2; i <= n_; ++i) {
        const long ai = addr_[i];
        for (long j = top(i); j <= i - 1; ++j) b[i] = b[i] - k[ai - i + j] * b[j];
    }
    // Diagonal scaling: D·y = z.
    for (long i = 1; i <= n_; ++i) {
        if (k[addr_[i]] == 0.0) throwZeroPivot(i);
        b[i] = b[i] / k[addr_[i]];
    }
    // Back substitution, row by row from the bottom: U·x = y. Column j reaches
    // row i only when j < i + maxHeight.
    for (long i = n_ - 1; i >= 1; --i) {
        const long last = i + maxHeight_ > n_ ? n_ : i + maxHeight_;
        for (long j = i + 1; j <= last; ++j) {
            if (i >= top(j)) b[i] = b[i] - k[addr_[j] - j + i] * b[j];
        }
    }
    for (long i = 1; i <= n_; ++i) {
        if (!std::isfinite(b[i])) checkedFinite(b[i], dofName(i) + "的位移");
    }
}

// Column by column from k down: x(r) -= U(r, j)·x(j) for the rows r of column j.
std::vector<double> SkylineMatrix::mechanismMotion(long k) const {
    if (k < 1 || k > n_) {
        throw IndexError("主元 " + std::to_string(k) + " 超出范围 1.." + std::to_string(n_));
    }
    std::vector<double> x(static_cast<std::size_t>(n_) + 1, 0.0);
    x[k] = 1.0;
    for (long j = k; j >= 2; --j) {
        for (long r = top(j); r <= j - 1; ++r) x[r] = x[r] - k_[addr_[j] - j + r] * x[j];
    }
    return x;
}

}  // namespace korvel
