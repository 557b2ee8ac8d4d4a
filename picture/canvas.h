// The drawing context shared by the layers of one picture: where the frame
// goes (the scene: the frame-to-device map and the sizes of texts and
// symbols, all derived from the drawing area) and, for painting, the
// painter and the label layout.
#pragma once

#include <QFont>
#include <QPainter>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <unordered_set>

#include "picture/label_layout.h"
#include "picture/picture_input.h"
#include "picture/world_map.h"

namespace korvel {

// Where everything of one picture lies, without a painter: the painting and
// the look-up of what lies under the pointer share it.
struct Scene {
    Scene(const QRectF& area, const PictureInput& in, const ViewTransform& t);

    QPointF node(long n) const;  // device position of node n of the model
    QPointF along(const MemberLine& line, const ModelNode& start, double x) const;
    // Whether a load symbol may be drawn at `at`: one per square of two text
    // heights, so that a dense frame's loads stay legible (and quick to draw).
    bool claimSymbol(QPointF at);

    const PictureInput& input;
    QRectF area;
    QRectF plot;        // the area above the legend
    double legendUnit;  // text height of the legend in pixels
    WorldMap map;
    // Text height of labels in pixels, smaller for dense frames; symbols scale with it.
    double unit;
    double memberLength;  // a typical member length in frame units (the median)
    std::unordered_set<long long> symbolCells;
};

struct Canvas : Scene {
    Canvas(QPainter& painter, const QRectF& area, const PictureInput& in, const ViewTransform& t);

    QPainter& p;
    QFont font;
    LabelLayout labels;
};

// Appends `at` to a line, or moves the line's last point there when both
// lie within half a device pixel (a line's first point always stays): a
// frame of thousands of members draws as it looks, not one segment per
// sample that no one can tell apart.
void appendPoint(QPolygonF& line, const QPointF& at);

// The fixed-3 text of a value as a label (the report's form); a value too
// large for it to stay legible is written in the report's exponent form.
QString valueText(double v);
QString utf8(const std::string& s);

}  // namespace korvel
