// The nodal displacement section of the report.
#pragma once
#include "model/frame.h"
#include "report/report_sink.h"

namespace korvel {
void OJD(Frame& f, ReportSink& report);
}  // namespace korvel
