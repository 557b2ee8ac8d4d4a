// The main window: the guided input panel, the text panes of the classic
// input and of the report, the banner and the menu bar. The window class
// holds the controls and the frame state; its procedures live in files by
// subject: classic_entry.cpp (classic text input), computation.cpp (the
// command "开始计算"), layouts.cpp, shell_menus.cpp, file_commands.cpp and
// guided/.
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

class Dialogs;
class FileDialogControl;
class Frmabout;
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

    // Guided input (guided/): the set-up, the step sequence of "确定", the
    // row entry of "下一个", the load counts and the picture pickers.
    void guidesetup();
    void Cominput_Click(int index);
    void Comyes2_Click();
    void Comyes1_Click();
    void ICombo1_Click();
    void ICombo2_Click();
    // Why the fields of list `list`'s panel cannot be stored as a row (an
    // end node outside 16 bits, a number too large for the model); empty
    // when they can. The row entry and the correction both refuse such a row.
    QString storeRefusal(int list) const;

    // The seven data lists (review/): store procedures that write a list
    // row and the model together, showing lists, the step markers, and the
    // review with paging and correction.
    void add1();
    void add2();
    void addz1(int k);
    void addz2(int k);
    void addz3(int k);
    void addz4(int k);
    void addz5(int k);
    void seelist(int n);
    void headlay(int n);
    // Adds the columns of list n (captions and widths) in report view.
    void createColumns(int n);
    void check();
    void lvListView_ItemClick(int index, QTreeWidgetItem* item);
    void datatopic();
    void modify();
    void Comcleck_Click(int index);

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
    void connectHandlers();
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
