// Degree-of-freedom numbering and the skyline profile of the global stiffness.
//
// Node n owns the degrees of freedom 3n-2 (X), 3n-1 (Y) and 3n (rotation);
// supports do not remove equations. Column c of the stiffness is stored from
// row columnTop(c) down to its diagonal, at diagAddress(c) - c + r for row r.
#include "model/numbering.h"

#include <cstdint>
#include <optional>
#include <string>

#include "model/errors.h"
#include "model/model_checks.h"
#include "model/numeric.h"
#include "model/reason_text.h"

namespace korvel {

namespace {

constexpr double kInt16Max = 32767.0;

// Column (degree of freedom) k of element e as a subscript in 1..n; a node
// number outside 1..nodeCount is reported with the element and its end.
long elementDof(const Frame& f, long e, long k, long n) {
    const std::optional<long> j = wholeIndex(f.locationVectors(k, e));
    if (j && *j >= 1 && *j <= n) return *j;
    const bool start = k <= 3;
    const double node = start ? f.elemStartNode[e].num() : f.elemEndNode[e];
    throw IndexError(badElementNodeReason(e, start, node, f.nodeCount));
}

// Lowers the top of each of element e's six columns to its smallest dof.
void lowerColumnTops(Frame& f, long e, long n) {
    double m = f.locationVectors(1, e);
    for (long k = 2; k <= 6; ++k) {
        if (f.locationVectors(k, e) < m) m = f.locationVectors(k, e);
    }
    for (long k = 1; k <= 6; ++k) {
        const long j = elementDof(f, e, k, n);
        if (m < f.columnTop[j]) f.columnTop[j] = m;
    }
}

}  // namespace

void LCVCT(Frame& f) {
    f.locationVectors.allocate(6, roundIndex(f.elementCount, "单元总数"));
    for (long e = 1; e <= f.elementCount; ++e) {
        double s3 = 0;
        std::int16_t t3 = 0;
        placed(ErrorPlace::atElement(e), [&] {
            s3 = 3.0 * f.elemStartNode[e].num();
            t3 = endNodeTriple(f, e);
        });
        f.locationVectors(1, e) = s3 - 2;
        f.locationVectors(2, e) = s3 - 1;
        f.locationVectors(3, e) = s3;
        f.locationVectors(4, e) = t3 - 2;
        f.locationVectors(5, e) = t3 - 1;
        f.locationVectors(6, e) = t3;
    }
    f.dofCount = 3 * f.nodeCount;
}

void LCDIA(Frame& f) {
    const long n = roundIndex(f.dofCount, "总自由度数");
    f.columnTop.allocate(n);
    f.columnHeight.allocate(n);
    f.diagAddress.allocate(n);
    if (n < 1) {
        throw IndexError("结点总数为 " + reasonNumber(f.nodeCount) + "：没有可计算的自由度");
    }
    for (long c = 1; c <= n; ++c) f.columnTop[c] = static_cast<double>(c);
    for (long e = 1; e <= f.elementCount; ++e) {
        placed(ErrorPlace::atElement(e), [&] { lowerColumnTops(f, e, n); });
    }

    for (long c = 1; c <= n; ++c) f.columnHeight[c] = static_cast<double>(c) - f.columnTop[c] + 1;

    // Running sums of the heights; the 16-bit addresses limit the profile.
    f.diagAddress[1] = toInt16(f.columnHeight[1], "第 1 列的对角元地址");
    for (long c = 2; c <= n; ++c) {
        const double sum = f.diagAddress[c - 1] + f.columnHeight[c];
        if (sum >= kInt16Max + 0.5) {
            throw OverflowError("刚度矩阵的存储量超过 32767 个元素（到第 " + std::to_string(c) +
                                " 列已需 " + reasonNumber(sum) + " 个）");
        }
        f.diagAddress[c] = toInt16(sum, "对角元地址");
    }
    f.profileLength = f.diagAddress[n];
}

}  // namespace korvel
