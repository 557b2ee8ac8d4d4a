// The computed results of a frame built from rows, and the checks the
// results tests share: reactions looked up by node and direction, values
// near their closed form, and the balance of reactions and loads.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "analysis/driver.h"
#include "common/frame_builder.h"
#include "model/dof.h"
#include "report/report.h"
#include "results/frame_results.h"

namespace korvel::test {

// E, A and I of the first texts of the guided input.
inline constexpr double kE = 2.1e8;
inline constexpr double kA = 102e-4;
inline constexpr double kI = 32240e-8;
inline constexpr double kEI = kE * kI;

inline FrameResults solve(const FrameBuilder& b) {
    Frame f = b.build();
    Report report;
    runAnalysis(f, report);
    return computeResults(f);
}

inline const MemberResult& member(const FrameResults& r, long e) {
    return r.members.at(static_cast<std::size_t>(e - 1));
}

// The reaction of `node` in direction `dir`.
inline double reaction(const FrameResults& r, long node, Direction dir) {
    for (const Reaction& q : r.reactions) {
        if (q.node == node && q.direction == dir) return q.value;
    }
    ADD_FAILURE() << "no reaction at node " << node << " direction " << digit(dir);
    return NAN;
}

inline void expectNear(double actual, double expected, const char* what, double rel = 1e-9) {
    EXPECT_NEAR(actual, expected, rel * std::max(1.0, std::fabs(expected))) << what;
}

inline void expectBalanced(const FrameResults& r) {
    EXPECT_LT(r.equilibrium.relative, 1e-9) << "residual Fx " << r.equilibrium.Fx << " Fy "
                                            << r.equilibrium.Fy << " M " << r.equilibrium.M;
}

}  // namespace korvel::test
