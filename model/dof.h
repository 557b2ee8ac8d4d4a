// A degree of freedom as a node and a direction, and its number in the
// global arrays: node n owns 3n − 2 (X), 3n − 1 (Y) and 3n (rotation).
// Every place that turns one into the other does it here.
#pragma once

#include <optional>

namespace korvel {

// The direction of a degree of freedom; its value is the digit that names
// it in a constraint code and its offset within the node's three numbers.
enum class Direction { X = 1, Y = 2, R = 3 };

// The digit of a direction (1 X, 2 Y, 3 rotation).
constexpr int digit(Direction d) { return static_cast<int>(d); }

// The direction that a digit names; nullopt unless it is 1, 2 or 3.
constexpr std::optional<Direction> directionOfDigit(long digit) {
    if (digit < 1 || digit > 3) return std::nullopt;
    return static_cast<Direction>(digit);
}

// The three directions of a node, in the order of their numbers.
inline constexpr Direction kNodeDirections[3] = {Direction::X, Direction::Y, Direction::R};

struct Dof {
    long node = 0;
    Direction direction = Direction::X;

    // The number of degree of freedom `number` (from 1) as node and direction.
    static constexpr Dof of(long number) {
        const long node = (number + 2) / 3;
        return {node, static_cast<Direction>(number - 3 * (node - 1))};
    }

    // 3 × node − 3 + direction.
    constexpr long number() const { return 3 * node - 3 + digit(direction); }

    bool operator==(const Dof&) const = default;
};

}  // namespace korvel
