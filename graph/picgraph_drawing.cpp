// The drawing tools' share of the picture's mouse handling: a member from
// two clicks (or a press and a release elsewhere) with a rubber band between
// them, a click on a node or a member for the tools that work on one, a
// click on any row for "删除", a node dragged in "选择"; and the grid and the
// snapped point drawn over the picture.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "graph/picgraph.h"
#include "picture/frame_painter.h"
#include "picture/picture_probe.h"

namespace korvel {

namespace {

// At most this many grid lines across: a finer grid is drawn every few lines.
constexpr double kGridLines = 120;
const QColor kGridColour(222, 226, 232);
const QColor kAxisColour(190, 196, 206);
const QColor kDrawColour(0, 120, 215);

bool anyNode(const FrameModel& m) {
    for (const ModelNode& n : m.nodes)
        if (n.valid) return true;
    return false;
}

}  // namespace

void Picgraph::setTool(DrawTool tool) {
    cancelGesture();
    tool_ = tool;
    setCursor(tool == DrawTool::Select ? Qt::OpenHandCursor : Qt::CrossCursor);
    update();
}

void Picgraph::setGrid(double grid) {
    grid_ = grid;
    update();
}

void Picgraph::setDrawingAllowed(bool allowed) {
    drawingAllowed_ = allowed;
    if (!allowed) setTool(DrawTool::Select);
    update();
}

void Picgraph::cancelGesture() {
    firstEnd_.reset();
    firstByThisPress_ = false;
    if (draggedNode_ != 0) pressed_ = dragging_ = false;
    draggedNode_ = 0;
    update();
}

WorldMap Picgraph::worldMap() const {
    static const PictureInput none;
    return WorldMap(pictureBox(input_ != nullptr ? *input_ : none), frameArea(QRectF(rect())),
                    transform_);
}

SnapPoint Picgraph::snapped(QPointF device) const {
    const FrameModel none;
    const FrameModel& model = input_ != nullptr ? input_->results.model : none;
    // A node dragged snaps to the grid alone: dropping it on another node
    // would leave two nodes in one place.
    if (draggedNode_ != 0) return snapAt(worldMap(), FrameModel{}, device, grid_);
    return snapAt(worldMap(), model, device, grid_);
}

// The model view of a frame that may be drawn.
bool Picgraph::drawingActive() const {
    return drawingAllowed_ && input_ != nullptr && view_ == View::Model;
}

bool Picgraph::drawPress(QMouseEvent* event) {
    if (!drawingActive()) return false;
    const QPointF at = event->position();
    if (event->button() == Qt::RightButton || event->button() == Qt::MiddleButton) {
        if (tool_ == DrawTool::Select) return false;
        panning_ = true;
        lastDrag_ = at.toPoint();
        setCursor(Qt::ClosedHandCursor);
        return true;
    }
    if (event->button() != Qt::LeftButton) return false;
    pressAt_ = lastDrag_ = at.toPoint();
    if (tool_ == DrawTool::Select) {
        if (!nodesMovable_) return false;
        draggedNode_ = nodeNear(worldMap(), input_->results.model, at);
        if (draggedNode_ == 0) return false;
        pressed_ = true;
        dragging_ = false;
        return true;
    }
    pressed_ = true;
    firstByThisPress_ = !firstEnd_;
    if (!firstEnd_) firstEnd_ = snapped(at);
    update();
    return true;
}

bool Picgraph::drawMove(QPointF at) {
    if (!drawingActive()) return false;
    pointer_ = snapped(at);
    Q_EMIT pointerMoved(true, QPointF(pointer_->x, pointer_->y));
    if (tool_ == DrawTool::Select && draggedNode_ == 0) return false;
    if (draggedNode_ != 0 && (at.toPoint() - pressAt_).manhattanLength() > kClickSlop)
        dragging_ = true;
    if (tool_ != DrawTool::Select && !pressed_)
        setCursor(onTarget(at) ? Qt::PointingHandCursor : Qt::CrossCursor);
    update();
    return true;
}

// Whether a click of the tool in hand at `at` finds what it works on (a
// member may be drawn anywhere).
bool Picgraph::onTarget(QPointF at) const {
    const FrameModel& model = input_->results.model;
    switch (tool_) {
        case DrawTool::Support:
        case DrawTool::NodalLoad:
            return nodeNear(worldMap(), model, at) != 0;
        case DrawTool::MemberLoad:
            return memberNear(worldMap(), model, at) != 0;
        case DrawTool::Delete:
            return static_cast<bool>(itemAt(QRectF(rect()), *input_, transform_, at));
        case DrawTool::Select:
        case DrawTool::Member:
            break;
    }
    return false;
}

bool Picgraph::drawRelease(QPointF at) {
    if (!drawingActive() || !pressed_) return false;
    // "选择" off a node: a click or a drag of the picture, as without tools.
    if (tool_ == DrawTool::Select && draggedNode_ == 0) return false;
    const bool moved = (at.toPoint() - pressAt_).manhattanLength() > kClickSlop;
    pressed_ = false;
    if (draggedNode_ != 0) {
        const long node = draggedNode_;
        const bool wasDrag = dragging_;
        dragging_ = false;
        const SnapPoint to = snapped(at);
        draggedNode_ = 0;
        update();
        if (!wasDrag) {  // a click on the node: the row, as without tools
            click(at);
            return true;
        }
        DrawRequest r;
        r.tool = DrawTool::Select;
        r.item = {ItemKind::Node, node};
        r.x = to.x;
        r.y = to.y;
        Q_EMIT drawRequested(r);
        return true;
    }
    if (tool_ == DrawTool::Member) {
        // The click that gave the first end waits for the second.
        if (firstByThisPress_ && !moved) return true;
        DrawRequest r;
        r.tool = DrawTool::Member;
        r.a = {firstEnd_->node, firstEnd_->x, firstEnd_->y};
        const SnapPoint b = snapped(at);
        r.b = {b.node, b.x, b.y};
        cancelGesture();
        Q_EMIT drawRequested(r);
        return true;
    }
    drawClick(at);
    return true;
}

// A click of the tools that work on what lies under the pointer.
void Picgraph::drawClick(QPointF at) {
    DrawRequest r;
    r.tool = tool_;
    const WorldMap map = worldMap();
    const FrameModel& model = input_->results.model;
    if (tool_ == DrawTool::Support || tool_ == DrawTool::NodalLoad) {
        r.item = {ItemKind::Node, nodeNear(map, model, at)};
    } else if (tool_ == DrawTool::MemberLoad) {
        r.item = {ItemKind::Element, memberNear(map, model, at)};
    } else {
        r.item = itemAt(QRectF(rect()), *input_, transform_, at);
    }
    if (r.item)
        Q_EMIT drawRequested(r);
    else
        Q_EMIT drawMissed(tool_);
}

void Picgraph::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && (firstEnd_ || draggedNode_ != 0)) {
        cancelGesture();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Picgraph::paintDrawing(QPainter& p) const {
    if (!drawingActive()) return;
    const bool tools = tool_ != DrawTool::Select || draggedNode_ != 0;
    if (!tools && anyNode(input_->results.model)) return;
    const WorldMap map = worldMap();
    paintGrid(p, map);
    if (!tools) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kDrawColour, 2, Qt::DashLine));
    if (firstEnd_ && pointer_) {
        p.drawLine(map.toDevice(firstEnd_->x, firstEnd_->y),
                   map.toDevice(pointer_->x, pointer_->y));
    }
    p.setPen(QPen(kDrawColour, 2));
    p.setBrush(Qt::NoBrush);
    const auto mark = [&](const SnapPoint& s) {
        const QPointF c = map.toDevice(s.x, s.y);
        if (s.node != 0) {
            p.drawEllipse(c, 7, 7);
        } else {
            p.drawLine(c - QPointF(6, 0), c + QPointF(6, 0));
            p.drawLine(c - QPointF(0, 6), c + QPointF(0, 6));
        }
    };
    if (firstEnd_) mark(*firstEnd_);
    if (pointer_ && (tool_ == DrawTool::Member || draggedNode_ != 0)) mark(*pointer_);
    p.restore();
}

