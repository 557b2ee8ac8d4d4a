// Geometry and stiffness of one straight prismatic plane frame element.
//
// Local x runs from the start node to the end node; rotations are positive
// from +X toward +Y. The six degrees of freedom are start X, Y, rotation,
// end X, Y, rotation, in global axes.
#include "model/element.h"

#include <cmath>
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

void RLCS(Frame& f, long e) {
    const long s = checkedElementNode(f, e, true, f.nodeCount);
    const long t = checkedElementNode(f, e, false, f.nodeCount);
    const double length = checkedElementLength(f, e, s, t);
    const double dx = f.nodeX[t].num() - f.nodeX[s].num();
    const double dy = f.nodeY[t].num() - f.nodeY[s].num();
    f.elemLength = length;
    f.elemCos = elementDiv(dx, length, e, "方向余弦");
    f.elemSin = elementDiv(dy, length, e, "方向正弦");
}

void KEBAR(Frame& f, long e) {
    RLCS(f, e);
    checkElementSection(f, e);
    const double len = f.elemLength;
    const double modulus = f.modulusE.num();
    const double area = f.elemArea[e].num();
    const double inertia = f.elemInertia[e].num();
    f.coefEA = elementDiv(modulus * area, len, e, "轴向刚度 EA/L");
    f.coef12EI = elementDiv(inertia * (modulus * 12), len * (len * len), e, "弯曲刚度 12EI/L³");
    f.coef6EI = len * (f.coef12EI * 0.5);  // 6EI/L²
    const double twoThirds = 2.0 / 3.0;
    f.coef4EI = len * (f.coef6EI * twoThirds);  // 4EI/L
    if (!std::isfinite(f.coef6EI)) checkedFinite(f.coef6EI, elementWhat(e, "弯曲刚度 6EI/L²"));
    if (!std::isfinite(f.coef4EI)) checkedFinite(f.coef4EI, elementWhat(e, "弯曲刚度 4EI/L"));
}

void KE(Frame& f, long e) {
    f.elemStiffness.allocate(6, 6);
    KEBAR(f, e);
    const double c = f.elemCos, s = f.elemSin;
    const double a = f.coefEA, b = f.coef12EI, c6 = f.coef6EI, d = f.coef4EI;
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
    const double lower[6][6] = {
        {p, 0, 0, 0, 0, 0},   {q, u, 0, 0, 0, 0},    {-v, w, d, 0, 0, 0},
        {-p, -q, v, p, 0, 0}, {-q, -u, -w, q, u, 0}, {-v, w, d * 0.5, v, -w, d},
    };
    for (long i = 1; i <= 6; ++i) {
        for (long j = 1; j <= i; ++j) f.elemStiffness(i, j) = lower[i - 1][j - 1];
    }
}

}  // namespace korvel
