// LDLT and SLVEQ over the frame's arrays, and the mechanism they leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/frame_builder.h"
#include "model/assembly.h"
#include "model/numbering.h"
#include "model/solved_values.h"
#include "model/solver.h"

namespace korvel {
namespace {

using test::FrameBuilder;

// A frame holding only a skyline matrix, given by its columns from the top
// row down to the diagonal.
Frame skyline(const std::vector<std::vector<double>>& columns) {
    Frame f;
    const long n = static_cast<long>(columns.size());
    f.dofCount = static_cast<double>(n);
    f.diagAddress.allocate(n);
    long pos = 0;
    std::vector<double> packed;
    for (long c = 1; c <= n; ++c) {
        const auto& col = columns[static_cast<std::size_t>(c - 1)];
        pos += static_cast<long>(col.size());
        f.diagAddress[c] = static_cast<std::int16_t>(pos);
        packed.insert(packed.end(), col.begin(), col.end());
    }
    f.profileLength = static_cast<double>(pos);
    f.globalStiffness.allocate(pos);
    for (long p = 1; p <= pos; ++p) f.globalStiffness[p] = packed[static_cast<std::size_t>(p - 1)];
    return f;
}

void setLoad(Frame& f, const std::vector<double>& b) {
    f.loadVector.allocate(static_cast<long>(b.size()));
    for (long i = 1; i <= static_cast<long>(b.size()); ++i) {
        f.loadVector[i] = b[static_cast<std::size_t>(i - 1)];
    }
}

// The frame's arrays as the matrix: the factors stay in globalStiffness.
TEST(Solver, ThreeByThreeFactorsAndSolutionInTheFrame) {
    Frame f = skyline({{4}, {2, 5}, {0, 1, 3}});
    LDLT(f);
    const std::vector<double> factors = {4, 0.5, 4, 0, 0.25, 2.75};  // D1; U12 D2; U13 U23 D3
    for (long p = 1; p <= 6; ++p) EXPECT_DOUBLE_EQ(f.globalStiffness[p], factors[p - 1]) << p;
    EXPECT_EQ(f.failedPivot, 0);
    setLoad(f, {6, 8, 4});
    SLVEQ(f);
    for (long i = 1; i <= 3; ++i) EXPECT_DOUBLE_EQ(displacements(f).at(i), 1.0) << i;
}

// A beam on two rollers that hold only Y slides freely in X: the factorization
// stops at the X of node 2, and the motion it leaves is that rigid slide.
TEST(Solver, MechanismKeepsItsPivotAndMotion) {
    Frame f =
        FrameBuilder(200).node(0, 0).node(4, 0).element(1, 2, 1, 1).support(12).support(22).build();
    LCVCT(f);
    LCDIA(f);
    FORMA(f);
    ASS(f);
    test::expectError<MechanismError>([&] { LDLT(f); }, "结点 2 的 X 方向");
    ASSERT_EQ(f.failedPivot, 4);
    const std::vector<double> x = mechanismMotion(f);
    const std::vector<double> slide = {0, 1, 0, 0, 1, 0, 0};
    ASSERT_EQ(x.size(), slide.size());
    for (std::size_t i = 1; i < x.size(); ++i) EXPECT_NEAR(x[i], slide[i], 1e-12) << i;
}

}  // namespace
}  // namespace korvel
