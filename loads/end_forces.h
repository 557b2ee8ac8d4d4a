// Member end forces and their section of the report.
#pragma once
#include "model/frame.h"
#include "report/report_sink.h"

namespace korvel {
void COTF(Frame& f, ReportSink& report);
}  // namespace korvel
