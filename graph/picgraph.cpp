#include "graph/picgraph.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "picture/frame_painter.h"

namespace korvel {

namespace {

// One notch of the wheel (120 units of eighths of a degree) zooms by this.
constexpr double kNotchZoom = 1.25;
constexpr double kMinZoom = 0.2;
constexpr double kMaxZoom = 200.0;

}  // namespace

Picgraph::Picgraph(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Picgraph"));
    setMinimumSize(320, 240);
    setCursor(Qt::OpenHandCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Picgraph::setPicture(const PictureInput* input, View view) {
    input_ = input;
    view_ = view;
    update();
}

void Picgraph::fit() {
    transform_ = ViewTransform{};
    update();
}

// The frame is drawn about the centre of the drawing area plus the pan,
// scaled by the zoom: a point at distance d from that centre moves to
// d * factor, so the centre moves to keep `at` in place.
void Picgraph::zoomAt(QPointF at, double factor) {
    const double zoom = std::clamp(transform_.zoom * factor, kMinZoom, kMaxZoom);
    factor = zoom / transform_.zoom;
    const QPointF centre = frameArea(QRectF(rect())).center() + transform_.pan;
    const QPointF moved = at - (at - centre) * factor;
    transform_.zoom = zoom;
    transform_.pan += moved - centre;
    update();
}

void Picgraph::panBy(QPointF delta) {
    transform_.pan += delta;
    update();
}

void Picgraph::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (input_ == nullptr) {
        p.fillRect(rect(), Qt::white);
        return;
    }
    paintFrame(p, QRectF(rect()), *input_, view_, transform_);
}

void Picgraph::wheelEvent(QWheelEvent* event) {
    const double notches = event->angleDelta().y() / 120.0;
    if (notches != 0) zoomAt(event->position(), std::pow(kNotchZoom, notches));
    event->accept();
}

void Picgraph::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    dragging_ = true;
    lastDrag_ = event->position().toPoint();
    setCursor(Qt::ClosedHandCursor);
}

void Picgraph::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return QWidget::mouseMoveEvent(event);
    const QPoint at = event->position().toPoint();
    panBy(at - lastDrag_);
    lastDrag_ = at;
}

void Picgraph::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    dragging_ = false;
    setCursor(Qt::OpenHandCursor);
}

}  // namespace korvel
