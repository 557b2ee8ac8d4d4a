// The drawing of the picture window: one view of the picture's input,
// painted by the shared painting routine, zoomed with the wheel about the
// mouse pointer and moved by dragging. In the result views the values under
// the pointer are read out and a click pins them; in the model view a click
// names the row under the pointer. With a drawing tool in hand, clicks in
// the model view draw: they snap to the nodes and the grid and ask for the
// change (drawRequested); the right or middle button then moves the picture.
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <optional>

#include "graph/draw_request.h"
#include "graph/draw_snap.h"
#include "model/item_ref.h"
#include "picture/picture_input.h"
#include "picture/picture_probe.h"

namespace korvel {

class Picgraph : public QWidget {
    Q_OBJECT
  public:
    explicit Picgraph(QWidget* parent = nullptr);

    // A press and release closer than this (in pixels) is a click, farther a drag.
    static constexpr int kClickSlop = 4;

    // What to draw; `input` must outlive the drawing or be replaced first.
    // A pinned read-out is read again at its place in the new view.
    void setPicture(const PictureInput* input, View view);
    View view() const { return view_; }
    const ViewTransform& transform() const { return transform_; }
    // Fits the frame into the drawing again.
    void fit();
    // Zooms by `factor` keeping the frame point under `at` where it is.
    void zoomAt(QPointF at, double factor);
    void panBy(QPointF delta);
    // The input now spans other nodes than `before`: while the picture is
    // zoomed or moved, every frame point stays where it was on the screen as
    // long as every node stays in sight; otherwise the frame is fitted anew.
    void followNodes(const NodeBox& before);
    // Forgets the read-out, pinned or not (the content was replaced).
    void clearProbe();
    // The read-out shown: the pinned one, else the one under the pointer.
    const Probe& shownProbe() const { return pinned_ ? pinned_ : hover_; }
    bool pinned() const { return static_cast<bool>(pinned_); }

    // The drawing tool in hand (Select: as without tools).
    void setTool(DrawTool tool);
    DrawTool tool() const { return tool_; }
    // The grid spacing in frame units (0: no grid, points are not snapped).
    void setGrid(double grid);
    // Whether the frame may be drawn: the tools, dragging nodes in Select
    // and the grid of an empty frame.
    void setDrawingAllowed(bool allowed);
    // Whether "选择" drags nodes: not in the picture of a computation, whose
    // text the report has replaced; there a drag moves the picture.
    void setNodesMovable(bool movable) { nodesMovable_ = movable; }
    // Drops a member begun and a node being dragged (Esc).
    void cancelGesture();
    // The frame point at a device point of the drawing, snapped as a click
    // of the tool in hand would be.
    SnapPoint snapped(QPointF device) const;
    WorldMap worldMap() const;

  Q_SIGNALS:
    // The text of the read-out shown (empty when none).
    void probeChanged(const QString& text);
    // A click on a row of the model in the model view.
    void itemClicked(korvel::ItemRef item);
    // A click in the view "影响线" (no read-out is pinned there): where the
    // quantity of the line lies.
    void influenceClicked(QPointF at);
    // A drawn change: the tool with the ends of a member, the node or
    // member clicked, the row to remove, or the node moved and where.
    void drawRequested(const korvel::DrawRequest& request);
    // A click of a drawing tool that hit nothing it can work on.
    void drawMissed(korvel::DrawTool tool);
    // The snapped point under the pointer in the model view; none: the
    // pointer left it.
    void pointerMoved(bool inside, QPointF at);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void changed();  // the picture itself changed: paint it anew
    void hover(QPointF at);
    void click(QPointF at);
    void showProbe(const Probe& hover, const Probe& pinned);
    // The drawing tools' share of the mouse (picgraph_drawing.cpp): each
    // returns whether it took the event.
    bool drawingActive() const;
    bool drawPress(QMouseEvent* event);
    bool drawMove(QPointF at);
    bool onTarget(QPointF at) const;
    bool drawRelease(QPointF at);
    void drawClick(QPointF at);
    void paintDrawing(QPainter& p) const;
    void paintGrid(QPainter& p, const WorldMap& map) const;

    const PictureInput* input_ = nullptr;
    View view_ = View::Model;
    ViewTransform transform_;
    std::optional<PictureProbe> probe_;
    Probe hover_, pinned_;
    // The picture as last painted: the pointer's marker is drawn over it
    // without painting the frame again.
    QImage painted_;
    bool paintedValid_ = false;
    bool pressed_ = false, dragging_ = false;
    QPoint pressAt_, lastDrag_;

    DrawTool tool_ = DrawTool::Select;
    double grid_ = 1;
    bool drawingAllowed_ = false;
    bool nodesMovable_ = true;
    // The right or middle button moves the picture while a tool is in hand.
    bool panning_ = false;
    // Member: the first end, once given; whether the press in hand gave it.
    std::optional<SnapPoint> firstEnd_;
    bool firstByThisPress_ = false;
    // Select: the node pressed on, which a drag moves.
    long draggedNode_ = 0;
    // The snapped point under the pointer (model view, drawing allowed).
    std::optional<SnapPoint> pointer_;
};

}  // namespace korvel
