// The drawing context shared by the layers of one picture: the painter,
// the frame-to-device map, the label layout and the sizes of texts and
// symbols, all derived from the drawing area.
#pragma once

#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <unordered_set>

#include "picture/label_layout.h"
#include "picture/picture_input.h"
#include "picture/world_map.h"

namespace korvel {

struct Canvas {
    Canvas(QPainter& painter, const QRectF& area, const PictureInput& in, const ViewTransform& t);

    QPointF node(long n) const;  // device position of node n
    // Whether a load symbol may be drawn at `at`: one per square of two text
    // heights, so that a dense frame's loads stay legible (and quick to draw).
    bool claimSymbol(QPointF at);
    QPointF along(const MemberLine& line, const ModelNode& start, double x) const;

    QPainter& p;
    const PictureInput& input;
    QRectF area;
    QRectF plot;        // the area above the legend
    double legendUnit;  // text height of the legend in pixels
    WorldMap map;
    // Text height of labels in pixels, smaller for dense frames; symbols scale with it.
    double unit;
    QFont font;
    double memberLength;  // a typical member length in frame units (the median)
    LabelLayout labels;
    std::unordered_set<long long> symbolCells;
};

// The fixed-3 text of a value as a label (the report's form).
QString valueText(double v);
QString utf8(const std::string& s);

}  // namespace korvel
