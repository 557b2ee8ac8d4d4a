// The start window: the choice between the classic text input ("古典式")
// and the guided input ("现代式"), with a preview of each.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QToolButton;

namespace korvel {

class Dialogs;
class Frmain;
class Picture;
class Printer;

class Fmodel : public QWidget {
    Q_OBJECT
  public:
    Fmodel(Dialogs& dialogs, Printer& printer);
    ~Fmodel() override;

    QGroupBox* Frame1 = nullptr;
    // Comfs[0] "古典式", Comfs[1] "现代式".
    std::array<QToolButton*, 2> Comfs{};
    QLabel* L2 = nullptr;
    QLabel* Label1 = nullptr;
    Picture* Picture1 = nullptr;
    Picture* I1 = nullptr;
    Picture* I2 = nullptr;

    void Comfs_Click(int index);
    void Comfs_MouseMove(int index);
    // Opens a raw data file named at start-up: the classic input with the
    // file loaded as "置入数据文件(&I)" loads it. A file that cannot be read
    // is reported and the start window stays; returns whether it opened.
    bool openDataFile(const QString& fileName);

    // The main window, or null before the first choice created it.
    Frmain* mainWindow() const { return main_.get(); }
    // What ends the program (the application's event loop by default).
    void setProgramEnd(std::function<void()> endProgram);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildChoices();
    void buildPreview();
    Frmain& frmain();

    Dialogs& dialogs_;
    Printer& printer_;
    std::unique_ptr<Frmain> main_;
    std::function<void()> endProgram_;
};

}  // namespace korvel
