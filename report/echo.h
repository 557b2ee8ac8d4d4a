// The input data echo, the first section of every report.
#pragma once
#include "model/frame.h"
#include "report/report.h"

namespace korvel {
void IOMJS(const Frame& f, Report& report);
}  // namespace korvel
