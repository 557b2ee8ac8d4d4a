/*
 * Computes the influence line of a section force or a support reaction along a path of elements by
 * an adjoint solve. A single linear solve gives w, after which each unit-load position costs only
 * a dot product of w with its equivalent nodal loads, plus a direct term. travel checks the
 * quantity and the path and lays the path out as legs along a running distance s. The constructor
 * then gathers the element data, solves for w, samples each leg into cubic pieces and finds the
 * extremes from those pieces. value, points and the extremes all read the pieces rather than
 * exact, so between the cuts they follow the cubic fit.
 */
#include "influence/influence_line.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "influence/influence_text.h"
#include "loads/end_forces.h"
#include "loads/member_loads.h"
#include "model/member_load_kind.h"
#include "model/numeric.h"
#include "model/solver.h"

namespace korvel {

namespace {

// The quantity's part of the section values.
double pick(InfluenceKind kind, const SectionValues& v) {
    // A reaction has no section value and gets 0 here; reactions go through globalComponent
    // instead.
    switch (kind) {
        case InfluenceKind::M:
            return v.M;
        case InfluenceKind::V:
            return v.V;
        case InfluenceKind::N:
            return v.N;
        case InfluenceKind::Reaction:
            break;
    }
    return 0;
}

// The global component in `direction` of the end forces (local N, Q, M)
// of one end of an element with cosines c, s.
double globalComponent(Direction direction, double c, double s, const double* end) {
    // Turns the local N and Q of one end into global X or Y with c and s; the moment is the same
    // in both frames, so R returns end[2].
    switch (direction) {
        case Direction::X:
            return c * end[0] - s * end[1];
        case Direction::Y:
            return s * end[0] + c * end[1];
        case Direction::R:
            break;
    }
    return end[2];
}

// The unit load as a member load: a force of 1 in global −Y (type 2,
// value −1) or in global +X (type 1, value 1).
MemberLoadKind unitKind(UnitLoad load) {
    return *MemberLoadKind::ofType(load == UnitLoad::DownY ? 2 : 1);
}
double unitValue(UnitLoad load) { return load == UnitLoad::DownY ? -1 : 1; }

}  // namespace

std::vector<PathLeg> travel(const FrameModel& model, const InfluenceQuantity& quantity,
                            const std::vector<long>& path) {
    const long elements = static_cast<long>(model.members.size());
    const long nodes = static_cast<long>(model.nodes.size());
    // A reaction needs an existing node with a support in the asked direction; any other quantity
    // needs an existing element and 0 ≤ x ≤ its length. Each failure throws InfluenceInputError
    // with the message to show.
    if (quantity.kind == InfluenceKind::Reaction) {
        if (quantity.node < 1 || quantity.node > nodes) {
            throw InfluenceInputError("结点 " + std::to_string(quantity.node) + " 不存在（共 " +
                                      std::to_string(nodes) + " 个结点）");
        }
        const bool restrained =
            std::any_of(model.supports.begin(), model.supports.end(), [&](const ModelSupport& s) {
                return s.node == quantity.node && s.direction == quantity.direction;
            });
        if (!restrained) {
            throw InfluenceInputError("结点 " + std::to_string(quantity.node) + " 在 " +
                                      directionName(quantity.direction) +
                                      " 方向没有约束，没有这个方向的支座反力");
        }
    } else {
        if (quantity.element < 1 || quantity.element > elements) {
            throw InfluenceInputError("单元 " + std::to_string(quantity.element) + " 不存在（共 " +
                                      std::to_string(elements) + " 个单元）");
        }
        const double len = model.memberLength(quantity.element);
        // The check is written as a negation so that a NaN x fails it too.
        if (!(quantity.x >= 0 && quantity.x <= len)) {
            throw InfluenceInputError("截面位置 x = " + numberText(quantity.x) + " 不在单元 " +
                                      std::to_string(quantity.element) + " 上（0 ≤ x ≤ " +
                                      numberText(len) + "）");
        }
    }
    if (path.empty()) throw InfluenceInputError("影响线的路径没有单元");
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] < 1 || path[i] > elements) {
            throw InfluenceInputError("路径中的单元 " + std::to_string(path[i]) + " 不存在（共 " +
                                      std::to_string(elements) + " 个单元）");
        }
        // Only the elements before i are searched, so it is the second occurrence that gets
        // reported.
        if (std::find(path.begin(), path.begin() + static_cast<long>(i), path[i]) !=
            path.begin() + static_cast<long>(i)) {
            throw InfluenceInputError("路径中单元 " + std::to_string(path[i]) + " 出现了两次");
        }
    }
    auto member = [&](long e) -> const ModelMember& {
        return model.members[static_cast<std::size_t>(e - 1)];
    };
    auto touches = [&](long e, long node) {
        return member(e).start == node || member(e).end == node;
    };
    // The chain's free end: the node of the first element that the second
    // does not share (its start node when it shares both or stands alone).
    long entry = member(path[0]).start;
    if (path.size() > 1) {
        const ModelMember& first = member(path[0]);
        const bool startShared = touches(path[1], first.start);
        const bool endShared = touches(path[1], first.end);
        if (!startShared && !endShared) {
            throw InfluenceInputError("路径中的单元 " + std::to_string(path[0]) + " 与单元 " +
                                      std::to_string(path[1]) + " 没有公共结点，连不成一条路径");
        }
        if (startShared && !endShared) entry = first.end;
    }
    std::vector<PathLeg> legs;
    double s = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const ModelMember& m = member(path[i]);
        // Each leg must touch the node where the previous one ended; the first leg always does,
        // since entry is one of its ends.
        if (!touches(path[i], entry)) {
            throw InfluenceInputError("路径中的单元 " + std::to_string(path[i - 1]) + " 与单元 " +
                                      std::to_string(path[i]) + " 没有公共结点，连不成一条路径");
        }
        PathLeg leg;
        leg.element = path[i];
        // A reversed leg is walked from its end node to its start node, so s grows as local x
        // falls.
        leg.reversed = m.start != entry;
        leg.entryNode = entry;
        leg.exitNode = leg.reversed ? m.start : m.end;
        leg.s0 = s;
        leg.length = model.memberLength(path[i]);
        const ModelNode& in = model.nodes[static_cast<std::size_t>(leg.entryNode - 1)];
        const ModelNode& out = model.nodes[static_cast<std::size_t>(leg.exitNode - 1)];
        leg.entryX = in.x, leg.entryY = in.y, leg.exitX = out.x, leg.exitY = out.y;
        legs.push_back(leg);
        // Each leg's s0 is the summed length of the legs before it, so s runs continuously from 0
        // at the free end.
        s += leg.length;
        entry = leg.exitNode;
    }
    return legs;
}

