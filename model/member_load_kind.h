// The four kinds of load between the nodes of a member, by their type code
// (受载类型): 1 a force in global X at distance a from the member's start,
// 2 a force in global Y there, 3 a load per unit member length in global X
// over 0..a, 4 the same in global Y. The value is positive in +X or +Y.
//
// Every place that needs to know what a type code means asks this class:
// the fixed-end forces, the results along the members, the equilibrium
// check and the picture.
#pragma once

#include <optional>

namespace korvel {

// A load in the member's local axes: n along x' (from the start node to the
// end node), t along y' (x' turned a quarter turn toward +Y).
struct LocalComponents {
    double n = 0, t = 0;
};

// Where the whole of a load acts: its total force in the direction of the
// kind, at distance `at` from the member's start.
struct LoadResultant {
    double total = 0, at = 0;
};

class MemberLoadKind {
  public:
    // The kind of type code `type`; nullopt unless it is exactly 1, 2, 3 or 4.
    static constexpr std::optional<MemberLoadKind> ofType(double type) {
        if (type == 1 || type == 2 || type == 3 || type == 4) {
            return MemberLoadKind(static_cast<int>(type));
        }
        return std::nullopt;
    }

    constexpr int type() const { return type_; }

    // A force at distance a (types 1, 2); else a load per unit length over 0..a.
    constexpr bool point() const { return type_ <= 2; }

    // The value acts in global X (types 1, 3); else in global Y (types 2, 4).
    constexpr bool alongX() const { return type_ == 1 || type_ == 3; }

    // The global components of a value v.
    constexpr double fx(double v) const { return alongX() ? v : 0; }
    constexpr double fy(double v) const { return alongX() ? 0 : v; }

    // The components of a value v along and across a member whose local x'
    // axis has the direction cosines c (cos) and s (sin).
    constexpr LocalComponents local(double v, double c, double s) const {
        return alongX() ? LocalComponents{v * c, -v * s} : LocalComponents{v * s, v * c};
    }

    // The resultant of a value v at distance a: the force itself, or a
    // uniform load's v·a at the middle of 0..a.
    constexpr LoadResultant resultant(double v, double a) const {
        return point() ? LoadResultant{v, a} : LoadResultant{v * a, a / 2};
    }

    constexpr bool operator==(const MemberLoadKind&) const = default;

  private:
    constexpr explicit MemberLoadKind(int type) : type_(type) {}
    int type_;
};

}  // namespace korvel
