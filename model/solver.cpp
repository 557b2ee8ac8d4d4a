/*
 * Builds a SkylineMatrix view over the frame's globalStiffness, with column addresses copied from
 * diagAddress, for each operation. LDLT writes the factors into globalStiffness, and SLVEQ,
 * solveFactored and mechanismMotion read them from there, so LDLT has to run first. SLVEQ
 * overwrites loadVector with displacements and records that it did.
 */
#include "model/solver.h"

#include <exception>
#include <span>
#include <string>

#include "model/errors.h"
#include "model/numeric.h"

namespace korvel {

namespace {

// The diagonal addresses of the frame's first dofCount columns.
std::vector<long> frameAddresses(const Frame& f) {
    long n = roundIndex(f.dofCount, "总自由度数");
    // A negative count is treated as no columns, which leaves addr with only slot 0.
    if (n < 0) n = 0;
    if (f.diagAddress.upper() < n) {
        throw IndexError("对角元地址只有 " + std::to_string(f.diagAddress.upper()) +
                         " 列，少于总自由度数 " + std::to_string(n));
    }
    std::vector<long> addr(static_cast<std::size_t>(n) + 1, 0);
    for (long c = 1; c <= n; ++c) addr[c] = f.diagAddress[c];
    return addr;
}

std::span<double> entriesOf(Array1<double>& a) {
    // Slot 0 is included so that the matrix's 1-based addresses index the array directly.
    return {a.data(), static_cast<std::size_t>(a.upper()) + 1};
}

}  // namespace

void LDLT(Frame& f) {
    SkylineMatrix k(frameAddresses(f), entriesOf(f.globalStiffness));
    // The error is held back so that failedPivot is stored even when factorize throws. On success
    // it is stored as 0. Exceptions that are not ComputationError leave failedPivot unchanged.
    std::exception_ptr failure;
    try {
        k.factorize();
    } catch (const ComputationError&) {
        failure = std::current_exception();
    }
    f.failedPivot = static_cast<double>(k.failedPivot());
    if (failure) std::rethrow_exception(failure);
}

void SLVEQ(Frame& f) {
    SkylineMatrix k(frameAddresses(f), entriesOf(f.globalStiffness));
    if (f.loadVector.upper() < k.size()) {
        throw IndexError("荷载向量只有 " + std::to_string(f.loadVector.upper()) +
                         " 个元素，少于总自由度数 " + std::to_string(k.size()));
    }
    k.solve(f.loadVector.data());
    // The flag is set only once solve has returned without throwing.
    f.loadVectorHolds = LoadVectorHolds::Displacements;
}

void solveFactored(const Frame& f, std::vector<double>& b) {
    // solve() only reads the factors; the matrix view wants them writable.
    auto& factors = const_cast<Array1<double>&>(f.globalStiffness);
    const SkylineMatrix k(frameAddresses(f), entriesOf(factors));
    // b needs slots 0..n, so its size must exceed n; with 6 degrees of freedom it needs 7 slots.
    if (static_cast<long>(b.size()) <= k.size()) {
        throw IndexError("右端向量只有 " + std::to_string(b.size()) + " 个元素，少于总自由度数 " +
                         std::to_string(k.size()));
    }
    k.solve(b.data());
}

std::vector<double> mechanismMotion(const Frame& f) {
    // The factors are copied, so the writable view never touches the frame.
    std::vector<double> entries(f.globalStiffness.data(),
                                f.globalStiffness.data() + f.globalStiffness.upper() + 1);
    const SkylineMatrix k(frameAddresses(f), entries);
    return k.mechanismMotion(roundIndex(f.failedPivot, "失效主元"));
}

}  // namespace korvel