InfluenceLine::InfluenceLine(const Frame& computed, const InfluenceQuantity& quantity,
                             const std::vector<long>& path, UnitLoad load)
    : model_(readModel(computed)),
      quantity_(quantity),
      load_(load),
      legs_(travel(model_, quantity, path)) {
    // section_ is filled only for section quantities; a reaction line never reads it.
    if (quantity.kind != InfluenceKind::Reaction)
        section_ = elementData(computed, quantity.element);
    // legData_ stays parallel to legs_, index for index, and exact and points rely on that.
    for (const PathLeg& leg : legs_) legData_.push_back(elementData(computed, leg.element));
    // The order matters: the pieces sample exact, which reads w_, and the extremes read the
    // pieces.
    solveAdjoint(computed);
    buildPieces();
    findExtremes();
}

InfluenceLine::ElementData InfluenceLine::elementData(const Frame& f, long e) const {
    ElementData d;
    d.k = KEBAR(f, e);
    for (long k = 1; k <= 6; ++k) d.eq[k - 1] = roundIndex(f.locationVectors(k, e), "单元定位向量");
    const ModelNode& start =
        model_.nodes[static_cast<std::size_t>(model_.members[e - 1].start - 1)];
    d.startX = start.x;
    d.startY = start.y;
    return d;
}

// g: what the quantity takes from each nodal displacement, through the end
// forces that the stiffness of its elements gives; then w = K⁻¹·g.
void InfluenceLine::solveAdjoint(const Frame& f) {
    // The size is dofCount + 1 so that the equation numbers in eq can index w_ directly.
    w_.assign(static_cast<std::size_t>(roundIndex(f.dofCount, "总自由度数")) + 1, 0.0);
    // Adds coef·(end forces of a unit displacement) of element data d to g.
    auto addThroughStiffness = [&](const ElementData& d, const double coef[6]) {
        // With no fixed-end forces, F is the set of end forces caused by the unit displacement j
        // alone, so coef·F is the quantity's response to that displacement.
        const double fixed[6] = {0, 0, 0, 0, 0, 0};
        for (int j = 0; j < 6; ++j) {
            double D[6] = {0, 0, 0, 0, 0, 0};
            D[j] = 1;
            double F[6];
            elementEndForces(d.k, fixed, D, F);
            double g = 0;
            for (int k = 0; k < 6; ++k) g += coef[k] * F[k];
            // Contributions from different elements add up at shared equation numbers.
            w_[static_cast<std::size_t>(d.eq[j])] += g;
        }
    };
    if (quantity_.kind == InfluenceKind::Reaction) {
        // For a reaction, each element meeting the node adds its end forces at that node, turned
        // into the reaction's direction; an element with both ends at the node adds both.
        for (const ModelMember& m : model_.members) {
            if (m.start != quantity_.node && m.end != quantity_.node) continue;
            const ElementData d = elementData(f, m.element);
            double coef[6] = {0, 0, 0, 0, 0, 0};
            for (int end = 0; end < 2; ++end) {
                if ((end == 0 ? m.start : m.end) != quantity_.node) continue;
                for (int k = 0; k < 3; ++k) {
                    double unit[3] = {0, 0, 0};
                    unit[k] = 1;
                    coef[3 * end + k] =
                        globalComponent(quantity_.direction, d.k.cos, d.k.sin, unit);
                }
            }
            addThroughStiffness(d, coef);
        }
    } else {
        double coef[6];
        const double zero[6] = {0, 0, 0, 0, 0, 0};
        // For a section quantity, coef[k] is the quantity at x on an unloaded element when end
        // force k alone is 1, read from a MemberLine.
        for (int k = 0; k < 6; ++k) {
            double unit[6] = {0, 0, 0, 0, 0, 0};
            unit[k] = 1;
            const MemberLine line(section_.k, 0, 0, unit, zero);
            coef[k] = pick(quantity_.kind, line.at(quantity_.x));
        }
        addThroughStiffness(section_, coef);
    }
    // w_ holds g until this call and w afterwards; exact reads it only after this point.
    solveFactored(f, w_);
}

