// The results of a computed frame along its members, at its nodes and at
// its supports, taken from the frame's own values after the analysis: its
// nodal displacements and member end forces (model/solved_values.h). Every
// load case has the same loads, so one result set stands for all of them.
#pragma once

#include <vector>

#include "model/frame.h"
#include "results/frame_model.h"
#include "results/member_line.h"

namespace korvel {

struct NodeResult {
    long node = 0;
    double x = 0, y = 0;
    double ux = 0, uy = 0, rz = 0;
};

// An extreme along a member: an inner extreme of M (where V changes sign),
// or the values just before and just after a point load.
struct MemberExtreme {
    enum class Kind { MomentExtreme, BeforePointLoad, AfterPointLoad };
    Kind kind = Kind::MomentExtreme;
    double x = 0;
    SectionValues values;
};

struct MemberResult {
    long element = 0, start = 0, end = 0;
    MemberLine line;
    std::vector<MemberExtreme> extremes;
};

// The force (or counter-clockwise moment) that the support exerts on the
// structure in one restrained direction.
struct Reaction {
    long node = 0;
    Direction direction = Direction::X;
    double value = 0;
};

// Sum of the reactions and every applied load (nodal loads, also those on
// restrained directions, and member loads); M about the global origin.
// relative: the largest of |Fx|, |Fy| and |M| / frame size, over the sum of
// the magnitudes of every force (and moment / frame size) that acts.
struct Equilibrium {
    double Fx = 0, Fy = 0, M = 0, relative = 0;
};

struct FrameResults {
    FrameModel model;
    long loadCases = 0;
    bool computed = false;  // false: the model only (no load case)
    std::vector<NodeResult> nodes;
    std::vector<MemberResult> members;
    std::vector<Reaction> reactions;
    Equilibrium equilibrium;

    // The larger of the width and height of the nodes (1 for a single point).
    double frameSize() const;
};

// The model alone, for a frame that has not been computed.
FrameResults modelResults(const Frame& f);

// The results of a frame on which runAnalysis has just completed. With 0
// load cases these are the model only; with load cases on a frame whose
// last case was not solved through to its end forces, throws
// ComputationError.
FrameResults computeResults(const Frame& f);

}  // namespace korvel
