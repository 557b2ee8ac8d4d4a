// The main window: the guided input panel, the text panes of the classic
// input and of the report, the banner and the menu bar. The window class
// holds the controls and the frame state; its procedures live in files by
// subject: classic_entry.cpp (classic text input), computation.cpp (the
// command "开始计算"), layouts.cpp, shell_menus.cpp and file_commands.cpp.
// The guided input (guided/) and the data lists with their review
// (review/) are parts of their own, given the controls they use.
#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "model/errors.h"
#include "model/frame.h"
#include "rawdata/record_lines.h"
#include "ui/controls.h"

class QMimeData;
class QTreeWidgetItem;

namespace korvel {

class DataLists;
class Dialogs;
class FileDialogControl;
class GuidedInput;
class ListReview;
class Frmabout;
class Frmgraph;
class MirrorPane;
class Printer;
class RawTextEdit;

// The local `.dat` file that `data` carries (a single dropped file), or an
// empty text.
QString droppedDataFile(const QMimeData* data);

class Frmain : public QMainWindow,
               public WindowControls,
               public FrmplanControls,
               public PicoutControls,
               public MenuControls {
    Q_OBJECT
  public:
    Frmain(Dialogs& dialogs, Printer& printer);
    ~Frmain() override;

    // Model, analysis values and interface flags of this window.
    Frame frame;
    // The format guide of the classic input; built by classicsetup and
    // kept until the program ends.
    QString formatText;
    // The shared open/save dialog object.
    FileDialogControl* sfile = nullptr;

    Dialogs& dialogs() { return dialogs_; }
    Printer& printer() { return printer_; }

    // The start window that "新的计算(&C)" shows again.
    void setStartWindow(QWidget* startWindow) { startWindow_ = startWindow; }
    // What ends the program (the application's event loop by default).
    void setProgramEnd(std::function<void()> endProgram) { endProgram_ = std::move(endProgram); }

    // Classic text input (classic_entry.cpp).
    void classicsetup();
    void Comsee_Click();
    void Tsend1_Change();
    void Comend_Click();
    // The first steps of the two-pane arrangement, shared by classicsetup,
    // Comsee_Click and the file load: Tsend1 at 4455 twips, tooltip "双屏",
    // L11 visible, L1 and Comsee moved to their two-pane places.
    void twoPaneFrame();

    // The computation command (computation.cpp).
    void Commdf_Click();
    void giandata();
    // The error path of a computation: empties the report panes, gives a
    // raw data text computed on the classic road back to Tsend1 with the
    // faulty line marked, and shows "数据有误，请你检查！" with the reason.
    void showComputationError(const QString& reason, const ErrorPlace& place);
    // Leads the user to `place` in the raw data text in Tsend1.
    void markFault(const ErrorPlace& place);

    // Tsend1 and Tsend as what they are: the raw data / report pane with
    // line numbers, and the report's mirror that is filled on demand.
    RawTextEdit* rawPane() const;
    MirrorPane* mirror() const;
    // The text of Tsend, the mirror filled first.
    QString tsendText();

    // Layouts (layouts.cpp).
    void baselayout();
    void mlayout();
    // Stretches the panes and lists with a client area larger than the
    // start size (stretch.cpp); the twips geometry stays as set.
    void applyStretch();

    // The guided input, the data lists and their review; the window
    // wires its controls to them.
    GuidedInput& guided() { return *guided_; }
    DataLists& lists() { return *lists_; }
    ListReview& review() { return *review_; }

    // Menu commands of the shell (shell_menus.cpp).
    void mnucomput_Click();
    void mnucalc_Click();
    void mnuabout_Click();
    // The file menu (file_commands.cpp).
    void mnudata_Click();
    void mnusaved_Click();
    void mnusave_Click();
    void mnuprint_Click();
    void mnuexit_Click();
    // Loads a raw data file as "置入数据文件(&I)" does after its dialog; a
    // file that cannot be read is reported and changes nothing. Returns
    // whether the file was loaded.
    bool loadDataFile(const QString& fileName);
    // Whether leaving the program may go on: asks "您要存盘吗？" when work
    // would be lost. Yes saves that work and Cancel stays; both return
    // false, and the program keeps running. No returns true.
    bool mayEndProgram();
    // Whether Tsend1 shows the report of a completed computation.
    bool hasReport() const { return hasReport_; }
    // The about box, or null while it has not been created.
    Frmabout* aboutBox() const { return about_.get(); }
    // The picture window "结构图", kept in step with the model and the computation.
    Frmgraph& graphWindow() const { return *graph_; }

    // The titles T1(0..2) into the frame's heading texts and back.
    void headingsToFrame();
    void headingsFromFrame();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    // What leaving the program now would lose.
    enum class UnsavedWork { Nothing, Report, RawText, GuidedRows };

    void buildWindow();
    void buildImageLists();
    void buildParts();
    void connectHandlers();
    void connectGuided();
    bool exitCommand();
    UnsavedWork unsavedWork() const;
    void saveWork(UnsavedWork work);
    void saveRawText(const QString& text);
    void guardGuide();
    bool saveThroughTsend(const QString& title, const QString& filter, const QString& text);
    void fileFailed(const QString& headline, const QString& reason);

    Dialogs& dialogs_;
    Printer& printer_;
    QWidget* startWindow_ = nullptr;
    std::unique_ptr<Frmabout> about_;
    Frmgraph* graph_ = nullptr;
    std::unique_ptr<DataLists> lists_;
    std::unique_ptr<ListReview> review_;
    std::unique_ptr<GuidedInput> guided_;
    std::function<void()> endProgram_;
    // The line of each row of the raw data text read last.
    RecordLines recordLines_;
    // The raw data text of a computation started by "输入完毕", while it runs.
    std::optional<QString> classicText_;
    // Whether that text had been typed since it was last loaded or saved.
    bool classicTextTyped_ = false;
    bool computationFailed_ = false;
    bool hasReport_ = false;
};

}  // namespace korvel
