/*
 * Builds FrameResults for a frame: modelResults reads the model and the load-case count, and
 * computeResults, given at least one case, adds node displacements and a MemberLine per member
 * from the solved displacements and end forces. Then come the member loads on those lines, the
 * extreme points along each member, the support reactions and an equilibrium check. The order is
 * needed because extremes depend on the loads added to the lines, reactions on each line's end
 * forces, and the equilibrium sums on the reactions.
 */
#include "results/frame_results.h"

#include <algorithm>
#include <cmath>

#include "model/element.h"
#include "model/solved_values.h"

namespace korvel {

namespace {

// The member of an element number; after a computation every element is a
// member, in element order.
template <class Results>
auto memberOf(Results& r, long element) -> decltype(&r.members[0]) {
    // The slot element - 1 is confirmed by its stored element number, so a member list with a
    // skipped row yields nullptr instead of another member.
    if (element < 1 || element > static_cast<long>(r.members.size())) return nullptr;
    auto& m = r.members[static_cast<std::size_t>(element - 1)];
    return m.element == element ? &m : nullptr;
}

// The frame has been computed, so every element's geometry is sound.
MemberResult memberResult(const Frame& f, const NodalDisplacements& u, const MemberEndForces& ends,
                          const ModelMember& mm) {
    const double e = f.modulusE.num();
    double forces[6], disp[6];
    // The six local end forces are read as rows 1..6 of the element's column.
    for (int k = 0; k < 6; ++k) forces[k] = ends(k + 1, mm.element);
    for (int k = 0; k < 3; ++k) {
        // Start-node values fill 0..2 and end-node values 3..5, in kNodeDirections order, the
        // layout MemberLine takes.
        disp[k] = u[{mm.start, kNodeDirections[k]}];
        disp[k + 3] = u[{mm.end, kNodeDirections[k]}];
    }
    // Axial and bending stiffness are the modulus times the element's area and inertia.
    return {mm.element,
            mm.start,
            mm.end,
            MemberLine(RLCS(f, mm.element), e * f.elemArea[mm.element].num(),
                       e * f.elemInertia[mm.element].num(), forces, disp),
            {}};
}

void addExtremes(MemberResult& r) {
    // Moment extremes come first, then each point load adds a before and an after entry at the
    // same x; stable_sort keeps that pair in order.
    for (double x : r.line.momentExtremes())
        r.extremes.push_back({MemberExtreme::Kind::MomentExtreme, x, r.line.at(x)});
    for (const LocalLoad& l : r.line.loads()) {
        if (!l.point) continue;
        r.extremes.push_back(
            {MemberExtreme::Kind::BeforePointLoad, l.a, r.line.at(l.a, Side::Before)});
        r.extremes.push_back({MemberExtreme::Kind::AfterPointLoad, l.a, r.line.at(l.a)});
    }
    std::stable_sort(r.extremes.begin(), r.extremes.end(),
                     [](const MemberExtreme& p, const MemberExtreme& q) { return p.x < q.x; });
}

// Sums of the forces that act on the frame, with the scale they are judged by.
class Balance {
  public:
    void force(double x, double y, double fx, double fy) {
        // Moment about the global origin; e.g. fy = 10 at x = 2, y = 0 gives m = 20.
        const double m = x * fy - y * fx;
        eq_.Fx += fx;
        eq_.Fy += fy;
        eq_.M += m;
        forces_ += std::fabs(fx) + std::fabs(fy);
        moments_ += std::fabs(m);
    }
    void moment(double m) {
        eq_.M += m;
        moments_ += std::fabs(m);
    }
    Equilibrium result(double size) {
        // Moments are divided by the frame size to compare with forces; e.g. forces 30, moments
        // 100, size 5 give scale 30, and |Fx| = 0.03 gives relative 0.001. With nothing acting,
        // relative is 0.
        const double scale = std::max(forces_, moments_ / size);
        const double worst =
            std::max({std::fabs(eq_.Fx), std::fabs(eq_.Fy), std::fabs(eq_.M) / size});
        eq_.relative = scale > 0 ? worst / scale : 0;
        return eq_;
    }

  private:
    Equilibrium eq_;
    double forces_ = 0, moments_ = 0;
};

// A force (or moment) for every degree of freedom of the frame's nodes.
class DofForces {
  public:
    // Three slots per node plus one, indexed directly by Dof::number.
    explicit DofForces(std::size_t nodes) : v_(3 * nodes + 1, 0.0) {}
    double& operator[](Dof d) { return v_[static_cast<std::size_t>(d.number())]; }

