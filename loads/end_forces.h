// Member end forces and their section of the report.
#pragma once
#include "model/frame.h"
#include "report/report_sink.h"

namespace korvel {
class ElementTable;
struct ElementCoefficients;

// The end forces in local axes (forces the nodes exert on the element,
// start N, Q, M, end N, Q, M): the fixed-end forces `fixed` of its loads
// plus what the element's stiffness gives for its six global end
// displacements D (start X, Y, rotation, end X, Y, rotation).
void elementEndForces(const ElementCoefficients& k, const double fixed[6], const double D[6],
                      double F[6]);

// The member end forces of the load case solved, written over its
// fixed-end forces in fixedEndForces and into the report; `elements`, when
// given, holds every element's coefficients (else each is computed here).
void COTF(Frame& f, ReportSink& report, const ElementTable* elements = nullptr);
}  // namespace korvel