// The quantity with the unit load at x on the path's leg: w·P_eq of its
// equivalent nodal loads, plus what the load's fixed-end forces (and, for
// a section of the same element, the load itself) give directly.
double InfluenceLine::exact(std::size_t leg, double x, bool loadBeforeSection) const {
    const ElementData& d = legData_[leg];
    const double c = d.k.cos, s = d.k.sin;
    const LocalComponents p = unitKind(load_).local(unitValue(load_), c, s);
    const std::array<double, 6> r = concentratedFixedEndForces(p.n, p.t, x, d.k.length);
    // The fixed-end forces r are local, and their negatives in global components are the
    // equivalent nodal loads. With c = 1 and s = 0 these are simply −r.
    const double eqLoads[6] = {-c * r[0] + s * r[1], -s * r[0] - c * r[1], -r[2],
                               -c * r[3] + s * r[4], -s * r[3] - c * r[4], -r[5]};
    double v = 0;
    for (int k = 0; k < 6; ++k) v += w_[static_cast<std::size_t>(d.eq[k])] * eqLoads[k];
    const long e = legs_[leg].element;
    // The fixed-end forces also act directly at the element's ends. For a reaction they add at the
    // supported node; for the section's own element, the section force is read from a MemberLine
    // that carries those end forces and the load.
    if (quantity_.kind == InfluenceKind::Reaction) {
        const ModelMember& m = model_.members[static_cast<std::size_t>(e - 1)];
        if (m.start == quantity_.node) v += globalComponent(quantity_.direction, c, s, &r[0]);
        if (m.end == quantity_.node) v += globalComponent(quantity_.direction, c, s, &r[3]);
    } else if (e == quantity_.element) {
        const double zero[6] = {0, 0, 0, 0, 0, 0};
        MemberLine line(section_.k, 0, 0, r.data(), zero);
        line.addLoad(unitKind(load_), unitValue(load_), x);
        v += pick(quantity_.kind,
                  line.at(quantity_.x, loadBeforeSection ? Side::After : Side::Before));
    }
    return v;
}

void InfluenceLine::buildPieces() {
    for (std::size_t i = 0; i < legs_.size(); ++i) {
        const PathLeg& leg = legs_[i];
        const bool sectionHere =
            quantity_.kind != InfluenceKind::Reaction && leg.element == quantity_.element;
        // A leg makes one piece, or two when the section lies strictly inside it; a section at an
        // end of the leg adds no cut.
        std::vector<double> cuts{0.0, leg.length};
        if (sectionHere) {
            if (quantity_.x > 0 && quantity_.x < leg.length)
                cuts.insert(cuts.begin() + 1, quantity_.x);
            // sectionS_ is set even when x lies at an end of the leg, so points still adds the
            // section point there.
            sectionS_ = leg.sAt(quantity_.x);
        }
        std::vector<InfluencePiece> own;
        for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
            const double xa = cuts[k], xb = cuts[k + 1];
            // Zero-length pieces are skipped.
            if (!(xb > xa)) continue;
            const bool before = sectionHere && xb <= quantity_.x;
            InfluencePiece piece;
            piece.leg = i;
            piece.s0 = std::min(leg.sAt(xa), leg.sAt(xb));
            piece.s1 = std::max(leg.sAt(xa), leg.sAt(xb));
            const double h = piece.s1 - piece.s0;
            double v[4];
            for (int j = 0; j < 4; ++j) {
                // Four samples at thirds of the piece in s are mapped back to local x and clamped
                // to [xa, xb], so rounding never puts one on the wrong side of the section.
                const double sj = j == 3 ? piece.s1 : piece.s0 + h * j / 3;
                v[j] = exact(i, std::clamp(leg.xAt(sj), xa, xb), before);
            }
            piece.cubic = Cubic::through(h, v);
            own.push_back(piece);
        }
        // On a reversed leg the pieces are built in falling s; reversing them keeps pieces_ sorted
        // by s0, which the binary searches in value need.
        if (leg.reversed) std::reverse(own.begin(), own.end());
        pieces_.insert(pieces_.end(), own.begin(), own.end());
    }
}

