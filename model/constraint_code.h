// A constraint code (结点及支座类型) read apart: 10 × node + direction digit,
// the digit 1 for X, 2 for Y and 3 for rotation (21: node 2 held in X).
// Its degree of freedom is 3 × node − 3 + digit. Every place that reads a
// code apart does it here: the supports of the computation, the prescribed
// displacements, the checks of the live reading and the model of the
// results and the picture.
#pragma once

#include <optional>

#include "model/dof.h"

namespace korvel {

struct ConstraintCode {
    long node = 0;
    int direction = 0;  // the last digit: 1 X, 2 Y, 3 rotation; any other as it stands

    // A whole code split into code div 10 and code mod 10 (both truncated
    // toward zero, so a negative code gives a negative node and digit).
    static constexpr ConstraintCode of(long code) {
        return {code / 10, static_cast<int>(code % 10)};
    }

    // The digit names a direction: 1, 2 or 3.
    constexpr bool namesDirection() const { return directionOfDigit(direction).has_value(); }

    // 3 × node − 3 + digit, whatever the digit (a code that names no
    // direction gives a number that the computation refuses by its value).
    constexpr long dof() const { return 3 * node - 3 + direction; }
};

// The degree of freedom a code holds; nullopt unless the node is at least 1
// and the digit 1 (X), 2 (Y) or 3 (rotation).
constexpr std::optional<Dof> decodeConstraintCode(long code) {
    const ConstraintCode c = ConstraintCode::of(code);
    const std::optional<Direction> d = directionOfDigit(c.direction);
    if (c.node < 1 || !d) return std::nullopt;
    return Dof{c.node, *d};
}

}  // namespace korvel
