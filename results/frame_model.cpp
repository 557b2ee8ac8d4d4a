/*
 * Reads the frame's input arrays into a FrameModel row by row, leaving out any row whose fields
 * are not finite numbers. readModel reads the nodes first, because members, supports and nodal
 * loads then check their node numbers against them through FrameModel::node. Supports and nodal
 * loads are gathered in std::map, so a later row with the same key replaces an earlier one and the
 * lists come out in key order. Member loads keep their row order; they are checked only for
 * numeric fields and a known kind.
 */
#include "results/frame_model.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

#include "model/constraint_code.h"
#include "model/model_tables.h"

namespace korvel {

namespace {

// Text cells and NaN or infinite numbers both count as absent, so each reader drops a bad row with
// one test.
std::optional<double> number(const Value& v) {
    if (v.isText() || !std::isfinite(v.number)) return std::nullopt;
    return v.number;
}

// A whole number rounded half to even, as the computation rounds subscripts.
std::optional<long> whole(double x) {
    // The 1e15 bound keeps the value well inside long range before the cast; under the default
    // rounding mode 2.5 gives 2 and 3.5 gives 4.
    if (!std::isfinite(x) || std::fabs(x) > 1e15) return std::nullopt;
    return static_cast<long>(std::nearbyint(x));
}

std::optional<long> whole(const Value& v) {
    const std::optional<double> x = number(v);
    return x ? whole(*x) : std::nullopt;
}

// The rows 1..count of a table, never past the allocation of its arrays.
long rowsOf(const Frame& f, ItemKind kind) {
    const ModelTable& t = modelTable(kind);
    // The count cell may itself be text or fractional; negative counts give 0 rows and counts past
    // the allocation are cut to it, e.g. 7.6 with 5 allocated rows gives 5.
    const std::optional<long> n = whole(f.*t.count);
    return n ? std::clamp(*n, 0L, t.allocatedRows(f)) : 0;
}

void readNodes(const Frame& f, FrameModel& m) {
    const long n = rowsOf(f, ItemKind::Node);
    // Every row gets a slot, valid or not, so node n stays at index n - 1; a row with a non-number
    // coordinate keeps valid false.
    m.nodes.resize(static_cast<std::size_t>(n));
    for (long i = 1; i <= n; ++i) {
        const std::optional<double> x = number(f.nodeX[i]), y = number(f.nodeY[i]);
        if (x && y) m.nodes[static_cast<std::size_t>(i - 1)] = {*x, *y, true};
    }
}

void readMembers(const Frame& f, FrameModel& m) {
    const long n = rowsOf(f, ItemKind::Element);
    for (long e = 1; e <= n; ++e) {
        const std::optional<long> s = whole(f.elemStartNode[e]);
        const long t = f.elemEndNode[e];
        // A member is listed only when both end nodes are valid, and it keeps its row number e as
        // its element number.
        if (s && m.node(*s) && m.node(t)) m.members.push_back({e, *s, t});
    }
}

void readSupports(const Frame& f, FrameModel& m) {
    const long n = rowsOf(f, ItemKind::Constraint);
    struct Row {
        double disp;
        long row;
    };
    std::map<long, Row> byDof;  // later rows replace earlier ones
    for (long i = 1; i <= n; ++i) {
        const std::optional<long> code = whole(f.supportCode[i]);
        const std::optional<double> disp = number(f.supportDisp[i]);
        if (!code || !disp) continue;
        // A direction digit other than 1, 2 or 3 holds nothing: the computation refuses it.
        const std::optional<Dof> held = decodeConstraintCode(*code);
        // Only a degree on a valid node is kept; the row number i stays with it so the support can
        // be traced back to its input row.
        if (held && m.node(held->node)) byDof[held->number()] = {*disp, i};
    }
    for (const auto& [dof, held] : byDof) {
        // Dof::of turns the map key back into node and direction, so supports come out in
        // ascending degree-of-freedom number.
        const Dof d = Dof::of(dof);
        m.supports.push_back({d.node, d.direction, held.disp, held.row});
    }
}

void readLoads(const Frame& f, FrameModel& m) {
    const long nn = rowsOf(f, ItemKind::NodalLoad);
    std::map<long, ModelNodalLoad> byNode;
    for (long i = 1; i <= nn; ++i) {
        const std::optional<long> node = whole(f.nodalLoadNode[i]);
        const std::optional<double> px = number(f.nodalLoadPX[i]), py = number(f.nodalLoadPY[i]),
                                    pm = number(f.nodalLoadPM[i]);
        // All four fields must be numbers and the node valid; the map keeps one entry per node,
        // the last row's.
        if (node && px && py && pm && m.node(*node)) byNode[*node] = {*node, *px, *py, *pm, i};
    }
    for (const auto& entry : byNode) m.nodalLoads.push_back(entry.second);
    const long nm = rowsOf(f, ItemKind::MemberLoad);
    for (long i = 1; i <= nm; ++i) {
        const std::optional<long> e = whole(f.memberLoadElem[i]), type = whole(f.memberLoadType[i]);
        const std::optional<double> v = number(f.memberLoadValue[i]),
                                    a = number(f.memberLoadDist[i]);
        // A type that is not whole, or that ofType does not know, drops the row; the element
        // number is not checked against the members here.
        const std::optional<MemberLoadKind> kind =
            type ? MemberLoadKind::ofType(static_cast<double>(*type)) : std::nullopt;
        if (e && kind && v && a) m.memberLoads.push_back({*e, *kind, *v, *a, i});
    }
}

}  // namespace

FrameModel readModel(const Frame& f) {
    FrameModel m;
    // Nodes must be read first, since each later reader validates node numbers against them.
    readNodes(f, m);
    readMembers(f, m);
    readSupports(f, m);
    readLoads(f, m);
    return m;
}

}  // namespace korvel
