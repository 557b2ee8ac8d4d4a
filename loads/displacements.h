// The nodal displacement section of the report.
#pragma once
#include "model/frame.h"
#include "report/report.h"

namespace korvel {
void OJD(Frame& f, Report& report);
}  // namespace korvel
