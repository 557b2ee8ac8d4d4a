/*
 * Paints a PictureInput in one view through a zoom and pan, and turns mouse input into panning,
 * zooming, probing and clicks. The frame is rendered into the cached image painted_, which is
 * rebuilt only after changed() or a size change; the drawing overlay and the probe marker are
 * painted over it on every paint. A probe built from the input gives values under the pointer
 * (hover) or at a clicked place (pinned). Mouse events go to the draw hooks first. Otherwise a
 * left press moved more than kClickSlop pans, and a shorter one is a click handled by the view.
 */
#include "graph/picgraph.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "picture/frame_painter.h"
#include "picture/world_map.h"

namespace korvel {

namespace {

// One notch of the wheel (120 units of eighths of a degree) zooms by this.
constexpr double kNotchZoom = 1.25;
constexpr double kMinZoom = 0.2;
constexpr double kMaxZoom = 200.0;

// Compares where two probes stand, not their text.
bool samePlace(const Probe& a, const Probe& b) {
    return a.kind == b.kind && a.number == b.number && a.x == b.x;
}

// Zoom 1 with no pan is the fitted picture that fit() restores.
bool identity(const ViewTransform& t) { return t.zoom == 1.0 && t.pan == QPointF(); }

}  // namespace

Picgraph::Picgraph(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Picgraph"));
    setMinimumSize(320, 240);
    setCursor(Qt::OpenHandCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
}

void Picgraph::setPicture(const PictureInput* input, View view) {
    // Only the pointer is kept, so the input must outlive its use here until the next setPicture.
    input_ = input;
    view_ = view;
    probe_.reset();
    if (input_ != nullptr) probe_.emplace(*input_, view_);
    // A pinned probe is looked up again in the new input; a hover probe is dropped.
    const Probe pinned = probe_ && pinned_ ? probe_->again(pinned_) : Probe{};
    showProbe({}, pinned);
    changed();
}

void Picgraph::clearProbe() { showProbe({}, {}); }

void Picgraph::showProbe(const Probe& hover, const Probe& pinned) {
    const QString before = shownProbe().text;
    // Compares against the place that will be shown, which is the pinned probe when there is one.
    const bool moved = !samePlace(shownProbe(), pinned ? pinned : hover);
    hover_ = hover;
    pinned_ = pinned;
    // probeChanged is sent only when the shown text changes, and a repaint is asked for only when
    // the marker moves.
    if (shownProbe().text != before) Q_EMIT probeChanged(shownProbe().text);
    if (moved) update();
}

void Picgraph::changed() {
    paintedValid_ = false;
    update();
}

void Picgraph::fit() {
    transform_ = ViewTransform{};
    changed();
}

// The frame is drawn about the centre of the drawing area plus the pan,
// scaled by the zoom: a point at distance d from that centre moves to
// d * factor, so the centre moves to keep `at` in place.
void Picgraph::zoomAt(QPointF at, double factor) {
    const double zoom = std::clamp(transform_.zoom * factor, kMinZoom, kMaxZoom);
    // Recomputed after clamping so the pan keeps `at` fixed even at a limit: zoom 180 times 1.25
    // stops at 200, giving a factor of 200/180.
    factor = zoom / transform_.zoom;
    const QPointF centre = frameArea(QRectF(rect())).center() + transform_.pan;
    // Example: centre (200,150), at (300,150), factor 1.25: moved is 300 - 100*1.25 = 175, so the
    // pan shifts by -25, and the point now 125 from the new centre stays at 300.
    const QPointF moved = at - (at - centre) * factor;
    transform_.zoom = zoom;
    transform_.pan += moved - centre;
    changed();
}

void Picgraph::panBy(QPointF delta) {
    transform_.pan += delta;
    changed();
}

// Unzoomed, the picture fits itself to the nodes it is given. Zoomed, the
// new fit's zoom and pan are chosen so that the map from frame to screen
// stays the same.
void Picgraph::followNodes(const NodeBox& before) {
    if (input_ == nullptr || identity(transform_)) return changed();
    const QRectF plot = frameArea(QRectF(rect()));
    const NodeBox after = pictureBox(*input_);
    const WorldMap old(before, plot, transform_);
    // The new zoom makes a fit to the new box match the old scale; the pan then puts the frame
    // origin where the old map put it.
    ViewTransform kept{old.scale() / WorldMap(after, plot, {}).scale(), {}};
    kept.pan = old.toDevice(0, 0) - WorldMap(after, plot, kept).toDevice(0, 0);
    // In sight with room for its number and symbols around it.
    const QRectF inner = plot.adjusted(0.08 * plot.width(), 0.08 * plot.height(),
                                       -0.08 * plot.width(), -0.08 * plot.height());
    const bool inSight = inner.contains(old.toDevice(after.x0, after.y0)) &&
                         inner.contains(old.toDevice(after.x1, after.y1));
    const bool zoomable = kept.zoom >= kMinZoom && kept.zoom <= kMaxZoom;
    // A box out of sight, beyond the zoom limits or not finite gets a fresh fit.
    transform_ = inSight && zoomable && std::isfinite(kept.zoom) ? kept : ViewTransform{};
    changed();
}

void Picgraph::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (input_ == nullptr) {
        p.fillRect(rect(), Qt::white);
        return;
    }
    // A change of devicePixelRatio also changes the needed image size and forces a new render.
    if (!paintedValid_ || painted_.size() != size() * devicePixelRatio()) {
        painted_ = QImage(size() * devicePixelRatio(), QImage::Format_RGB32);
        painted_.setDevicePixelRatio(devicePixelRatio());
        QPainter image(&painted_);
        paintFrame(image, QRectF(rect()), *input_, view_, transform_);
        paintedValid_ = true;
    }
    p.drawImage(QPointF(0, 0), painted_);
    paintDrawing(p);
    if (probe_) probe_->drawMarker(p, QRectF(rect()), transform_, shownProbe());
}

void Picgraph::resizeEvent(QResizeEvent* event) {
    paintedValid_ = false;
    QWidget::resizeEvent(event);
}

void Picgraph::wheelEvent(QWheelEvent* event) {
    // One notch is 120 units; a finer wheel gives fractions, e.g. 60 units zooms by 1.25^0.5.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches != 0) zoomAt(event->position(), std::pow(kNotchZoom, notches));
    event->accept();
}

void Picgraph::mousePressEvent(QMouseEvent* event) {
    // A press that the drawing tool takes goes no further.
    if (drawPress(event)) return;
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    pressed_ = true;
    dragging_ = false;
    pressAt_ = lastDrag_ = event->position().toPoint();
}

void Picgraph::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (panning_) {
        panBy(at - lastDrag_);
        lastDrag_ = at;
        return;
    }
    if (drawMove(event->position())) return;
    if (!pressed_) return hover(event->position());
    // Moves within kClickSlop, measured as Manhattan length, still count as a click.
    if (!dragging_ && (at - pressAt_).manhattanLength() <= kClickSlop) return;
    if (!dragging_) setCursor(Qt::ClosedHandCursor);
    dragging_ = true;
    panBy(at - lastDrag_);
    lastDrag_ = at;
}

