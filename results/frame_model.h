// The model geometry and loads of a frame as plain lists, read leniently
// from the model input: what the results and the picture need, also for a
// model that was never computed. A field that is not a number, or a node
// number outside the model, leaves its row out instead of failing.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/dof.h"
#include "model/frame.h"
#include "model/member_load_kind.h"

namespace korvel {

struct ModelNode {
    double x = 0, y = 0;
    bool valid = false;  // both coordinates are numbers
};

struct ModelMember {
    long element = 0;
    long start = 0, end = 0;
};

// One restrained degree of freedom; the last constraint row that names it.
struct ModelSupport {
    long node = 0;
    Direction direction = Direction::X;
    double disp = 0;  // prescribed displacement (rotation in radians)
    long row = 0;     // the constraint row it was read from
};

// The loads of one node: the last nodal-load row that names it replaces
// the earlier ones, as the load vector takes them.
struct ModelNodalLoad {
    long node = 0;
    double px = 0, py = 0, pm = 0;
    long row = 0;  // the nodal-load row it was read from
};

// A force at distance dist from the start, or a load per unit member
// length over 0..dist, in global X or Y as its kind says.
struct ModelMemberLoad {
    long element = 0;
    MemberLoadKind kind;
    double value = 0, dist = 0;
    long row = 0;  // the member-load row it was read from
};

// The smallest axis-parallel box around the valid nodes (all zero without one).
struct NodeBox {
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    double size() const { return std::max(x1 - x0, y1 - y0); }
};

struct FrameModel {
    std::vector<ModelNode> nodes;  // node n at index n - 1
    std::vector<ModelMember> members;
    std::vector<ModelSupport> supports;      // ordered by node, then direction
    std::vector<ModelNodalLoad> nodalLoads;  // ordered by node
    std::vector<ModelMemberLoad> memberLoads;

    // The node numbered n, or nullptr when there is no such valid node.
    const ModelNode* node(long n) const {
        if (n < 1 || n > static_cast<long>(nodes.size())) return nullptr;
        const ModelNode& p = nodes[static_cast<std::size_t>(n - 1)];
        return p.valid ? &p : nullptr;
    }

    // The length of element e; 0 when there is no such member or an end
    // node is not valid.
    double memberLength(long e) const {
        if (e < 1 || e > static_cast<long>(members.size())) return 0;
        const ModelMember& m = members[static_cast<std::size_t>(e - 1)];
        const ModelNode* a = node(m.start);
        const ModelNode* b = node(m.end);
        return a && b ? std::hypot(b->x - a->x, b->y - a->y) : 0;
    }

    NodeBox nodeBox() const {
        NodeBox b;
        bool first = true;
        for (const ModelNode& n : nodes) {
            if (!n.valid) continue;
            if (first) b.x0 = b.x1 = n.x, b.y0 = b.y1 = n.y, first = false;
            b.x0 = std::min(b.x0, n.x), b.x1 = std::max(b.x1, n.x);
            b.y0 = std::min(b.y0, n.y), b.y1 = std::max(b.y1, n.y);
        }
        return b;
    }
};

FrameModel readModel(const Frame& f);

}  // namespace korvel
