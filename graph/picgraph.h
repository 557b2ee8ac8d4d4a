// The drawing of the picture window: one view of the picture's input,
// painted by the shared painting routine, zoomed with the wheel about the
// mouse pointer and moved by dragging. In the result views the values under
// the pointer are read out and a click pins them; in the model view a click
// names the row under the pointer.
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <optional>

#include "model/item_ref.h"
#include "picture/picture_input.h"
#include "picture/picture_probe.h"

namespace korvel {

class Picgraph : public QWidget {
    Q_OBJECT
  public:
    explicit Picgraph(QWidget* parent = nullptr);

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

  Q_SIGNALS:
    // The text of the read-out shown (empty when none).
    void probeChanged(const QString& text);
    // A click on a row of the model in the model view.
    void itemClicked(korvel::ItemRef item);
    // A click in the view "影响线" (no read-out is pinned there): where the
    // quantity of the line lies.
    void influenceClicked(QPointF at);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void changed();  // the picture itself changed: paint it anew
    void hover(QPointF at);
    void click(QPointF at);
    void showProbe(const Probe& hover, const Probe& pinned);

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
};

}  // namespace korvel
