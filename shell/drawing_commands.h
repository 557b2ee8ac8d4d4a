// The frame drawn with the mouse in the picture window, written into the
// raw data text: each drawn change becomes the edit of the text that
// rawdata/drawn_edits.h computes, applied by the document as one step of
// the text's undo, read at once as typing is read and shown at its line;
// a change that cannot be made is refused in the picture's state line.
// Also the menu "编辑": undo and redo of the text, typed or drawn.
#pragma once

#include <QObject>
#include <QString>

#include "graph/draw_request.h"

namespace korvel {

class ClassicEntry;
class FrameDocument;
class Frmgraph;
class LiveTyping;
struct MenuControls;
struct PicoutControls;

class DrawingCommands : public QObject {
    Q_OBJECT
  public:
    DrawingCommands(PicoutControls& panes, MenuControls& menus, FrameDocument& document,
                    LiveTyping& live, ClassicEntry& classic, Frmgraph& graph,
                    QObject* parent = nullptr);

    // A change drawn in the picture window.
    void draw(const DrawRequest& request);

    void mnuundo_Click();
    void mnuredo_Click();

  private:
    // The edit of the text for `request`; throws DrawRefusal.
    DrawnEdit editFor(const DrawRequest& request) const;
    static QString doneText(const DrawRequest& request, const DrawnEdit& edit);
    // Whether the pane may be undone from where the keys were pressed: the
    // main window or the picture window.
    bool fromOurWindows() const;
    void followRoad();

    PicoutControls& panes_;
    MenuControls& menus_;
    FrameDocument& document_;
    LiveTyping& live_;
    ClassicEntry& classic_;
    Frmgraph& graph_;
};

}  // namespace korvel
