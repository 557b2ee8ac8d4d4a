// Where the model view's symbols lie in device pixels: the supports and
// the load arrows, with the rows they came from. The painting draws them
// from here and the look-up of a pointer tests against the same shapes,
// so what is hit is what is seen.
#pragma once

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

#include "model/item_ref.h"
#include "picture/canvas.h"

namespace korvel {

struct SymbolLabel {
    QString text;
    QPointF anchor, away;
};

// A load symbol: straight arrows, a moment arrow, the line that joins the
// tails of a uniform load, the areas it keeps clear of labels and its labels.
struct LoadSymbol {
    struct Arrow {
        QPointF tail, head;
        double headSize;
    };
    struct Moment {
        QPointF centre;
        double radius, headSize;
        bool ccw;
    };
    std::vector<Arrow> arrows;
    std::optional<Moment> moment;
    std::optional<QLineF> joiner;
    std::vector<QRectF> reserved;
    std::vector<SymbolLabel> labels;
    QPointF claimAt;  // the point whose square it takes (Scene::claimSymbol)
    ItemRef row;
};

struct SupportSymbol {
    long node = 0;
    bool x = false, y = false, r = false;
    QPointF at, ground;  // the node and the side of a fixed support's wall
    double size = 0;
    QRectF box;              // the area it covers
    std::vector<long> rows;  // its constraint rows, in row order
};

// The arrows of the loads on one node at `at` (no symbol for zero parts).
LoadSymbol nodalLoadSymbol(const Scene& s, const ModelNodalLoad& l, QPointF at);
// A member load on the member from node a to node b; nothing for a zero
// value or a member of no length.
std::optional<LoadSymbol> memberLoadSymbol(const Scene& s, const ModelMemberLoad& l,
                                           const ModelNode& a, const ModelNode& b);

// The load symbols the model view draws, in drawing order: one per square
// of two text heights, nodal loads first (this claims the squares of `s`).
std::vector<LoadSymbol> drawnLoadSymbols(Scene& s);
// The support of every held node, by the directions it holds.
std::vector<SupportSymbol> supportSymbols(const Scene& s);

// Device distance from `p` to the strokes of a symbol (0 inside a uniform
// load's band).
double distanceTo(const LoadSymbol& symbol, QPointF p);
// Distance from p to the segment a..b, and to a box (0 inside).
double segmentDistance(QPointF p, QPointF a, QPointF b);
double boxDistance(const QRectF& r, QPointF p);

// Draws the symbol with the painter's pen; with `labels`, keeps its areas
// clear of labels and places its labels.
void drawLoadSymbol(Canvas& c, const LoadSymbol& symbol, bool labels);
// Keeps the symbol's areas clear of labels.
void reserveLoadSymbol(Canvas& c, const LoadSymbol& symbol);
// Places the symbol's labels with the painter's pen.
void labelLoadSymbol(Canvas& c, const LoadSymbol& symbol);
void drawSupportSymbol(Canvas& c, const SupportSymbol& symbol);

}  // namespace korvel