// Grid lines every `grid_` frame units (every few of them where they would
// crowd), the axes a little darker; drawn so that they only darken the
// white paper, never the frame over it.
void Picgraph::paintGrid(QPainter& p, const WorldMap& map) const {
    if (!(grid_ > 0)) return;
    const QPointF a = map.toFrame(QPointF(0, height()));
    const QPointF b = map.toFrame(QPointF(width(), 0));
    double step = grid_;
    while ((b.x() - a.x()) / step > kGridLines || (b.y() - a.y()) / step > kGridLines) step *= 2;
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Darken);
    const auto line = [&](double v, bool vertical) {
        p.setPen(QPen(std::abs(v) < step / 2 ? kAxisColour : kGridColour, 1));
        if (vertical)
            p.drawLine(QPointF(map.toDevice(v, 0).x(), 0),
                       QPointF(map.toDevice(v, 0).x(), height()));
        else
            p.drawLine(QPointF(0, map.toDevice(0, v).y()),
                       QPointF(width(), map.toDevice(0, v).y()));
    };
    for (double i = std::ceil(a.x() / step); i * step <= b.x(); ++i) line(i * step, true);
    for (double j = std::ceil(a.y() / step); j * step <= b.y(); ++j) line(j * step, false);
    p.restore();
}

}  // namespace korvel
