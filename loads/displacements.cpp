#include "loads/displacements.h"

#include <cmath>
#include <string>
#include <string_view>

#include "model/dof.h"
#include "model/numeric.h"
#include "report/numtext.h"
#include "report/txt.h"

namespace korvel {

namespace {
constexpr std::string_view kTitle = "-------------------------结果输出----------------------------";
constexpr std::string_view kClosingRule =
    "--------------------------------------------------------------";

// A displacement cell; a value that is not finite fails naming its node.
void appendDisplacement(std::string& line, const Frame& f, Dof dof) {
    const double v = f.loadVector[dof.number()];
    if (!std::isfinite(v)) {
        checkedFinite(v, dofName(dof.number()) + (dof.direction == Direction::R ? "" : "位移"));
    }
    appendNumberCell(line, v, 40);
}
}  // namespace

// One line per node: X displacement, Y displacement and rotation, read from
// the solved load vector at degrees of freedom 3n-2, 3n-1 and 3n.
void OJD(Frame& f, ReportSink& report) {
    report.display(kTitle);
    std::string line;
    line.reserve(256);
    line += TXT(" 结点号", 8);
    line += TXT(" 结点X方向位移", 34);
    line += TXT(" 结点Y方向位移", 34);
    line += TXT(" 结点M方向位移", 34);
    report.display(line);
    for (long n = 1; n <= f.nodeCount; ++n) {
        line.clear();
        appendNumberCell(line, static_cast<double>(n), 11);
        appendDisplacement(line, f, {n, Direction::X});
        appendDisplacement(line, f, {n, Direction::Y});
        appendDisplacement(line, f, {n, Direction::R});
        report.display(line);
    }
    report.display(kClosingRule);
}

}  // namespace korvel
