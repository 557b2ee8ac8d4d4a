// Member end forces and their section of the report.
#pragma once
#include "model/frame.h"
#include "report/report.h"

namespace korvel {
void COTF(Frame& f, Report& report);
}  // namespace korvel