void Picgraph::mouseReleaseEvent(QMouseEvent* event) {
    // panning_ ends on the release of any button but the left; the cursor returns to the tool's
    // own.
    if (panning_ && event->button() != Qt::LeftButton) {
        panning_ = false;
        setCursor(tool_ == DrawTool::Select ? Qt::OpenHandCursor : Qt::CrossCursor);
        return;
    }
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    if (drawRelease(event->position())) return;
    const bool wasClick = pressed_ && !dragging_;
    pressed_ = dragging_ = false;
    setCursor(Qt::OpenHandCursor);
    if (wasClick) click(event->position());
}

void Picgraph::leaveEvent(QEvent* event) {
    // The hover probe goes when the pointer leaves, except during a press; a pinned probe stays.
    if (!pressed_) showProbe({}, pinned_);
    if (pointer_) {
        pointer_.reset();
        Q_EMIT pointerMoved(false, {});
        update();
    }
    QWidget::leaveEvent(event);
}

// In the model view the pointer shows whether a click would name a row.
void Picgraph::hover(QPointF at) {
    if (input_ == nullptr) return;
    if (view_ == View::Model) {
        const bool over = static_cast<bool>(itemAt(QRectF(rect()), *input_, transform_, at));
        setCursor(over ? Qt::PointingHandCursor : Qt::OpenHandCursor);
        return;
    }
    // While a probe is pinned, hovering leaves it shown.
    if (pinned_ || !probe_) return;
    showProbe(probe_->at(QRectF(rect()), transform_, at), {});
}

void Picgraph::click(QPointF at) {
    if (input_ == nullptr) return;
    if (view_ == View::Model) {
        if (const ItemRef item = itemAt(QRectF(rect()), *input_, transform_, at))
            Q_EMIT itemClicked(item);
        return;
    }
    if (view_ == View::Influence) {
        Q_EMIT influenceClicked(at);
        return;
    }
    if (!probe_) return;
    // The clicked place replaces any pinned probe and clears the hover one.
    const Probe here = probe_->at(QRectF(rect()), transform_, at);
    showProbe({}, here);
}

}  // namespace korvel
