// LDLT factorization and solution on the skyline, and the refusal of mechanisms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <random>
#include <vector>

#include "core_frames.h"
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
        f.maxColumnHeight = std::max(f.maxColumnHeight, static_cast<double>(col.size()));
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

TEST(Solver, ThreeByThreeFactorsAndSolution) {
    Frame f = skyline({{4}, {2, 5}, {0, 1, 3}});
    LDLT(f);
    const std::vector<double> factors = {4, 0.5, 4, 0, 0.25, 2.75};  // D1; U12 D2; U13 U23 D3
    for (long p = 1; p <= 6; ++p) EXPECT_DOUBLE_EQ(f.globalStiffness[p], factors[p - 1]) << p;
    setLoad(f, {6, 8, 4});
    SLVEQ(f);
    for (long i = 1; i <= 3; ++i) EXPECT_DOUBLE_EQ(f.loadVector[i], 1.0) << i;
}

TEST(Solver, DiagonalMatrixIsLeftAloneAndDivides) {
    Frame f = skyline({{2}, {4}, {8}});
    LDLT(f);
    for (long p = 1; p <= 3; ++p) EXPECT_EQ(f.globalStiffness[p], std::pow(2.0, p));
    setLoad(f, {1, 1, 1});
    SLVEQ(f);
    EXPECT_EQ(f.loadVector[1], 0.5);
    EXPECT_EQ(f.loadVector[2], 0.25);
    EXPECT_EQ(f.loadVector[3], 0.125);
}

TEST(Solver, FixedDegreeOfFreedomReturnsZero) {
    Frame f = skyline({{1e22}, {-3, 5}});
    LDLT(f);
    setLoad(f, {0, 10});
    SLVEQ(f);
    EXPECT_NEAR(f.loadVector[1], 0.0, 1e-20);
    EXPECT_NEAR(f.loadVector[2], 2.0, 1e-12);
}

// A pivot of 1E-300 under a coupling of 1E+10 makes U(1,2) overflow; the
// factorization stops there instead of carrying an infinite pivot along.
TEST(Solver, OverflowInTheEliminationIsAnError) {
    Frame f = skyline({{1e-300}, {1e10, 1}});
    test::expectError<OverflowError>([&] { LDLT(f); }, "分解总刚度矩阵时结点 1 的 Y 方向所在列");
}

// Random skyline matrices K = R'R with R upper triangular inside the same
// profile: K is symmetric positive definite, keeps exactly that profile, and
// its factors are known: D(c) = R(c,c)^2, U(r,c) = R(r,c) / R(r,r).
class RandomSkyline : public testing::TestWithParam<unsigned> {};

TEST_P(RandomSkyline, FactorsAndSolutionMatchTheConstruction) {
    std::mt19937 rng(GetParam());
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    const long n = 5 + static_cast<long>(rng() % 60);
    std::vector<long> top(n + 1);
    std::vector<std::vector<double>> r(n + 1, std::vector<double>(n + 1, 0.0));
    for (long c = 1; c <= n; ++c) {
        top[c] = c - static_cast<long>(rng() % std::min<long>(c, 12));
        for (long row = top[c]; row < c; ++row) r[row][c] = value(rng);
        r[c][c] = 0.5 + std::fabs(value(rng)) * 2;
    }
    std::vector<std::vector<double>> columns(n);
    for (long c = 1; c <= n; ++c) {
        for (long row = top[c]; row <= c; ++row) {
            double kv = 0;
            for (long k = 1; k <= row; ++k) kv += r[k][row] * r[k][c];
            columns[c - 1].push_back(kv);
        }
    }
    Frame f = skyline(columns);
    // Dense K times a known x gives the right-hand side.
    std::vector<double> x(n), b(n, 0.0);
    for (auto& xi : x) xi = value(rng) * 10;
    for (long i = 1; i <= n; ++i) {
        for (long j = 1; j <= n; ++j) {
            double kv = 0;
            for (long k = 1; k <= std::min(i, j); ++k) kv += r[k][i] * r[k][j];
            b[i - 1] += kv * x[j - 1];
        }
    }
    LDLT(f);
    for (long c = 1; c <= n; ++c) {
        const long ac = f.diagAddress[c];
        EXPECT_NEAR(f.globalStiffness[ac], r[c][c] * r[c][c], 1e-10) << "D(" << c << ")";
        for (long row = top[c]; row < c; ++row) {
            EXPECT_NEAR(f.globalStiffness[ac - c + row], r[row][c] / r[row][row], 1e-9)
                << "U(" << row << "," << c << ")";
        }
    }
    setLoad(f, b);
    SLVEQ(f);
    for (long i = 1; i <= n; ++i) EXPECT_NEAR(f.loadVector[i], x[i - 1], 1e-8) << "x(" << i << ")";
    // A second solve after the same factorization gives exactly the same result.
    const std::vector<double> first(f.loadVector.data() + 1, f.loadVector.data() + n + 1);
    setLoad(f, b);
    SLVEQ(f);
    for (long i = 1; i <= n; ++i) EXPECT_EQ(f.loadVector[i], first[i - 1]) << i;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomSkyline, testing::Range(1u, 21u));

}  // namespace
}  // namespace korvel
