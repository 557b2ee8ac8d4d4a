// Member end forces and their section of the report.
#pragma once
#include "model/frame.h"
#include "report/report_sink.h"

namespace korvel {
class ElementTable;
// The member end forces of the load case solved, written over its
// fixed-end forces in fixedEndForces and into the report; `elements`, when
// given, holds every element's coefficients (else each is computed here).
void COTF(Frame& f, ReportSink& report, const ElementTable* elements = nullptr);
}  // namespace korvel
