// The skyline matrix on its own: factors, solutions against a dense
// reference, failures and the motion of a mechanism.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "common/expect_error.h"
#include "model/errors.h"
#include "model/skyline_matrix.h"

namespace korvel {
namespace {

// A matrix given by its columns from the top row down to the diagonal; owns
// the entries that the SkylineMatrix works on.
struct Packed {
    explicit Packed(const std::vector<std::vector<double>>& columns) : addr(1, 0), entries(1, 0.0) {
        for (const auto& col : columns) {
            addr.push_back(addr.back() + static_cast<long>(col.size()));
            entries.insert(entries.end(), col.begin(), col.end());
        }
    }
    SkylineMatrix matrix() { return SkylineMatrix(addr, entries); }
    std::vector<long> addr;
    std::vector<double> entries;
};

using Dense = std::vector<std::vector<double>>;  // 1-based rows and columns

// Solves the dense system by Gaussian elimination with partial pivoting.
std::vector<double> denseSolve(Dense a, std::vector<double> b) {
    const std::size_t n = b.size() - 1;
    for (std::size_t c = 1; c <= n; ++c) {
        std::size_t p = c;
        for (std::size_t r = c + 1; r <= n; ++r) {
            if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
        }
        std::swap(a[c], a[p]);
        std::swap(b[c], b[p]);
        for (std::size_t r = c + 1; r <= n; ++r) {
            const double m = a[r][c] / a[c][c];
            for (std::size_t j = c; j <= n; ++j) a[r][j] -= m * a[c][j];
            b[r] -= m * b[c];
        }
    }
    for (std::size_t r = n; r >= 1; --r) {
        for (std::size_t j = r + 1; j <= n; ++j) b[r] -= a[r][j] * b[j];
        b[r] /= a[r][r];
    }
    return b;
}

TEST(SkylineMatrix, ThreeByThreeFactorsAndSolution) {
    Packed p({{4}, {2, 5}, {0, 1, 3}});
    SkylineMatrix k = p.matrix();
    k.factorize();
    const std::vector<double> factors = {4, 0.5, 4, 0, 0.25, 2.75};  // D1; U12 D2; U13 U23 D3
    for (long i = 1; i <= 6; ++i) EXPECT_DOUBLE_EQ(p.entries[i], factors[i - 1]) << i;
    std::vector<double> b = {0, 6, 8, 4};
    k.solve(b.data());
    for (long i = 1; i <= 3; ++i) EXPECT_DOUBLE_EQ(b[i], 1.0) << i;
    EXPECT_EQ(k.failedPivot(), 0);
}

TEST(SkylineMatrix, DiagonalMatrixIsLeftAloneAndDivides) {
    Packed p({{2}, {4}, {8}});
    SkylineMatrix k = p.matrix();
    k.factorize();
    for (long i = 1; i <= 3; ++i) EXPECT_EQ(p.entries[i], std::pow(2.0, i));
    std::vector<double> b = {0, 1, 1, 1};
    k.solve(b.data());
    EXPECT_EQ(b[1], 0.5);
    EXPECT_EQ(b[2], 0.25);
    EXPECT_EQ(b[3], 0.125);
}

TEST(SkylineMatrix, FixedDegreeOfFreedomReturnsZero) {
    Packed p({{1e22}, {-3, 5}});
    SkylineMatrix k = p.matrix();
    k.factorize();
    std::vector<double> b = {0, 0, 10};
    k.solve(b.data());
    EXPECT_NEAR(b[1], 0.0, 1e-20);
    EXPECT_NEAR(b[2], 2.0, 1e-12);
}

// A pivot of 1E-300 under a coupling of 1E+10 makes U(1,2) overflow; the
// factorization stops there instead of carrying an infinite pivot along.
TEST(SkylineMatrix, OverflowInTheEliminationIsAnError) {
    Packed p({{1e-300}, {1e10, 1}});
    SkylineMatrix k = p.matrix();
    test::expectError<OverflowError>([&] { k.factorize(); },
                                     "分解总刚度矩阵时结点 1 的 Y 方向所在列");
}

TEST(SkylineMatrix, AddressesOutsideTheProfileOrTheEntriesAreRefused) {
    std::vector<double> entries = {0, 1, 2, 3};
    test::expectError<IndexError>([&] { SkylineMatrix({0, 1, 4}, entries); }, "第 2 列");
    test::expectError<IndexError>(
        [&] {
            SkylineMatrix({0, 1, 2, 4}, entries);
        },
        "总刚度矩阵只有 3 个元素，轮廓需要 4 个");
}

TEST(SkylineMatrix, ZeroPivotReachedByALaterColumnNamesItsDegreeOfFreedom) {
    Packed p({{1}, {0}, {1, 1, 1}});  // column 2 is zero and column 3 reaches row 2
    SkylineMatrix k = p.matrix();
    test::expectError<DivisionByZeroError>([&] { k.factorize(); }, "结点 1 的 Y 方向");
    EXPECT_EQ(k.failedPivot(), 2);
}

// Two equal springs in series with nothing holding the chain: K·x = 0 for
// the rigid motion x = (1, 1, 1), found at the last pivot.
TEST(SkylineMatrix, MechanismGivesTheMotionThatDoesNotStrain) {
    Packed p({{1}, {-1, 2}, {0, -1, 1}});
    const Dense dense = {{}, {0, 1, -1, 0}, {0, -1, 2, -1}, {0, 0, -1, 1}};
    SkylineMatrix k = p.matrix();
    test::expectError<MechanismError>([&] { k.factorize(); }, "结构可变：结点 1 的转角");
    ASSERT_EQ(k.failedPivot(), 3);
    const std::vector<double> x = k.mechanismMotion(3);
    ASSERT_EQ(x.size(), 4u);
    for (long i = 1; i <= 3; ++i) EXPECT_NEAR(x[i], 1.0, 1e-12) << i;
    for (std::size_t r = 1; r <= 3; ++r) {
        double kx = 0;
        for (std::size_t c = 1; c <= 3; ++c) kx += dense[r][c] * x[c];
        EXPECT_NEAR(kx, 0.0, 1e-12) << "row " << r;
    }
}

// A free end in the middle: pivot 2 fails, unknowns after it stay zero.
TEST(SkylineMatrix, MechanismMotionIsZeroAfterTheFailedPivot) {
    Packed p({{4}, {2, 1}, {0, 0, 5}});
    SkylineMatrix k = p.matrix();
    EXPECT_THROW(k.factorize(), MechanismError);
    ASSERT_EQ(k.failedPivot(), 2);
    const std::vector<double> x = k.mechanismMotion(2);
    EXPECT_DOUBLE_EQ(x[1], -0.5);
    EXPECT_DOUBLE_EQ(x[2], 1.0);
    EXPECT_DOUBLE_EQ(x[3], 0.0);
    EXPECT_THROW(k.mechanismMotion(4), IndexError);
}

// Random skyline matrices K = R'R with R upper triangular inside the same
// profile: K is symmetric positive definite, keeps exactly that profile, and
// its factors are known: D(c) = R(c,c)^2, U(r,c) = R(r,c) / R(r,r). The
// solution is compared with a dense solve of the same system.
class RandomSkyline : public testing::TestWithParam<unsigned> {};

TEST_P(RandomSkyline, FactorsAndSolutionMatchTheConstructionAndADenseSolve) {
    std::mt19937 rng(GetParam());
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    const long n = 5 + static_cast<long>(rng() % 60);
    std::vector<long> top(n + 1);
    Dense r(n + 1, std::vector<double>(n + 1, 0.0));
    for (long c = 1; c <= n; ++c) {
        top[c] = c - static_cast<long>(rng() % std::min<long>(c, 12));
        for (long row = top[c]; row < c; ++row) r[row][c] = value(rng);
        r[c][c] = 0.5 + std::fabs(value(rng)) * 2;
    }
    Dense dense(n + 1, std::vector<double>(n + 1, 0.0));
    for (long i = 1; i <= n; ++i) {
        for (long j = 1; j <= n; ++j) {
            for (long k = 1; k <= std::min(i, j); ++k) dense[i][j] += r[k][i] * r[k][j];
        }
    }
    std::vector<std::vector<double>> columns(n);
    for (long c = 1; c <= n; ++c) {
        for (long row = top[c]; row <= c; ++row) columns[c - 1].push_back(dense[row][c]);
    }
    std::vector<double> b(n + 1, 0.0);
    for (long i = 1; i <= n; ++i) b[i] = value(rng) * 10;
    const std::vector<double> reference = denseSolve(dense, b);

    Packed p(columns);
    SkylineMatrix k = p.matrix();
    k.factorize();
    for (long c = 1; c <= n; ++c) {
        const long ac = k.diagonal(c);
        EXPECT_NEAR(p.entries[ac], r[c][c] * r[c][c], 1e-10) << "D(" << c << ")";
        for (long row = top[c]; row < c; ++row) {
            EXPECT_NEAR(p.entries[ac - c + row], r[row][c] / r[row][row], 1e-9)
                << "U(" << row << "," << c << ")";
        }
    }
    std::vector<double> x = b;
    k.solve(x.data());
    for (long i = 1; i <= n; ++i) {
        EXPECT_NEAR(x[i], reference[i], 1e-8 * (1 + std::fabs(reference[i]))) << "x(" << i << ")";
    }
    // A second solve after the same factorization gives exactly the same result.
    std::vector<double> again = b;
    k.solve(again.data());
    EXPECT_EQ(again, x);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomSkyline, testing::Range(1u, 21u));

}  // namespace
}  // namespace korvel
