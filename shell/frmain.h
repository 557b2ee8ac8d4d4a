// The main window: the guided input panel, the text panes of the classic
// input and of the report, the banner and the menu bar. The window class
// holds the controls and the document of the work, and the layouts (layouts.cpp)
// and the shell's menu commands (shell_menus.cpp). The classic text input,
// the computation command and the file commands (shell/), the guided input
// (guided/) and the data lists with their review (review/) are parts of
// their own, given the controls they use; the window wires them.
#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>

#include "shell/file_commands.h"
#include "ui/controls.h"
#include "ui/frame_document.h"

class QTreeWidgetItem;

namespace korvel {

class ClassicEntry;
class ComputationCommand;
class DataLists;
class DrawingCommands;
class Dialogs;
class FileDialogControl;
class GuidedInput;
class ListReview;
class Frmabout;
class Frmgraph;
class FrameDocument;
class LiveTyping;
class PendingRow;
class MirrorPane;
class Printer;
class RawTextEdit;
class SheetCommands;

class Frmain : public QMainWindow,
               public WindowControls,
               public FrmplanControls,
               public PicoutControls,
               public MenuControls {
    Q_OBJECT
    // The work this window shows; the windows follow its signals.
    std::unique_ptr<FrameDocument> document_;

  public:
    Frmain(Dialogs& dialogs, Printer& printer);
    ~Frmain() override;

    FrameDocument& document() const { return *document_; }
    // The shared open/save dialog object.
    FileDialogControl* sfile = nullptr;

    Dialogs& dialogs() { return dialogs_; }
    Printer& printer() { return printer_; }

    // The start window that "新的计算(&C)" shows again.
    void setStartWindow(QWidget* startWindow) { startWindow_ = startWindow; }
    // What ends the program (the application's event loop by default).
    void setProgramEnd(std::function<void()> endProgram) { endProgram_ = std::move(endProgram); }

    // Tsend1 and Tsend as what they are: the raw data / report pane with
    // line numbers, and the report's mirror that is filled on demand.
    RawTextEdit* rawPane() const;
    MirrorPane* mirror() const;

    // Layouts (layouts.cpp).
    void baselayout();
    void mlayout();
    // Stretches the panes and lists with a client area larger than the
    // start size (stretch.cpp); the twips geometry stays as set.
    void applyStretch();
    // The client height in twips that the guided panel and its lists are
    // laid out for by the current layout: a taller client area adds to the
    // lists, a lower one cuts them off.
    void setPlanHeight(int twips);

    // The guided input, the data lists and their review; the window
    // wires its controls to them.
    GuidedInput& guided() { return *guided_; }
    DataLists& lists() { return *lists_; }
    ListReview& review() { return *review_; }
    // The classic text input, the computation command and the file menu.
    ClassicEntry& classic() { return *classic_; }
    ComputationCommand& computation() { return *computation_; }
    FileCommands& files() { return *files_; }
    // The reading of the classic text while it is typed.
    LiveTyping& liveTyping() { return *live_; }
    // The frame drawn in the picture window, and the menu "编辑".
    DrawingCommands& drawing() { return *drawing_; }
    // The illustrated calculation sheet of the file menu.
    SheetCommands& sheet() { return *sheet_; }

    // Menu commands of the shell (shell_menus.cpp).
    void mnucomput_Click();
    void mnucalc_Click();
    void mnuabout_Click();
    // Whether Tsend1 shows the report of a completed computation.
    bool hasReport() const;
    // The about box, or null while it has not been created.
    Frmabout* aboutBox() const { return about_.get(); }
    // The picture window "结构图", kept in step with the model and the computation.
    Frmgraph& graphWindow() const { return *graph_; }

    // Leads to the row `item` was entered as: its line in Tsend1 on the
    // classic road, its row in its list view on the guided road.
    void showItem(const ItemRef& item);

    // Whether the window has been shown: from then on its place and size
    // are the user's, and the layouts leave them (layouts.cpp).
    bool shownBefore() const { return shownBefore_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void buildWindow();
    void buildImageLists();
    void buildParts();
    void connectHandlers();
    void connectGuided();
    void buildCommands();
    void followDocument();
    void showDocumentText();
    void followTyping();

    Dialogs& dialogs_;
    Printer& printer_;
    QWidget* startWindow_ = nullptr;
    std::unique_ptr<Frmabout> about_;
    Frmgraph* graph_ = nullptr;
    std::unique_ptr<DataLists> lists_;
    std::unique_ptr<ListReview> review_;
    std::unique_ptr<GuidedInput> guided_;
    std::unique_ptr<ComputationCommand> computation_;
    std::unique_ptr<ClassicEntry> classic_;
    std::unique_ptr<FileCommands> files_;
    LiveTyping* live_ = nullptr;
    PendingRow* pending_ = nullptr;
    DrawingCommands* drawing_ = nullptr;
    std::unique_ptr<SheetCommands> sheet_;
    std::function<void()> endProgram_;
    bool shownBefore_ = false;
    int planHeight_ = 0;  // 0: the start layout's client height
};

}  // namespace korvel
