// Geometry and stiffness of one straight prismatic plane frame element.
//
// Local x runs from the start node to the end node; rotations are positive
// from +X toward +Y. The six degrees of freedom are start X, Y, rotation,
// end X, Y, rotation, in global axes.
#include "model/element.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "model/errors.h"
#include "model/model_checks.h"
#include "model/numeric.h"

namespace korvel {

namespace {

std::string elementWhat(long e, const char* what) {
    return "单元 " + std::to_string(e) + " 的" + what;
}

// a / b; the reason is only built when the quotient fails.
double elementDiv(double a, double b, long e, const char* what) {
    const double q = a / b;
    if (b == 0.0 || !std::isfinite(q)) return checkedDiv(a, b, elementWhat(e, what));
    return q;
}

}  // namespace

ElementGeometry RLCS(const Frame& f, long e) {
    const long s = checkedElementNode(f, e, true, f.nodeCount);
    const long t = checkedElementNode(f, e, false, f.nodeCount);
    ElementGeometry g;
    g.length = checkedElementLength(f, e, s, t);
    const double dx = f.nodeX[t].num() - f.nodeX[s].num();
    const double dy = f.nodeY[t].num() - f.nodeY[s].num();
    g.cos = elementDiv(dx, g.length, e, "方向余弦");
    g.sin = elementDiv(dy, g.length, e, "方向正弦");
    return g;
}

ElementCoefficients KEBAR(const Frame& f, long e) {
    ElementCoefficients k;
    static_cast<ElementGeometry&>(k) = RLCS(f, e);
    checkElementSection(f, e);
    const double len = k.length;
    const double modulus = f.modulusE.num();
    const double area = f.elemArea[e].num();
    const double inertia = f.elemInertia[e].num();
    k.coefEA = elementDiv(modulus * area, len, e, "轴向刚度 EA/L");
    k.coef12EI = elementDiv(inertia * (modulus * 12), len * (len * len), e, "弯曲刚度 12EI/L³");
    k.coef6EI = len * (k.coef12EI * 0.5);  // 6EI/L²
    const double twoThirds = 2.0 / 3.0;
    k.coef4EI = len * (k.coef6EI * twoThirds);  // 4EI/L
    if (!std::isfinite(k.coef6EI)) checkedFinite(k.coef6EI, elementWhat(e, "弯曲刚度 6EI/L²"));
    if (!std::isfinite(k.coef4EI)) checkedFinite(k.coef4EI, elementWhat(e, "弯曲刚度 4EI/L"));
    return k;
}

ElementTable::ElementTable(const Frame& f) {
    const std::int16_t count = toInt16(f.elementCount, "单元总数");
    rows_.resize(static_cast<std::size_t>(count) + 1);
    for (long e = 1; e <= count; ++e) rows_[static_cast<std::size_t>(e)] = KEBAR(f, e);
}

ElementStiffness KE(const Frame& f, long e) {
    ElementStiffness k;
    static_cast<ElementCoefficients&>(k) = KEBAR(f, e);
    const double c = k.cos, s = k.sin;
    const double a = k.coefEA, b = k.coef12EI, c6 = k.coef6EI, d = k.coef4EI;
    const double p = (a * c) * c + (b * s) * s;
    const double q = ((a - b) * c) * s;
    const double u = (a * s) * s + (b * c) * c;
    const double v = c6 * s;
    const double w = c6 * c;
    // (a - b) overflows when EA/L and 12EI/L^3 are huge and of opposite signs.
    for (const double x : {p, q, u}) {
        if (!std::isfinite(x)) checkedFinite(x, elementWhat(e, "刚度矩阵"));
    }
    // Lower triangle (i >= j) in the order start X, Y, rotation, end X, Y, rotation.
    k.lower = {{
        {p, 0, 0, 0, 0, 0},
        {q, u, 0, 0, 0, 0},
        {-v, w, d, 0, 0, 0},
        {-p, -q, v, p, 0, 0},
        {-q, -u, -w, q, u, 0},
        {-v, w, d * 0.5, v, -w, d},
    }};
    return k;
}

}  // namespace korvel
