// The controls of the main window, grouped by the panel that holds them.
// The main window inherits the groups, so every control is a member of the window
// under its own name (Tsend1, Cominput[1], lvListView[4], T1[0]); each also
// carries that name as its objectName ("Tsend1", "Cominput(1)").
#pragma once

#include <array>

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;
class QTreeWidget;

namespace korvel {

class ImageList;
class Picture;

// The guided input panel and everything in it.
struct FrmplanControls {
    QFrame* Frmplan = nullptr;
    QFrame* F2 = nullptr;
    std::array<QTreeWidget*, 7> lvListView{};
    QFrame* Picleck = nullptr;
    std::array<QPushButton*, 3> Comcleck{};
    Picture* Picture1 = nullptr;
    std::array<Picture*, 8> Imbutton{};
    std::array<Picture*, 8> Imao{};
    QGroupBox* F1 = nullptr;
    QPushButton* Commdf = nullptr;
    std::array<Picture*, 7> P{};
    std::array<QLineEdit*, 3> T1{};
    std::array<QLineEdit*, 5> t2{};
    std::array<QComboBox*, 2> C3{};
    std::array<QLineEdit*, 2> T3{};
    std::array<QLineEdit*, 2> T4{};
    QComboBox* C5 = nullptr;
    QComboBox* ICombo1 = nullptr;
    QLabel* Labvs = nullptr;
    QLineEdit* T5 = nullptr;
    QComboBox* C6 = nullptr;
    std::array<QLineEdit*, 4> T6{};
    QPushButton* Comyes2 = nullptr;
    QComboBox* C7 = nullptr;
    std::array<QLineEdit*, 3> T7{};
    QPushButton* Comyes1 = nullptr;
    QComboBox* ICombo2 = nullptr;
    QFrame* Picinput = nullptr;
    std::array<QPushButton*, 2> Cominput{};
};

// The text panes of the classic input and of the report.
struct PicoutControls {
    QFrame* Picout = nullptr;
    QTextEdit* Tsend2 = nullptr;
    QPushButton* Comsee = nullptr;
    QPushButton* Comend = nullptr;
    QPlainTextEdit* Tsend1 = nullptr;
    QTextEdit* Tsend = nullptr;
    QLabel* L11 = nullptr;
    QLabel* L1 = nullptr;
    // Under Tsend1: what the raw data text typed so far reads as.
    QLabel* Labread = nullptr;
};

// The menu bar.
struct MenuControls {
    QMenu* mnufile = nullptr;
    QAction* mnucomput = nullptr;
    QAction* line1 = nullptr;
    QAction* mnudata = nullptr;
    QAction* mnusaved = nullptr;
    QAction* mnusave = nullptr;
    QAction* mnuprint = nullptr;
    QAction* mnusheet = nullptr;
    QAction* mnusheetprint = nullptr;
    QAction* line2 = nullptr;
    QAction* mnuexit = nullptr;
    QMenu* mnuedit = nullptr;
    QAction* mnuundo = nullptr;
    QAction* mnuredo = nullptr;
    QMenu* mnutool = nullptr;
    QAction* mnucalc = nullptr;
    QAction* mnugraph = nullptr;
    QMenu* mnuhelp = nullptr;
    QAction* mnuabout = nullptr;
};

// Controls of the window itself that belong to no panel.
struct WindowControls {
    ImageList* ImageList1 = nullptr;
    ImageList* ImageList2 = nullptr;
    QLabel* Label2 = nullptr;
};

}  // namespace korvel
