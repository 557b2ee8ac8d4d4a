// Frames built from rows for the tests of the core, and the analysis
// sequence up to the solved displacements.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/expect_error.h"
#include "loads/load_vector.h"
#include "loads/member_loads.h"
#include "loads/support_displacements.h"
#include "model/assembly.h"
#include "model/errors.h"
#include "model/frame.h"
#include "model/numbering.h"
#include "model/solver.h"

namespace korvel::test {

// Collects the rows of a model and writes them into a Frame with the counts
// and the 1-based arrays that the data entry would have produced.
class FrameBuilder {
  public:
    explicit FrameBuilder(double modulus = 1.0) : modulus_(modulus) {}

    FrameBuilder& node(double x, double y) {
        nodes_.push_back({x, y});
        return *this;
    }
    FrameBuilder& element(double start, std::int16_t end, double area, double inertia) {
        elems_.push_back({start, end, area, inertia});
        return *this;
    }
    FrameBuilder& support(double code, double disp = 0.0) {
        supports_.push_back({code, disp});
        return *this;
    }
    // Three rows that hold node n in X, Y and rotation.
    FrameBuilder& fix(int n) { return support(10 * n + 1).support(10 * n + 2).support(10 * n + 3); }
    FrameBuilder& nodalLoad(double n, double px, double py, double pm) {
        nodal_.push_back({n, px, py, pm});
        return *this;
    }
    FrameBuilder& memberLoad(double e, double type, double value, double dist) {
        member_.push_back({e, type, value, dist});
        return *this;
    }

    Frame build() const {
        Frame f;
        f.modulusE = modulus_;
        f.loadCaseCount = 1.0;
        f.nodeCount = static_cast<double>(nodes_.size());
        allocateNodes(f, static_cast<long>(nodes_.size()));
        for (long i = 1; i <= static_cast<long>(nodes_.size()); ++i) {
            f.nodeX[i] = nodes_[i - 1][0];
            f.nodeY[i] = nodes_[i - 1][1];
        }
        buildElements(f);
        buildSupports(f);
        buildLoads(f);
        return f;
    }

  private:
    struct Elem {
        double start;
        std::int16_t end;
        double area, inertia;
    };
    void buildElements(Frame& f) const {
        const long n = static_cast<long>(elems_.size());
        f.elementCount = static_cast<double>(n);
        allocateElements(f, n);
        for (long i = 1; i <= n; ++i) {
            f.elemStartNode[i] = elems_[i - 1].start;
            f.elemEndNode[i] = elems_[i - 1].end;
            f.elemArea[i] = elems_[i - 1].area;
            f.elemInertia[i] = elems_[i - 1].inertia;
        }
    }
    void buildSupports(Frame& f) const {
        const long n = static_cast<long>(supports_.size());
        f.constraintCount = static_cast<double>(n);
        allocateConstraints(f, n);
        for (long i = 1; i <= n; ++i) {
            f.supportCode[i] = supports_[i - 1][0];
            f.supportDisp[i] = supports_[i - 1][1];
        }
    }
    void buildLoads(Frame& f) const {
        const long nn = static_cast<long>(nodal_.size());
        f.nodalLoadCount = static_cast<double>(nn);
        allocateNodalLoads(f, nn);
        for (long i = 1; i <= nn; ++i) {
            f.nodalLoadNode[i] = nodal_[i - 1][0];
            f.nodalLoadPX[i] = nodal_[i - 1][1];
            f.nodalLoadPY[i] = nodal_[i - 1][2];
            f.nodalLoadPM[i] = nodal_[i - 1][3];
        }
        const long nm = static_cast<long>(member_.size());
        f.memberLoadCount = static_cast<double>(nm);
        allocateMemberLoads(f, nm);
        for (long i = 1; i <= nm; ++i) {
            f.memberLoadElem[i] = member_[i - 1][0];
            f.memberLoadType[i] = member_[i - 1][1];
            f.memberLoadValue[i] = member_[i - 1][2];
            f.memberLoadDist[i] = member_[i - 1][3];
        }
    }

    double modulus_;
    std::vector<std::array<double, 2>> nodes_;
    std::vector<Elem> elems_;
    std::vector<std::array<double, 2>> supports_;
    std::vector<std::array<double, 4>> nodal_;
    std::vector<std::array<double, 4>> member_;
};

// Numbering, assembly, supports and factorization.
inline void prepare(Frame& f) {
    LCVCT(f);
    LCDIA(f);
    FORMA(f);
    ASS(f);
    LDLT(f);
}

// The right-hand side of one load case, solved in place into loadVector.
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
inline double disp(const Frame& f, long n, long dir) { return f.loadVector[3 * n - 3 + dir]; }

}  // namespace korvel::test