const PathLeg& InfluenceLine::legAt(double s) const {
    std::size_t i = 0;
    while (i + 1 < legs_.size() && s > legs_[i].s0 + legs_[i].length) ++i;
    return legs_[i];
}

double InfluenceLine::value(double s, Side side) const {
    if (pieces_.empty()) return 0;
    const double end = length();
    if (s < 0 || s > end) return 0;
    // The line is 0 beyond the path, so the outer side of each end reads 0.
    if ((s == 0 && side == Side::Before) || (s == end && side == Side::After)) return 0;
    std::size_t k;
    // At a cut shared by two pieces, After takes the piece starting there and Before the piece
    // ending there: for pieces [0, 4] and [4, 10], s = 4 gives the second and the first.
    if (side == Side::After) {
        // The last piece that starts at or before s.
        const auto it =
            std::upper_bound(pieces_.begin(), pieces_.end(), s,
                             [](double v, const InfluencePiece& p) { return v < p.s0; });
        k = static_cast<std::size_t>(it - pieces_.begin()) - 1;
    } else {
        // The first piece that ends at or after s.
        const auto it =
            std::lower_bound(pieces_.begin(), pieces_.end(), s,
                             [](const InfluencePiece& p, double v) { return p.s1 < v; });
        k = static_cast<std::size_t>(it - pieces_.begin());
    }
    // k is kept on the last piece, and s is clamped into the piece to absorb rounding at its ends.
    k = std::min(k, pieces_.size() - 1);
    return pieces_[k].at(std::clamp(s, pieces_[k].s0, pieces_[k].s1));
}

std::vector<InfluencePoint> InfluenceLine::points() const {
    std::vector<InfluencePoint> out;
    for (std::size_t i = 0; i < legs_.size(); ++i) {
        const PathLeg& leg = legs_[i];
        const ElementData& d = legData_[i];
        // Each leg gives eleven points at tenths of its length in increasing s; its last point
        // reads the Before side, so a jump at a joint shows on the next leg's first point.
        for (int j = 0; j <= 10; ++j) {
            const int tenth = leg.reversed ? 10 - j : j;
            const double x = leg.length * tenth / 10;
            const double s = leg.sAt(x);
            const Side side = j == 10 ? Side::Before : Side::After;
            // X and Y are measured from the element's start node along its axis, so points on
            // reversed legs still land where x says.
            out.push_back({s, leg.element, x, d.startX + x * d.k.cos, d.startY + x * d.k.sin,
                           value(s, side)});
        }
    }
    if (sectionS_) {
        const double s = *sectionS_;
        const double before = value(s, Side::Before), after = value(s, Side::After);
        const double X = section_.startX + quantity_.x * section_.k.cos;
        const double Y = section_.startY + quantity_.x * section_.k.sin;
        std::vector<InfluencePoint> add{{s, quantity_.element, quantity_.x, X, Y, before}};
        const double scale = std::max({1.0, std::fabs(before), std::fabs(after)});
        // A shear line always gets both values at the section. Other quantities get two points
        // only when they jump by more than 1e-9 of the larger magnitude (at least 1); otherwise
        // they get one point with the After value.
        if (quantity_.kind == InfluenceKind::V || std::fabs(after - before) > 1e-9 * scale) {
            add.push_back({s, quantity_.element, quantity_.x, X, Y, after});
        } else {
            add.front().value = after;
        }
        const auto at =
            std::find_if(out.begin(), out.end(), [s](const InfluencePoint& p) { return p.s > s; });
        out.insert(at, add.begin(), add.end());
    }
    return out;
}

void InfluenceLine::findExtremes() {
    ExtremeFinder find(max_, min_);
    auto consider = [&](double s, double v) { find.consider(s, v); };
    for (const InfluencePiece& p : pieces_) {
        const double h = p.s1 - p.s0;
        // Each piece is checked at both ends and at its stationary points inside, where a cubic's
        // extremes can lie; c[0] is the piece's value at s0.
        consider(p.s0, p.cubic.c[0]);
        for (double t : p.cubic.derivative().rootsInside(h)) consider(p.s0 + t, p.cubic.at(t));
        consider(p.s1, p.at(p.s1));
    }
}

}  // namespace korvel
