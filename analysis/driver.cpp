#include "analysis/driver.h"

#include <new>

#include "loads/displacements.h"
#include "loads/end_forces.h"
#include "loads/load_vector.h"
#include "loads/member_loads.h"
#include "loads/support_displacements.h"
#include "model/assembly.h"
#include "model/element.h"
#include "model/errors.h"
#include "model/model_checks.h"
#include "model/numbering.h"
#include "model/numeric.h"
#include "model/solved_values.h"
#include "model/solver.h"
#include "rawdata/raw_writer.h"
#include "report/echo.h"

namespace korvel {

void runAnalysis(Frame& f, ReportSink& report,
                 const std::function<void(int done, int total)>& loadCaseDone) {
    // The arrays of an earlier computation on this frame are no results of this one.
    forgetLoadCase(f);
    IOMJS(f, report);
    LCVCT(f);
    LCDIA(f);
    FORMA(f);
    ASS(f);
    LDLT(f);
    // One factorization serves every load case; each pass rebuilds and
    // solves the right-hand side from the same loads, with the elements'
    // coefficients computed once (the assembly has checked every element).
    const std::int16_t cases = loadCases(f);
    const ElementTable elements(f);
    for (int lc = 1; lc <= cases; ++lc) {
        B0(f, static_cast<std::int16_t>(lc));
        if (f.nodalLoadCount != 0) IOLJB(f);
        F0(f);
        if (f.memberLoadCount != 0) IOLMFB(f, &elements);
        BS(f);
        SLVEQ(f);
        OJD(f, report);
        COTF(f, report, &elements);
        if (loadCaseDone) loadCaseDone(lc, cases);
    }
}

bool MAIN(Frame& f, ReportSink& report, MainHooks& hooks) {
    std::string reason;
    ErrorPlace place;
    try {
        runAnalysis(f, report, [&hooks](int done, int total) { hooks.loadCaseDone(done, total); });
        hooks.baselayout();
        hooks.showReport(report);
        hooks.showRawData(S_DataTO2(f));
        hooks.showResults();
        return true;
    } catch (const KorvelError& e) {
        reason = e.what();
        place = e.place();
    } catch (const std::bad_alloc&) {
        reason = "内存不足，模型过大";
    } catch (const std::exception& e) {
        reason = std::string("内部错误：") + e.what();
    }
    report.discard();
    hooks.reportError(reason, place);
    return false;
}

}  // namespace korvel
