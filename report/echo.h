// The input data echo, the first section of every report.
#pragma once
#include "model/frame.h"
#include "report/report_sink.h"

namespace korvel {
void IOMJS(const Frame& f, ReportSink& report);
}  // namespace korvel