  private:
    std::vector<double> v_;
};

// Reactions from node equilibrium: what the members take from a node
// (their end forces turned into global axes) less the load applied to it.
void addReactions(FrameResults& r) {
    DofForces taken(r.model.nodes.size());
    for (const MemberResult& m : r.members) {
        const double c = m.line.cos(), s = m.line.sin();
        const double* F = m.line.endForces();
        for (int end = 0; end < 2; ++end) {
            const double* g = F + 3 * end;
            const long node = end == 0 ? m.start : m.end;
            // Local end forces turn into global axes: X = c N - s V, Y = s N + c V; the moment is
            // the same in both.
            taken[{node, Direction::X}] += c * g[0] - s * g[1];
            taken[{node, Direction::Y}] += s * g[0] + c * g[1];
            taken[{node, Direction::R}] += g[2];
        }
    }
    // Loads on restrained directions are subtracted too, so the reaction covers them.
    for (const ModelNodalLoad& l : r.model.nodalLoads) {
        taken[{l.node, Direction::X}] -= l.px;
        taken[{l.node, Direction::Y}] -= l.py;
        taken[{l.node, Direction::R}] -= l.pm;
    }
    // Reactions follow the supports' order, one per restrained direction.
    for (const ModelSupport& s : r.model.supports)
        r.reactions.push_back({s.node, s.direction, taken[{s.node, s.direction}]});
}

void addEquilibrium(FrameResults& r) {
    Balance b;
    for (const Reaction& q : r.reactions) {
        // readSupports and readLoads kept only rows on valid nodes, so node() finds a node here
        // and below.
        const ModelNode& p = *r.model.node(q.node);
        if (q.direction == Direction::R)
            b.moment(q.value);
        else
            b.force(p.x, p.y, q.direction == Direction::X ? q.value : 0,
                    q.direction == Direction::Y ? q.value : 0);
    }
    for (const ModelNodalLoad& l : r.model.nodalLoads) {
        const ModelNode& p = *r.model.node(l.node);
        b.force(p.x, p.y, l.px, l.py);
        b.moment(l.pm);
    }
    for (const ModelMemberLoad& l : r.model.memberLoads) {
        const MemberResult* m = memberOf(r, l.element);
        if (!m) continue;
        // The load's resultant sits q.at along the member axis from its start node.
        const ModelNode& p = *r.model.node(m->start);
        // A uniform load acts as its resultant at the middle of 0..a.
        const LoadResultant q = l.kind.resultant(l.value, l.dist);
        b.force(p.x + q.at * m->line.cos(), p.y + q.at * m->line.sin(), l.kind.fx(q.total),
                l.kind.fy(q.total));
    }
    // frameSize is never 0, so the division in result is defined.
    r.equilibrium = b.result(r.frameSize());
}

}  // namespace

double FrameResults::frameSize() const {
    const double size = model.nodeBox().size();
    // A single node, or nodes all at one point, gives size 0, and 1 is used instead.
    return size > 0 ? size : 1.0;
}

FrameResults modelResults(const Frame& f) {
    FrameResults r;
    r.model = readModel(f);
    // A text or non-finite count means 0 load cases.
    const double cases = f.loadCaseCount.isText() ? 0 : f.loadCaseCount.number;
    r.loadCases = std::isfinite(cases) ? static_cast<long>(std::nearbyint(cases)) : 0;
    return r;
}

FrameResults computeResults(const Frame& f) {
    FrameResults r = modelResults(f);
    // Without a load case only the model is returned and computed stays false.
    if (r.loadCases < 1) return r;
    const NodalDisplacements u = displacements(f);
    const MemberEndForces ends = memberEndForces(f);
    r.computed = true;
    // Every model node gets a result, valid or not, so r.nodes stays index-aligned with
    // model.nodes.
    for (std::size_t i = 0; i < r.model.nodes.size(); ++i) {
        const long n = static_cast<long>(i) + 1;
        const ModelNode& p = r.model.nodes[i];
        r.nodes.push_back(
            {n, p.x, p.y, u[{n, Direction::X}], u[{n, Direction::Y}], u[{n, Direction::R}]});
    }
    r.members.reserve(r.model.members.size());
    for (const ModelMember& mm : r.model.members) r.members.push_back(memberResult(f, u, ends, mm));
    for (const ModelMemberLoad& l : r.model.memberLoads) {
        // A load whose element has no member is dropped.
        if (MemberResult* m = memberOf(r, l.element)) m->line.addLoad(l.kind, l.value, l.dist);
    }
    // Extremes are found only after all loads are on the lines, since V and the point-load
    // positions depend on them.
    for (MemberResult& m : r.members) addExtremes(m);
    addReactions(r);
    addEquilibrium(r);
    return r;
}

}  // namespace korvel
