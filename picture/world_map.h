// Frame coordinates (X right, Y up) to device pixels: the frame's nodes
// fitted into the drawing area with a margin for diagrams and labels, then
// the window's zoom and pan.
#pragma once

#include <QPointF>
#include <QRectF>

#include "picture/picture_input.h"

namespace korvel {

class WorldMap {
  public:
    WorldMap(const NodeBox& box, const QRectF& area, const ViewTransform& t);
    WorldMap(const FrameModel& model, const QRectF& area, const ViewTransform& t)
        : WorldMap(model.nodeBox(), area, t) {}

    QPointF toDevice(double x, double y) const;
    // The frame point at a device point.
    QPointF toFrame(QPointF device) const;
    // A direction in frame axes as a device direction (Y flipped), unit length.
    static QPointF direction(double dx, double dy);
    double scale() const { return scale_; }  // pixels per frame unit
    double frameSize() const { return size_; }

  private:
    double scale_ = 1, size_ = 1;
    double cx_ = 0, cy_ = 0;  // frame point at the centre
    QPointF centre_;
};

}  // namespace korvel
