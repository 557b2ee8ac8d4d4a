// The picture window "结构图": the frame drawn in one of six views, kept in
// step with the main window's model and computation. It is created once
// with the main window and afterwards only shown and hidden; it is not
// modal, so the user keeps working in the main window beside it.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "graph/draw_request.h"
#include "graph/graph_content.h"
#include "model/errors.h"
#include "model/frame.h"
#include "model/item_ref.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace korvel {

class Dialogs;
class DrawBar;
class InfluencePanel;
class Picgraph;
class Printer;

class Frmgraph : public QWidget {
    Q_OBJECT
  public:
    Frmgraph(Dialogs& dialogs, Printer& printer, QWidget* parent = nullptr);

    // Shows the window (non-modal) in front of the others, brought back
    // first when it was minimized. The first time it opens beside the main
    // window where the screen has room, else over the main window's part
    // right of the pane set by keepInSight, never larger than the screen's
    // free area; later it opens where the user left it.
    void showWindow();
    // The controls of the main window the picture window must not cover
    // when it first opens (the typing pane and its command).
    void keepInSight(std::vector<const QWidget*> controls) { keptInSight_ = std::move(controls); }

    // The model was read into `f` ("输入完毕", the guided road, a new
    // start); `readError` is the reason when the text could not be read.
    void modelRead(const Frame& f, const QString& readError = {});
    // A raw data file was loaded into the panes (not into the model).
    void textLoaded(const QString& rawText);
    // A computation of `f` ended; after a failure `place` and `reason` are
    // the error's.
    void computationEnded(const Frame& f, bool ok, const ErrorPlace& place = {},
                          const QString& reason = {});
    // The rows read so far of a raw data text being typed: the model view
    // draws them, Labstate says "正在输入：" and `howMuch`, the result views
    // are disabled. While the picture is zoomed or moved, nodes added keep
    // the picture where it is as long as they fall in sight.
    void modelTyped(const Frame& live, const QString& howMuch);
    // The row drawn with a halo in the model view; none: no halo. Kept for
    // every later content until it is set again.
    void setHighlight(ItemRef item);
    ItemRef highlight() const { return highlight_; }
    // The row being typed, drawn dashed in the model view (see the pending
    // rows of picture/picture_input.h); an empty model: none. Kept for every
    // later content until it is set again.
    void setPending(const FrameModel& pending);

    // Whether the frame may be drawn with the mouse: on the classic road
    // only; elsewhere the drawing bar is off with `why` as its tooltip.
    void setDrawingAllowed(bool allowed, const QString& why = {});
    // What became of a drawn change: `text` in the state line, in red when
    // the change was refused.
    void drawState(const QString& text, bool refused);

    void Optview_Click(int index);
    void Comfit_Click();
    void Comexport_Click();
    void Comprint_Click();

    const GraphContent& content() const { return content_; }
    InfluencePanel* influencePanel() const { return influence_; }
    DrawBar* drawBar() const { return drawBar_; }
    Picgraph* picgraph() const { return picgraph_; }
    View view() const;

  Q_SIGNALS:
    // A click in the model view on a node, member, support symbol or load
    // symbol: the row it was drawn from. A click on empty space sends nothing.
    void itemClicked(korvel::ItemRef item);
    // The influence line drawn in the view "影响线" changed (null: none);
    // `summary` is its line of text.
    void influenceChanged(std::shared_ptr<const korvel::InfluenceLine> line,
                          const QString& summary);
    // A change drawn with the mouse, with the drawing bar's values.
    void drawRequested(const korvel::DrawRequest& request);

  private:
    // How the zoom follows new content: kept while the nodes stay where they
    // were, else fitted anew (Refit), or the typing rule of followNodes.
    enum class Zoom { Refit, Follow };
    void buildWindow();
    void place();
    void setContent(GraphContent content, Zoom rule = Zoom::Refit);
    void showView(View view);
    void failed(const QString& headline, const QString& reason);
    void influenceClicked(QPointF at);
    void influenceLineChanged(bool picked);
    bool viewEnabled(View v) const;
    void toolChanged(DrawTool tool);
    void drawMissed(DrawTool tool);
    // The part of the frame plane the picture keeps while drawing.
    NodeBox drawingBox() const;

    Dialogs& dialogs_;
    Printer& printer_;
    GraphContent content_;
    std::array<QRadioButton*, 7> Optview{};
    QPushButton* Comfit = nullptr;
    QPushButton* Comexport = nullptr;
    QPushButton* Comprint = nullptr;
    QLabel* Labstate = nullptr;
    QLabel* Labprobe = nullptr;
    InfluencePanel* influence_ = nullptr;
    DrawBar* drawBar_ = nullptr;
    Picgraph* picgraph_ = nullptr;
    // While the frame is drawn, the picture keeps this part of the plane in
    // its place whatever the nodes do, until "适合窗口" or a new model.
    std::optional<NodeBox> drawBox_;
    QString exportName_;
    // The view last chosen; shown again as soon as the content can draw it.
    View chosen_ = View::Model;
    ItemRef highlight_;
    FrameModel pending_;
    std::vector<const QWidget*> keptInSight_;
    bool placed_ = false;
};

}  // namespace korvel
