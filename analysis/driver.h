// The analysis driver: the fixed sequence of a computation and its single
// error trap.
#pragma once

#include <functional>
#include <string>

#include "model/errors.h"
#include "model/frame.h"
#include "report/report.h"

namespace korvel {

// The window steps that follow the analysis. korvel-batch uses the
// defaults; the main window overrides them with its controls.
class MainHooks {
  public:
    virtual ~MainHooks() = default;
    // Restores the window's base geometry.
    virtual void baselayout() {}
    // The finished report reaches the panes (Tsend, Tsend1), after the layout
    // so that a long text is laid out once at its final size. The window
    // takes the text out of the Report it gave MAIN; korvel-batch's sinks
    // have written it already and keep it until the run succeeds.
    virtual void showReport(ReportSink& report) { (void)report; }
    // Receives the normalized raw data text written by S_DataTO2 (Tsend2).
    virtual void showRawData(const std::string& text) { (void)text; }
    // Switches to the results view (caption "结果输出", Frmplan hidden, Picout shown).
    virtual void showResults() {}
    // Load case `done` of `total` was solved and written into the report.
    virtual void loadCaseDone(int done, int total) {
        (void)done;
        (void)total;
    }
    // The error path: show "数据有误，请你检查！" with `reason` and empty the
    // panes; `place` tells where the error arose, as far as it is known.
    virtual void reportError(const std::string& reason, const ErrorPlace& place) = 0;
};

// The analysis proper: echo, numbering, assembly, factorization and every
// load case, written into `report`. Throws on any error.
// `loadCaseDone` (if set) is told after each load case.
void runAnalysis(Frame& f, ReportSink& report,
                 const std::function<void(int done, int total)>& loadCaseDone = {});

// Runs the whole computation with the single error trap. On an error the
// report is discarded, the remaining steps are skipped and hooks.reportError
// is called with the reason. Returns true when the computation completed.
bool MAIN(Frame& f, ReportSink& report, MainHooks& hooks);

}  // namespace korvel
