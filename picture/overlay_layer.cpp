/*
 * Draws two overlays on the model view. drawHighlight finds the named node, element, support row
 * or load row in the stored model and redraws it with a broad translucent round-capped pen and
 * fill. Loads are then drawn once more in their own colour on top of the halo. drawPending draws
 * the pending model's members, nodes, supports and loads dashed in blue. Each node number is
 * resolved first in the pending model, then in the stored one, so a pending row can hang on
 * existing nodes. Both functions save and restore the painter, so their pens and brushes do not
 * carry into later drawing.
 */
#include "picture/overlay_layer.h"

#include <QPen>
#include <algorithm>
#include <cmath>

#include "picture/model_layer.h"
#include "picture/symbol_shapes.h"
#include "picture/symbols.h"

namespace korvel {

namespace {

const QColor kHalo(40, 150, 255, 130);
const QColor kPending(0, 120, 215);

QPen haloPen(const Canvas& c) {
    // The halo is one unit wide, but at least 11 pixels.
    QPen pen(kHalo, std::max(11.0, 1.0 * c.unit));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// Linear search by element number; returns the first match, or null when none.
const ModelMember* memberOf(const FrameModel& m, long element) {
    for (const ModelMember& mm : m.members) {
        if (mm.element == element) return &mm;
    }
    return nullptr;
}

// The load symbol of a nodal-load or member-load row of the model.
std::optional<LoadSymbol> loadSymbolOf(const Canvas& c, ItemRef item) {
    const FrameModel& m = c.input.results.model;
    if (item.kind == ItemKind::NodalLoad) {
        for (const ModelNodalLoad& l : m.nodalLoads) {
            if (l.row == item.row) return nodalLoadSymbol(c, l, c.node(l.node));
        }
    }
    if (item.kind == ItemKind::MemberLoad) {
        for (const ModelMemberLoad& l : m.memberLoads) {
            // The element is looked up only for the load whose row matches. A match whose element
            // is not found is passed over, and the search goes on.
            const ModelMember* mm = l.row == item.row ? memberOf(m, l.element) : nullptr;
            if (mm) return memberLoadSymbol(c, l, *m.node(mm->start), *m.node(mm->end));
        }
    }
    return std::nullopt;
}

void haloSupport(Canvas& c, long row) {
    for (const SupportSymbol& h : supportSymbols(c)) {
        // A support symbol may hold several rows; each symbol that contains the row gets a halo.
        if (std::find(h.rows.begin(), h.rows.end(), row) == h.rows.end()) continue;
        c.p.setPen(haloPen(c));
        c.p.setBrush(kHalo);
        drawSupportSymbol(c, h);
    }
}

void haloLoad(Canvas& c, ItemRef item) {
    const std::optional<LoadSymbol> symbol = loadSymbolOf(c, item);
    if (!symbol) return;
    c.p.setPen(haloPen(c));
    drawLoadSymbol(c, *symbol, false);
    c.p.setPen(QPen(kLoadColour, 1.2));
    // The symbol is drawn twice, first with the wide halo pen and then with the normal load pen,
    // so the symbol shows on top of its own halo.
    drawLoadSymbol(c, *symbol, false);
}

// A pending node first, else the model's.
const ModelNode* pendingOrModelNode(const Canvas& c, long n) {
    const ModelNode* p = c.input.pending.node(n);
    return p ? p : c.input.results.model.node(n);
}

QPointF deviceOf(const Canvas& c, const ModelNode& n) { return c.map.toDevice(n.x, n.y); }

void pendingNodesAndMembers(Canvas& c) {
    const FrameModel& pending = c.input.pending;
    for (const ModelMember& mm : pending.members) {
        const ModelNode *a = pendingOrModelNode(c, mm.start), *b = pendingOrModelNode(c, mm.end);
        // A pending member whose end is in neither model is skipped.
        if (!a || !b) continue;
        c.p.drawLine(deviceOf(c, *a), deviceOf(c, *b));
        const QPointF d = deviceOf(c, *b) - deviceOf(c, *a);
        c.labels.place(c.p, "(" + QString::number(mm.element) + ")",
                       (deviceOf(c, *a) + deviceOf(c, *b)) / 2, QPointF(-d.y(), d.x()));
    }
    for (std::size_t i = 0; i < pending.nodes.size(); ++i) {
        if (!pending.nodes[i].valid) continue;
        const QPointF at = deviceOf(c, pending.nodes[i]);
        // Pending nodes are drawn at 0.45 units, larger than the model's 0.22, so they show around
        // an existing node.
        c.p.drawEllipse(at, 0.45 * c.unit, 0.45 * c.unit);
        c.labels.place(c.p, QString::number(i + 1), at, QPointF(-1, -1));
    }
}

void pendingSymbols(Canvas& c) {
    const FrameModel& pending = c.input.pending;
    for (const ModelSupport& s : pending.supports) {
        const ModelNode* n = pendingOrModelNode(c, s.node);
        if (!n) continue;
        // Each pending support row draws its own symbol, with only its direction set.
        drawSupport(c.p, deviceOf(c, *n), s.direction == Direction::X, s.direction == Direction::Y,
                    s.direction == Direction::R, 1.3 * c.unit, QPointF(0, 1));
    }
    for (const ModelNodalLoad& l : pending.nodalLoads) {
        if (const ModelNode* n = pendingOrModelNode(c, l.node))
            drawLoadSymbol(c, nodalLoadSymbol(c, l, deviceOf(c, *n)), true);
    }
    for (const ModelMemberLoad& l : pending.memberLoads) {
        const ModelMember* mm = memberOf(pending, l.element);
        // A pending member load may refer to a pending member or a stored one.
        if (!mm) mm = memberOf(c.input.results.model, l.element);
        const ModelNode *a = mm ? pendingOrModelNode(c, mm->start) : nullptr,
                        *b = mm ? pendingOrModelNode(c, mm->end) : nullptr;
        if (!a || !b) continue;
        // When memberLoadSymbol returns nothing, nothing is drawn.
        if (const std::optional<LoadSymbol> symbol = memberLoadSymbol(c, l, *a, *b))
            drawLoadSymbol(c, *symbol, true);
    }
}

}  // namespace

void drawHighlight(Canvas& c) {
    const ItemRef item = c.input.highlight;
    // An empty item returns before save(), so save and restore stay paired.
    if (!item) return;
    const FrameModel& m = c.input.results.model;
    c.p.save();
    c.p.setPen(haloPen(c));
    c.p.setBrush(kHalo);
    switch (item.kind) {
        case ItemKind::Node:
            if (m.node(item.row)) {
                // A node's halo is a filled disc with no outline.
                c.p.setPen(Qt::NoPen);
                c.p.drawEllipse(c.node(item.row), 0.8 * c.unit, 0.8 * c.unit);
            }
            break;
        case ItemKind::Element:
            if (const ModelMember* mm = memberOf(m, item.row))
                c.p.drawLine(c.node(mm->start), c.node(mm->end));
            break;
        case ItemKind::Constraint:
            haloSupport(c, item.row);
            break;
        case ItemKind::NodalLoad:
        case ItemKind::MemberLoad:
            haloLoad(c, item);
            break;
        case ItemKind::None:
            break;
    }
    c.p.restore();
}

void drawPending(Canvas& c) {
    c.p.save();
    QPen pen(kPending, 1.6, Qt::DashLine);
    c.p.setPen(pen);
    c.p.setBrush(Qt::NoBrush);
    pendingNodesAndMembers(c);
    pendingSymbols(c);
    c.p.restore();
}

}  // namespace korvel
