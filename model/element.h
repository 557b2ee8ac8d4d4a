// Geometry and stiffness of one plane frame element, computed from the
// frame and the element number and returned as values: nothing is left in
// the frame for a later procedure to read.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "model/frame.h"

namespace korvel {

// Length and direction cosines of an element: local x' runs from its start
// node to its end node at the angle whose cosine and sine these are.
struct ElementGeometry {
    double length = 0;
    double cos = 0, sin = 0;
};

// The geometry and the four stiffness coefficients EA/L, 12EI/L³, 6EI/L²
// and 4EI/L.
struct ElementCoefficients : ElementGeometry {
    double coefEA = 0, coef12EI = 0, coef6EI = 0, coef4EI = 0;
};

// The coefficients and the element's stiffness matrix in global axes, rows
// and columns start X, Y, rotation, end X, Y, rotation; only the lower
// triangle (i >= j) is filled.
struct ElementStiffness : ElementCoefficients {
    std::array<std::array<double, 6>, 6> lower{};

    // Entry (i, j), 1-based.
    double operator()(long i, long j) const {
        return lower[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
    }
};

// Length and direction cosines of element e.
ElementGeometry RLCS(const Frame& f, long e);
// RLCS, then the four stiffness coefficients.
ElementCoefficients KEBAR(const Frame& f, long e);
// KEBAR, then the lower triangle of the stiffness matrix in global axes.
ElementStiffness KE(const Frame& f, long e);

// KEBAR of every element, computed once: the geometry and the sections do
// not change from one load case to the next. Element e is at [e].
class ElementTable {
  public:
    explicit ElementTable(const Frame& f);
    const ElementCoefficients& operator[](long e) const {
        return rows_[static_cast<std::size_t>(e)];
    }

  private:
    std::vector<ElementCoefficients> rows_;
};

}  // namespace korvel
