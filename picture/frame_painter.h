// The frame picture: one painting routine over QPainter for the window,
// the export, printing and korvel-batch.
#pragma once

#include <QPainter>
#include <QRectF>
#include <QString>

#include "picture/picture_input.h"

namespace korvel {

// Paints `view` of `input` into `area` (white background, the legend along
// the bottom). A view that needs results the input does not have shows the
// model with a line that says why.
void paintFrame(QPainter& p, const QRectF& area, const PictureInput& input, View view,
                const ViewTransform& transform = {});

// The part of `area` that the frame is fitted into, above the legend; the
// zoom and pan of a ViewTransform act about its centre.
QRectF frameArea(const QRectF& area);

// The sign conventions that every view's legend states.
QString signConventions();

}  // namespace korvel
