// Frames built from rows for the tests of the core, and the analysis
// sequence up to the solved displacements.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/expect_error.h"
#include "loads/load_vector.h"
#include "loads/member_loads.h"
#include "loads/support_displacements.h"
#include "model/assembly.h"
#include "model/errors.h"
#include "model/frame.h"
#include "model/model_tables.h"
#include "model/numbering.h"
#include "model/solved_values.h"
#include "model/solver.h"

namespace korvel::test {

// Collects the rows of a model and writes them into a Frame with the counts
// and the 1-based arrays that the data entry would have produced, each row
// through the columns of its table (model/model_tables.h).
class FrameBuilder {
  public:
    explicit FrameBuilder(double modulus = 1.0) : modulus_(modulus) {}

    FrameBuilder& node(double x, double y) { return row(ItemKind::Node, {x, y}); }
    FrameBuilder& element(double start, std::int16_t end, double area, double inertia) {
        return row(ItemKind::Element, {start, static_cast<double>(end), area, inertia});
    }
    FrameBuilder& support(double code, double disp = 0.0) {
        return row(ItemKind::Constraint, {code, disp});
    }
    // Three rows that hold node n in X, Y and rotation.
    FrameBuilder& fix(int n) { return support(10 * n + 1).support(10 * n + 2).support(10 * n + 3); }
    FrameBuilder& nodalLoad(double n, double px, double py, double pm) {
        return row(ItemKind::NodalLoad, {n, px, py, pm});
    }
    FrameBuilder& memberLoad(double e, double type, double value, double dist) {
        return row(ItemKind::MemberLoad, {e, type, value, dist});
    }

    Frame build() const {
        Frame f;
        f.modulusE = modulus_;
        f.loadCaseCount = 1.0;
        for (const ModelTable& t : modelTables()) {
            const auto it = rows_.find(t.kind);
            const std::size_t n = it == rows_.end() ? 0 : it->second.size();
            f.*t.count = static_cast<double>(n);
            t.allocate(f, static_cast<long>(n));
            for (std::size_t i = 0; i < n; ++i) {
                for (std::size_t k = 0; k < t.columns.size(); ++k) {
                    t.columns[k].set(f, static_cast<long>(i + 1), it->second[i][k]);
                }
            }
        }
        return f;
    }

  private:
    FrameBuilder& row(ItemKind kind, std::vector<double> values) {
        rows_[kind].push_back(std::move(values));
        return *this;
    }

    double modulus_;
    std::map<ItemKind, std::vector<std::vector<double>>> rows_;
};

// Numbering, assembly, supports and factorization.
inline void prepare(Frame& f) {
    LCVCT(f);
    LCDIA(f);
    FORMA(f);
    ASS(f);
    LDLT(f);
}

// The right-hand side of one load case, solved in place into loadVector:
// its displacements (model/solved_values.h).
inline void solveCase(Frame& f) {
    B0(f, 1);
    if (f.nodalLoadCount != 0) IOLJB(f);
    F0(f);
    if (f.memberLoadCount != 0) IOLMFB(f);
    BS(f);
    SLVEQ(f);
}

inline void analyse(Frame& f) {
    prepare(f);
    solveCase(f);
}

// Displacement of node n in direction 1 (X), 2 (Y) or 3 (rotation).
inline double disp(const Frame& f, long n, long dir) {
    return displacements(f)[{n, directionOfDigit(dir).value()}];
}

// The largest column height of the skyline profile that LCDIA laid out.
inline double maxColumnHeight(const Frame& f) {
    double largest = 0;
    for (long c = 1; c <= f.columnHeight.upper(); ++c)
        largest = std::max(largest, f.columnHeight[c]);
    return largest;
}

}  // namespace korvel::test
