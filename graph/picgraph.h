// The drawing of the picture window: one view of the picture's input,
// painted by the shared painting routine, zoomed with the wheel about the
// mouse pointer and moved by dragging.
#pragma once

#include <QPoint>
#include <QWidget>

#include "picture/picture_input.h"

namespace korvel {

class Picgraph : public QWidget {
    Q_OBJECT
  public:
    explicit Picgraph(QWidget* parent = nullptr);

    // What to draw; `input` must outlive the drawing or be replaced first.
    void setPicture(const PictureInput* input, View view);
    View view() const { return view_; }
    const ViewTransform& transform() const { return transform_; }
    // Fits the frame into the drawing again.
    void fit();
    // Zooms by `factor` keeping the frame point under `at` where it is.
    void zoomAt(QPointF at, double factor);
    void panBy(QPointF delta);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    const PictureInput* input_ = nullptr;
    View view_ = View::Model;
    ViewTransform transform_;
    bool dragging_ = false;
    QPoint lastDrag_;
};

}  // namespace korvel
