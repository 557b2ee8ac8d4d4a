// The results of a load case by their own names. The procedures work on two
// arrays whose meaning changes as a load case runs: loadVector holds the
// loads (B0 .. BS) until SLVEQ solves it in place into the nodal
// displacements, and fixedEndForces the fixed-end forces (F0, IOLMFB) until
// COTF turns them into the member end forces. Whoever reads the results
// (results/, the picture, the tests) reads them here, and gets them only
// once the procedure that makes them has run: before that, an error that
// says so, never the loads.
#pragma once

#include "model/dof.h"
#include "model/errors.h"
#include "model/frame.h"

namespace korvel {

// The displacements of every degree of freedom: X, Y and rotation of each node.
class NodalDisplacements {
  public:
    explicit NodalDisplacements(const Array1<double>& solved) : solved_(&solved) {}

    double operator[](Dof d) const { return (*solved_)[d.number()]; }
    double at(long dof) const { return (*solved_)[dof]; }
    // The highest degree of freedom held.
    long dofs() const { return solved_->upper(); }

  private:
    const Array1<double>* solved_;
};

// The forces the nodes exert on each member's ends in its local axes:
// k = 1 axial, 2 shear, 3 moment at the start; 4, 5, 6 the same at the end.
class MemberEndForces {
  public:
    explicit MemberEndForces(const Array2<double>& forces) : forces_(&forces) {}

    double operator()(long k, long element) const { return (*forces_)(k, element); }

  private:
    const Array2<double>* forces_;
};

inline bool holdsDisplacements(const Frame& f) {
    return f.loadVectorHolds == LoadVectorHolds::Displacements;
}

inline bool holdsMemberEndForces(const Frame& f) {
    return f.fixedEndForcesHold == EndForcesHold::MemberEndForces;
}

// The displacements of the load case that SLVEQ solved last; throws
// ComputationError when loadVector holds none (nothing solved yet, or the
// loads of a case not yet solved).
inline NodalDisplacements displacements(const Frame& f) {
    if (!holdsDisplacements(f)) throw ComputationError("结点位移尚未求出：荷载向量还未求解");
    return NodalDisplacements(f.loadVector);
}

// The member end forces that COTF wrote last; throws ComputationError when
// fixedEndForces holds none (nothing computed yet, or only fixed-end forces).
inline MemberEndForces memberEndForces(const Frame& f) {
    if (!holdsMemberEndForces(f)) throw ComputationError("杆端力尚未求出：固端力还未化为杆端力");
    return MemberEndForces(f.fixedEndForces);
}

// Forgets what the two arrays held: nothing in them belongs to a
// computation that has not solved a load case yet.
inline void forgetLoadCase(Frame& f) {
    f.loadVectorHolds = LoadVectorHolds::Nothing;
    f.fixedEndForcesHold = EndForcesHold::Nothing;
}

}  // namespace korvel
