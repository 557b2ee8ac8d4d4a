// A symmetric matrix in skyline storage over entries held by the caller:
// factorization K = U'·D·U in place by active-column reduction, the solution
// of one right-hand side with those factors, and the motion of a mechanism
// when a pivot fails.
//
// Column c holds rows top(c)..c at a(c) - c + r, a(c) = addresses[c],
// top(c) = c - a(c) + a(c-1) + 1, a(0) = 0. Entries and right-hand sides are
// 1-based with a spare slot 0. After factorize() the diagonal position holds
// the pivot D(c) and row r < c holds U(r, c).
#pragma once

#include <span>
#include <vector>

namespace korvel {

// A pivot below this fraction of its column's diagonal at the start of the
// factorization means a mechanism. Rounding leaves mechanisms at 0 to about
// 1E-15; the most slender member the profile allows, a cantilever of 2,184
// elements, keeps (1/2184)^3 = 9.6E-11, and a tip element of 1/10,000 of a
// cantilever's length still keeps 1E-12. Restrained degrees of freedom
// (diagonal 1E+22) stay near 1.
inline constexpr double kMechanismPivotRatio = 1e-12;

class SkylineMatrix {
  public:
    // Checks that every column holds 1..c rows and that the last diagonal
    // lies inside `entries`; throws IndexError otherwise.
    SkylineMatrix(std::vector<long> addresses, std::span<double> entries);

    long size() const { return n_; }
    long top(long c) const { return c - addr_[c] + addr_[c - 1] + 1; }
    long diagonal(long c) const { return addr_[c]; }
    long maxHeight() const { return maxHeight_; }

    // Factorizes in place. A zero divisor throws DivisionByZeroError, a
    // column that overflows OverflowError, a pivot that lost nearly all of
    // its column's diagonal MechanismError; failedPivot() then names the
    // column, whose factors and those before it stay in the entries.
    void factorize();
    // The degree of freedom whose pivot failed the last factorize(), 0 if none.
    long failedPivot() const { return failedPivot_; }

    // Solves K·x = b in place; b has slots 0..size(). Throws
    // DivisionByZeroError on a zero pivot and OverflowError / NotANumberError
    // when a displacement is not finite.
    void solve(double* b) const;

    // The motion of the mechanism found at pivot k (slots 0..n): x(k) = 1,
    // x(1..k-1) by back substitution over the factorized columns before k and
    // column k's factors, zero after k, so that U·x = e(k) and K·x = D(k)·U'·e(k).
    std::vector<double> mechanismMotion(long k) const;

  private:
    void reduceColumn(long i);
    void checkColumnFinite(long i) const;

    long n_ = 0;
    long maxHeight_ = 0;
    std::vector<long> addr_;
    std::span<double> k_;
    std::vector<double> work_;
    long failedPivot_ = 0;
};

}  // namespace korvel
