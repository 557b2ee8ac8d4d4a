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

#include "model/frame.h"
#include "shell/frmain_controls.h"

namespace korvel {

class Dialogs;
class FileDialogControl;
class Frmabout;
class Printer;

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

    // Layouts (layouts.cpp).
    void baselayout();
    void mlayout();

    // Guided input set-up (guided/guidesetup.cpp).
    void guidesetup();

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
    // The about box, or null while it has not been created.
    Frmabout* aboutBox() const { return about_.get(); }

    // The titles T1(0..2) into the frame's heading texts and back.
    void headingsToFrame();
    void headingsFromFrame();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void buildWindow();
    void connectHandlers();
    bool exitCommand();
    bool saveThroughTsend(const QString& title, const QString& filter, const QString& text);
    void fileFailed(const QString& headline, const QString& reason);

    Dialogs& dialogs_;
    Printer& printer_;
    QWidget* startWindow_ = nullptr;
    std::unique_ptr<Frmabout> about_;
    std::function<void()> endProgram_;
};

}  // namespace korvel
