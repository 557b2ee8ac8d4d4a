// LDLT factorization of the frame's skyline stiffness and the solution of one
// load vector: the frame's arrays seen as a SkylineMatrix.
#pragma once
#include <vector>

#include "model/frame.h"
#include "model/skyline_matrix.h"

namespace korvel {

// Factorizes globalStiffness in place (the work column is the matrix's
// own). On a failed pivot its degree of freedom is kept in failedPivot.
void LDLT(Frame& f);
// Solves loadVector in place with the factors left by LDLT: it then holds
// the nodal displacements (model/solved_values.h).
void SLVEQ(Frame& f);

// Solves K·x = b in place (slots 0..dofCount) with the factors LDLT left in
// the frame, leaving the frame as it was: one more right-hand side after the
// load cases, e.g. the adjoint load of an influence line.
void solveFactored(const Frame& f, std::vector<double>& b);
// The motion of the mechanism that stopped LDLT at failedPivot, one entry
// per degree of freedom (slots 0..dofCount).
std::vector<double> mechanismMotion(const Frame& f);

}  // namespace korvel
