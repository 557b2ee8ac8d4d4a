/*
 * The Edit menu's items follow Tsend1's undo and redo signals, and, after the document replaces
 * its text, the document text's own undo state. Each drawn request is turned into an edit of the
 * current plain text, applied by the document, then read by LiveTyping before the picture's state
 * line is written, so the picture and the panels show the new text together. A refusal thrown
 * while the edit is computed reaches the state line with the error flag set. Every model read sets
 * again whether the picture may draw.
 */
#include "shell/drawing_commands.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <string>

#include "graph/frmgraph.h"
#include "rawdata/drawn_edits.h"
#include "shell/classic_entry.h"
#include "shell/live_typing.h"
#include "ui/controls.h"
#include "ui/frame_document.h"

namespace korvel {

namespace {

const QString kGuidedRoad =
    QStringLiteral("现代式输入在输入面板中逐项输入，不能在图上画；画图请用古典式输入");
const QString kReportShown = QStringLiteral(
    "左边窗格中是计算结果，不是原始数据：请先置入数据文件或开始新的计算，再在图上画");

QString number(long n) { return QString::number(n); }

}  // namespace

DrawingCommands::DrawingCommands(PicoutControls& panes, MenuControls& menus,
                                 FrameDocument& document, LiveTyping& live, ClassicEntry& classic,
                                 Frmgraph& graph, QObject* parent)
    : QObject(parent),
      panes_(panes),
      menus_(menus),
      document_(document),
      live_(live),
      classic_(classic),
      graph_(graph) {
    connect(&graph_, &Frmgraph::drawRequested, this, &DrawingCommands::draw);
    connect(menus_.mnuundo, &QAction::triggered, this, &DrawingCommands::mnuundo_Click);
    connect(menus_.mnuredo, &QAction::triggered, this, &DrawingCommands::mnuredo_Click);
    connect(panes_.Tsend1, &QPlainTextEdit::undoAvailable, menus_.mnuundo, &QAction::setEnabled);
    connect(panes_.Tsend1, &QPlainTextEdit::redoAvailable, menus_.mnuredo, &QAction::setEnabled);
    // A load or a road change is followed by a model read, so drawing permission always matches
    // the latest source.
    connect(&document_, &FrameDocument::modelRead, this, &DrawingCommands::followRoad);
    // A text put in place (a load, a report) starts an undo history of its own.
    connect(&document_, &FrameDocument::textReplaced, this, [this] {
        menus_.mnuundo->setEnabled(document_.text().isUndoAvailable());
        menus_.mnuredo->setEnabled(document_.text().isRedoAvailable());
    });
}

// The frame is drawn on the classic road only: the guided road's model is
// its panels' rows, which have no text to edit.
void DrawingCommands::followRoad() {
    const bool guided = document_.source() == FrameDocument::Source::GuidedRows;
    // kGuidedRoad is passed along as the reason drawing is not allowed.
    graph_.setDrawingAllowed(!guided, kGuidedRoad);
}

// The picture asks only while drawing is allowed (followRoad).
void DrawingCommands::draw(const DrawRequest& request) {
    // editFor throws before applyDrawnEdit runs, so a refused request leaves the text unchanged.
    try {
        const DrawnEdit edit = editFor(request);
        document_.applyDrawnEdit(edit);
        live_.readNow();
        // edit.made is tested first: only an edit that made an item has one to show.
        if (edit.made) live_.showItem(edit.made);
        graph_.drawState(doneText(request, edit), false);
    } catch (const DrawRefusal& refusal) {
        graph_.drawState(QString::fromStdString(refusal.what()), true);
    }
}

DrawnEdit DrawingCommands::editFor(const DrawRequest& r) const {
    // A report in the pane is results, not raw data, so it cannot be edited by drawing.
    if (document_.hasReport()) throw DrawRefusal(kReportShown.toStdString());
    // The edit is computed from the pane's current text and the classic format text, so it works
    // on whatever was typed last.
    const DrawnText text(document_.plainText().toStdString(), classic_.formatText.toStdString());
    switch (r.tool) {
        case DrawTool::Member:
            return text.addMember(r.a, r.b, r.member);
        case DrawTool::Support:
            return text.setSupport(r.item.row, r.support);
        case DrawTool::NodalLoad:
            return text.setNodalLoad(r.item.row, r.nodalLoad);
        case DrawTool::MemberLoad:
            return text.setMemberLoad(r.item.row, r.memberLoad);
        case DrawTool::Delete:
            return text.removeRow(r.item);
        case DrawTool::Select:
            return text.moveNode(r.item.row, r.x, r.y);
    }
    // Reached only when the tool holds a value outside the listed cases.
    throw DrawRefusal("未知的画图工具");
}

QString DrawingCommands::doneText(const DrawRequest& r, const DrawnEdit& edit) {
    // The made row is used only in the Member text; the other tools name the row they acted on.
    const QString made = number(edit.made.row);
    switch (r.tool) {
        case DrawTool::Member:
            return QStringLiteral("已画单元 %1").arg(made);
        case DrawTool::Support:
            return QStringLiteral("已写入结点 %1 的支座").arg(number(r.item.row));
        case DrawTool::NodalLoad:
            return QStringLiteral("已写入结点 %1 的结点荷载").arg(number(r.item.row));
        case DrawTool::MemberLoad:
            return QStringLiteral("已写入单元 %1 的杆件荷载").arg(number(r.item.row));
        case DrawTool::Delete:
            return QStringLiteral("已删除");
        case DrawTool::Select:
            return QStringLiteral("已移动结点 %1").arg(number(r.item.row));
    }
    return {};
}

bool DrawingCommands::fromOurWindows() const {
    const QWidget* active = QApplication::activeWindow();
    // A null active window counts as ours, as does the window holding Tsend1 and the picture
    // window.
    return active == nullptr || active == panes_.Tsend1->window() || active == &graph_;
}

// Undone in the pane, so its cursor goes to the change; read at once, as a
// drawn change is.
void DrawingCommands::mnuundo_Click() {
    // Keys pressed in another window, or with nothing to undo, leave the pane as it is.
    if (!fromOurWindows() || !document_.text().isUndoAvailable()) return;
    panes_.Tsend1->undo();
    live_.readNow();
}

// Same checks as undo, with the redo state of the text.
void DrawingCommands::mnuredo_Click() {
    if (!fromOurWindows() || !document_.text().isRedoAvailable()) return;
    panes_.Tsend1->redo();
    live_.readNow();
}

}  // namespace korvel
