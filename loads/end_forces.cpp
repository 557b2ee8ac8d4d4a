#include "loads/end_forces.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/element.h"
#include "model/numeric.h"
#include "report/numtext.h"
#include "report/txt.h"

namespace korvel {

namespace {

constexpr std::string_view kClosingRule =
    "--------------------------------------------------------------";
// Column labels of the six end forces, k = 1..6 (each with its leading blank).
constexpr const char* kForceLabels[7] = {"",          " 始端拉力", " 始端剪力", " 始端弯矩",
                                         " 末端拉力", " 末端剪力", " 末端弯矩"};

void writeHeader(std::string& line, ReportSink& report) {
    line.clear();
    line += TXT(" 单元号", 8);
    for (int k = 1; k <= 6; ++k) line += TXT(kForceLabels[k], 21);
    report.display(line);
}

// The global displacement of the element's k-th degree of freedom, the
// subscript rounded half to even as assembly and the member loads round it.
double endDisplacement(const Frame& f, long k, long e) {
    const double dof = f.locationVectors(k, e);
    const double rounded = std::nearbyint(dof);
    if (!(std::fabs(rounded) < kMaxExactWhole)) {
        roundIndex(dof, "单元 " + std::to_string(e) + " 的定位向量");  // throws
    }
    return f.loadVector[static_cast<long>(rounded)];
}

// End forces of element e in local axes (x' from start to end node, y' a
// quarter turn further; forces the nodes exert on the element): the
// fixed-end forces of its loads plus the local stiffness times the local
// end displacements. The results replace fixedEndForces(1..6, e).
void endForces(Frame& f, long e, const ElementCoefficients& k, double F[7]) {
    double D[6], fixed[6];
    for (long k = 1; k <= 6; ++k) {
        D[k - 1] = endDisplacement(f, k, e);
        fixed[k - 1] = f.fixedEndForces(k, e);
    }
    elementEndForces(k, fixed, D, F + 1);
    for (long k = 1; k <= 6; ++k) {
        if (!std::isfinite(F[k])) {
            checkedFinite(F[k], "单元 " + std::to_string(e) + " 的" + (kForceLabels[k] + 1));
        }
        f.fixedEndForces(k, e) = F[k];
    }
}

}  // namespace

void elementEndForces(const ElementCoefficients& k, const double fixed[6], const double D[6],
                      double F[6]) {
    const double c = k.cos, s = k.sin;
    const double u1 = c * D[0] + s * D[1], w1 = -s * D[0] + c * D[1], t1 = D[2];
    const double u2 = c * D[3] + s * D[4], w2 = -s * D[3] + c * D[4], t2 = D[5];
    const double a = k.coefEA, b = k.coef12EI, c6 = k.coef6EI, d = k.coef4EI;
    F[0] = fixed[0] + a * (u1 - u2);
    F[1] = fixed[1] + b * (w1 - w2) + c6 * (t1 + t2);
    F[2] = fixed[2] + c6 * (w1 - w2) + d * (t1 + 0.5 * t2);
    F[3] = fixed[3] + a * (u2 - u1);
    F[4] = fixed[4] + b * (w2 - w1) - c6 * (t1 + t2);
    F[5] = fixed[5] + c6 * (w1 - w2) + d * (t2 + 0.5 * t1);
}

void COTF(Frame& f, ReportSink& report, const ElementTable* elements) {
    std::string line;
    line.reserve(256);
    writeHeader(line, report);
    const std::int16_t count = toInt16(f.elementCount, "单元总数");
    double F[7];
    for (int e = 1; e <= count; ++e) {
        endForces(f, e, elements != nullptr ? (*elements)[e] : KEBAR(f, e), F);
        line.clear();
        appendNumberCell(line, static_cast<double>(e), 11);
        for (int k = 1; k <= 6; ++k) appendFixed3Cell(line, F[k], 26);
        report.display(line);
    }
    f.fixedEndForcesHold = EndForcesHold::MemberEndForces;
    report.display(kClosingRule);
}

}  // namespace korvel
