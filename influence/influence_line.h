// The influence line of one quantity of a computed frame: its value as a
// unit load travels along a chain of elements (a path), exact at every
// position.
//
// The quantity is a linear function of the load, so its value for a load P
// is w·P_eq plus what the load does inside its own element, where P_eq are
// the load's equivalent nodal loads and w solves K·w = g, g being what the
// quantity takes from each nodal displacement (the Müller-Breslau shape of
// the quantity). One more solve with the factors of the computation gives
// w; the equivalent nodal loads of a point load are cubic in its place, so
// the line is a cubic along each element, split at the section.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "influence/cubic.h"
#include "model/dof.h"
#include "model/element.h"
#include "model/errors.h"
#include "model/frame.h"
#include "results/frame_model.h"
#include "results/member_line.h"

namespace korvel {

enum class InfluenceKind { Reaction, M, V, N };

struct InfluenceQuantity {
    InfluenceKind kind = InfluenceKind::M;
    long node = 0;                       // a reaction's node
    Direction direction = Direction::Y;  // and its direction
    long element = 0;                    // a section's element
    double x = 0;                        // a section's distance from its element's start node
};

// The direction of the travelling unit load: global −Y, or global +X.
enum class UnitLoad { DownY, AlongX };

// A quantity or a path that does not fit the model; what() names it.
class InfluenceInputError : public KorvelError {
    using KorvelError::KorvelError;
};

// One element of the path, as the load travels it.
struct PathLeg {
    long element = 0;
    long entryNode = 0, exitNode = 0;
    double entryX = 0, entryY = 0, exitX = 0, exitY = 0;  // the nodes' coordinates
    bool reversed = false;  // travelled from its end node to its start node
    double s0 = 0;          // the path position of its entry node
    double length = 0;
    // The distance from the element's start node of path position s.
    double xAt(double s) const { return reversed ? length - (s - s0) : s - s0; }
    double sAt(double x) const { return reversed ? s0 + length - x : s0 + x; }
};

// A stretch of the line where it is one cubic: value = c0 + c1 t + c2 t² +
// c3 t³ with t = s - s0.
struct InfluencePiece {
    double s0 = 0, s1 = 0;
    std::size_t leg = 0;
    Cubic cubic;
    double at(double s) const { return cubic.at(s - s0); }
};

struct InfluencePoint {
    double s = 0;
    long element = 0;
    double x = 0;         // from the element's start node
    double X = 0, Y = 0;  // global coordinates
    double value = 0;
};

struct InfluenceExtreme {
    double value = 0, s = 0;
};

// Keeps the largest and the smallest of values met in order of s; a value
// equal to the one kept, but for rounding, keeps the earlier place, so a
// symmetric line names the first of its equal extremes.
class ExtremeFinder {
  public:
    ExtremeFinder(InfluenceExtreme& max, InfluenceExtreme& min) : max_(max), min_(min) {}
    void consider(double s, double v) {
        if (first_) {
            max_ = min_ = {v, s};
            first_ = false;
            return;
        }
        const double eps =
            1e-9 * std::max({1.0, std::fabs(v), std::fabs(max_.value), std::fabs(min_.value)});
        if (v > max_.value + eps) max_ = {v, s};
        if (v < min_.value - eps) min_ = {v, s};
    }

  private:
    InfluenceExtreme& max_;
    InfluenceExtreme& min_;
    bool first_ = true;
};

// The legs of `path` as the load travels it, after checking that the
// quantity and the path fit the model (a frame read but not yet computed
// will do); throws InfluenceInputError naming what does not.
std::vector<PathLeg> travel(const FrameModel& model, const InfluenceQuantity& quantity,
                            const std::vector<long>& path);

class InfluenceLine {
  public:
    // `computed`: a frame on which runAnalysis has completed, so its
    // stiffness is factorized. Throws InfluenceInputError when the quantity
    // or the path does not fit it.
    InfluenceLine(const Frame& computed, const InfluenceQuantity& quantity,
                  const std::vector<long>& path, UnitLoad load);

    const InfluenceQuantity& quantity() const { return quantity_; }
    UnitLoad unitLoad() const { return load_; }
    const std::vector<PathLeg>& legs() const { return legs_; }
    const std::vector<InfluencePiece>& pieces() const { return pieces_; }
    double length() const { return legs_.back().s0 + legs_.back().length; }
    // The leg on which path position s lies (the earlier one at a joint).
    const PathLeg& legAt(double s) const;
    // Where the section lies on the path, when it does.
    std::optional<double> sectionS() const { return sectionS_; }

    // The value with the unit load at s; where the line jumps, `side`
    // takes the value just before or just after s. Beyond either end of
    // the path the load acts on nothing: 0.
    double value(double s, Side side = Side::After) const;

    // Along the path in order of s: each element's eleven tenth points
    // (x = 0, L/10, ..., L from its start node), and the section's point,
    // twice (before and after) where the line jumps there and always for V.
    std::vector<InfluencePoint> points() const;

    InfluenceExtreme max() const { return max_; }
    InfluenceExtreme min() const { return min_; }

  private:
    // What the line needs of an element: its geometry and coefficients,
    // and the equation numbers of its six end displacements.
    struct ElementData {
        ElementCoefficients k;
        long eq[6] = {0, 0, 0, 0, 0, 0};
        double startX = 0, startY = 0;
    };
    ElementData elementData(const Frame& f, long e) const;
    void solveAdjoint(const Frame& f);
    double exact(std::size_t leg, double x, bool loadBeforeSection) const;
    void buildPieces();
    void findExtremes();

    FrameModel model_;
    InfluenceQuantity quantity_;
    UnitLoad load_;
    std::vector<PathLeg> legs_;
    std::vector<ElementData> legData_;
    ElementData section_;    // the section's element
    std::vector<double> w_;  // K⁻¹·g, slots 0..dofCount
    std::vector<InfluencePiece> pieces_;
    std::optional<double> sectionS_;
    InfluenceExtreme max_, min_;
};

}  // namespace korvel
