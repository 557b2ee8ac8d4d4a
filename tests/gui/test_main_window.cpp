// The main window at its creation: every control by name, kind, first text
// and state, the geometry in twips, the stacking, the colours, the menu bar.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>

#include "common/case_printer.h"
#include "fake_dialogs.h"
#include "gui_helpers.h"
#include "shell/classic_entry.h"
#include "shell/frmain.h"
#include "ui/picture.h"
#include "ui/twips.h"

namespace korvel::test {
namespace {

using test::PrintTo;

// Each test gets a freshly built Frmain that is handed the fake dialogs and the fake printer.
// Members are initialised in the order they are declared, so both fakes already exist when w is
// built.
class MainWindowTest : public ::testing::Test {
  protected:
    FakeDialogs dialogs;
    FakePrinter printer;
    Frmain w{dialogs, printer};
};

TEST_F(MainWindowTest, CaptionAndClientArea) {
    EXPECT_EQ(w.windowTitle(), QStringLiteral("结构力学"));
    const QWidget* client = w.centralWidget();
    // The client area is compared in pixels through Twips::toPx. The expected size of 8925 by 7335
    // twips therefore follows the conversion, whatever it yields on the machine running the test.
    EXPECT_EQ(client->width(), Twips::toPx(8925));
    EXPECT_EQ(client->height(), Twips::toPx(7335));
}

TEST_F(MainWindowTest, StartStateOfTheGuidedControls) {
    // Of the seven list views and the seven panels, only index 0 starts shown. Every index is
    // checked, so any other one being shown fails, and the message names its index.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(shownIn(control(&w, "lvListView", i)), i == 0) << "lvListView(" << i << ")";
        EXPECT_EQ(shownIn(control(&w, "P", i)), i == 0) << "P(" << i << ")";
    }
    // Cominput(0) is the confirm button, shown at start. Cominput(1) is the next button, hidden at
    // start but already carrying its text.
    auto& confirm = control<QPushButton>(&w, "Cominput", 0);
    auto& next = control<QPushButton>(&w, "Cominput", 1);
    EXPECT_TRUE(shownIn(confirm));
    EXPECT_EQ(confirm.text(), QStringLiteral("确定"));
    EXPECT_FALSE(shownIn(next));
    EXPECT_EQ(next.text(), QStringLiteral("下一个"));
    auto& compute = control<QPushButton>(&w, QStringLiteral("Commdf"));
    EXPECT_FALSE(shownIn(compute));
    EXPECT_EQ(compute.text(), QStringLiteral("开始计算"));
    // The three paging buttons start disabled. Their texts are checked in index order: previous
    // page, next page, modify.
    const char* paging[3] = {"上一页", "下一页", "修改"};
    for (int i = 0; i < 3; ++i) {
        auto& b = control<QPushButton>(&w, "Comcleck", i);
        EXPECT_FALSE(b.isEnabled()) << "Comcleck(" << i << ")";
        EXPECT_EQ(b.text(), QString::fromUtf8(paging[i]));
    }
    auto& end = control<QPushButton>(&w, QStringLiteral("Comend"));
    EXPECT_TRUE(end.isEnabled());
    EXPECT_TRUE(shownIn(end));
    EXPECT_EQ(end.text(), QStringLiteral("输入完毕"));
    EXPECT_EQ(control<QGroupBox>(&w, QStringLiteral("F1")).title(), QStringLiteral("标题输入："));
    // The eight Imao pictures start empty, while each of the eight Imbutton pictures already holds
    // an image.
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(control<Picture>(&w, "Imao", i).picture().isEmpty()) << "Imao(" << i << ")";
        EXPECT_FALSE(control<Picture>(&w, "Imbutton", i).picture().isEmpty());
    }
}

// First texts of the text and combo boxes.
struct FirstText {
    const char* name;
    const char* text;
};

// Deriving from MainWindowTest gives each parameter its own freshly built window.
class FirstTextTest : public MainWindowTest, public ::testing::WithParamInterface<FirstText> {};

// The text is chosen by the control's kind: a line edit's text, a combo box's current text, a
// label's text, or the plain text of either kind of edit. Any other kind throws ControlError
// naming the control, so a wrong parameter fails with a readable message instead of comparing an
// empty string.
QString textOf(QWidget& c) {
    if (auto* e = qobject_cast<QLineEdit*>(&c)) return e->text();
    if (auto* b = qobject_cast<QComboBox*>(&c)) return b->currentText();
    if (auto* l = qobject_cast<QLabel*>(&c)) return l->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(&c)) return p->toPlainText();
    if (auto* t = qobject_cast<QTextEdit*>(&c)) return t->toPlainText();
    throw ControlError(c.objectName().toStdString() + " has no text");
}

// The name may carry an index in parentheses, as "T1(0)". The same form is passed to control to
// find the widget.
TEST_P(FirstTextTest, Reads) {
    EXPECT_EQ(textOf(control(&w, QString::fromUtf8(GetParam().name))),
              QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Controls, FirstTextTest,
    ::testing::Values(FirstText{"T1(0)", "平面刚结构1"}, FirstText{"T1(1)", "VS-100"},
                      FirstText{"T1(2)", ""}, FirstText{"t2(0)", "2.1e8"}, FirstText{"t2(1)", "2"},
                      FirstText{"t2(2)", "3"}, FirstText{"t2(3)", "3"}, FirstText{"t2(4)", "1"},
                      FirstText{"C3(0)", "1"}, FirstText{"C3(1)", "2"},
                      FirstText{"T3(0)", "102e-4"}, FirstText{"T3(1)", "32240e-8"},
                      FirstText{"T4(0)", "0"}, FirstText{"T4(1)", "0"}, FirstText{"C5", "1"},
                      FirstText{"Labvs", "VS2："}, FirstText{"T5", "0"}, FirstText{"C6", "1"},
                      FirstText{"T6(0)", ""}, FirstText{"T6(1)", "0"}, FirstText{"T6(2)", "-20"},
                      FirstText{"T6(3)", "0"}, FirstText{"C7", "1"}, FirstText{"T7(0)", ""},
                      FirstText{"T7(1)", "-40"}, FirstText{"T7(2)", "2"}, FirstText{"Tsend2", ""},
                      FirstText{"Tsend1", ""}, FirstText{"Tsend", ""}, FirstText{"L11", "输入格式"},
                      FirstText{"L1", "数据输入"}, FirstText{"Label2", "平面刚架静力辅助设计"}),
    [](const auto& info) {
        // Parameterised test names may hold only letters, digits and underscores, so "T4(1)"
        // becomes "T4_1".
        QString name = QString::fromUtf8(info.param.name);
        name.replace(QLatin1Char('('), QLatin1Char('_')).remove(QLatin1Char(')'));
        return name.toStdString();
    });

// Tsend1 must be a plain text edit, while Tsend and Tsend2 are rich text edits that refuse rich
// text. The seven list views are flat, the five text-bearing combos are editable and the two
// ICombo lists are not. The image lists hold 3 and 7 images, and Comsee shows no text, only its
// tooltip.
TEST_F(MainWindowTest, KindsOfTheControls) {
    EXPECT_NE(qobject_cast<QPlainTextEdit*>(&control(&w, QStringLiteral("Tsend1"))), nullptr);
    for (const char* pane : {"Tsend", "Tsend2"}) {
        auto* rich = qobject_cast<QTextEdit*>(&control(&w, QString::fromUtf8(pane)));
        ASSERT_NE(rich, nullptr) << pane;
        EXPECT_FALSE(rich->acceptRichText()) << pane;
    }
    for (int i = 0; i < 7; ++i) {
        EXPECT_FALSE(control<QTreeWidget>(&w, "lvListView", i).rootIsDecorated());
    }
    for (const char* name : {"C3(0)", "C3(1)", "C5", "C6", "C7"}) {
        EXPECT_TRUE(control<QComboBox>(&w, QString::fromUtf8(name)).isEditable()) << name;
    }
    for (const char* name : {"ICombo1", "ICombo2"}) {
        EXPECT_FALSE(control<QComboBox>(&w, QString::fromUtf8(name)).isEditable()) << name;
    }
    EXPECT_EQ(control<ImageList>(&w, QStringLiteral("ImageList1")).count(), 3);
    EXPECT_EQ(control<ImageList>(&w, QStringLiteral("ImageList2")).count(), 7);
    EXPECT_EQ(control<QPushButton>(&w, QStringLiteral("Comsee")).toolTip(), QStringLiteral("双屏"));
    EXPECT_TRUE(control<QPushButton>(&w, QStringLiteral("Comsee")).text().isEmpty());
}

// t2(4), the load-case field, is read-only and keeps its own base and text colours. Its neighbour
// t2(3) stays editable, so the lock is on that one field only.
TEST_F(MainWindowTest, LoadCaseFieldIsLockedInItsColours) {
    auto& cases = control<QLineEdit>(&w, "t2", 4);
    EXPECT_TRUE(cases.isReadOnly());
    EXPECT_EQ(cases.palette().color(QPalette::Base), QColor(255, 192, 255));
    EXPECT_EQ(cases.palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_FALSE(control<QLineEdit>(&w, "t2", 3).isReadOnly());
}

TEST_F(MainWindowTest, PanelColours) {
    const QColor peach(255, 224, 192);
    // Both properties are checked for each panel because a palette's Window colour is only painted
    // when autoFillBackground is set.
    for (const char* name : {"FrmainClient", "Frmplan", "Picleck", "Picinput", "Picout"}) {
        auto& panel = control(&w, QString::fromUtf8(name));
        EXPECT_TRUE(panel.autoFillBackground()) << name;
        EXPECT_EQ(panel.palette().color(QPalette::Window), peach) << name;
    }
    EXPECT_EQ(control(&w, QStringLiteral("Label2")).palette().color(QPalette::WindowText),
              QColor(0, 0, 128));
    EXPECT_EQ(control(&w, QStringLiteral("Labvs")).palette().color(QPalette::WindowText),
              QColor(255, 0, 0));
}

struct StartGeometry {
    const char* name;
    int left, top, width, height;
};

class StartGeometryTest : public MainWindowTest,
                          public ::testing::WithParamInterface<StartGeometry> {};

// Twips::left, top, width and height read the position back in twips. The pixel geometry is then
// compared with each value converted on its own. For example, lvListView(0) must sit at toPx(120),
// toPx(240) with a size of toPx(7000) by toPx(1095).
TEST_P(StartGeometryTest, InTwipsAndPixels) {
    const StartGeometry& g = GetParam();
    auto& c = control(&w, QString::fromUtf8(g.name));
    EXPECT_EQ(Twips::left(&c), g.left);
    EXPECT_EQ(Twips::top(&c), g.top);
    EXPECT_EQ(Twips::width(&c), g.width);
    EXPECT_EQ(Twips::height(&c), g.height);
    EXPECT_EQ(c.geometry(), QRect(Twips::toPx(g.left), Twips::toPx(g.top), Twips::toPx(g.width),
                                  Twips::toPx(g.height)));
}

INSTANTIATE_TEST_SUITE_P(
    Controls, StartGeometryTest,
    ::testing::Values(
        StartGeometry{"Frmplan", 0, 3120, 8895, 6375}, StartGeometry{"F2", 0, 4680, 8970, 1500},
        StartGeometry{"lvListView(0)", 120, 240, 7000, 1095},
        StartGeometry{"lvListView(6)", 120, 240, 7000, 1095},
        StartGeometry{"Picleck", 6240, 240, 2655, 1150},
        StartGeometry{"Picture1", 120, 120, 2625, 4530}, StartGeometry{"F1", 2880, 0, 6135, 4575},
        StartGeometry{"P(0)", 120, 240, 4815, 4095}, StartGeometry{"P(6)", 120, 240, 4815, 4095},
        StartGeometry{"Picout", 0, 840, 8895, 6615}, StartGeometry{"Tsend1", 120, 360, 4455, 5535},
        StartGeometry{"Tsend2", 4680, 360, 4215, 5535},
        StartGeometry{"Tsend", 4680, 360, 4200, 5475}, StartGeometry{"L1", 1400, 0, 2175, 615},
        StartGeometry{"L11", 4560, 0, 4695, 615}, StartGeometry{"Comsee", 3400, 50, 375, 300},
        StartGeometry{"Comend", 4080, 6000, 1095, 375},
        StartGeometry{"Label2", 840, 120, 7200, 720}),
    [](const auto& info) {
        // The same renaming as for the first texts, so "P(6)" becomes "P_6".
        QString name = QString::fromUtf8(info.param.name);
        name.replace(QLatin1Char('('), QLatin1Char('_')).remove(QLatin1Char(')'));
        return name.toStdString();
    });

// What the user sees where controls overlap, in the shown window.
TEST_F(MainWindowTest, StackingDecidesWhatIsSeen) {
    // The window is shown because isVisible is false for every widget of a hidden window, and the
    // test later relies on it.
    w.show();
    QWidget* client = w.centralWidget();
    // seenAt maps a point given in c's own coordinates into the client area and returns the
    // topmost widget there. That widget may be a descendant of the control seen, such as a text
    // edit's viewport, which is why most checks use isAncestorOf.
    const auto seenAt = [&](const QWidget& c, QPoint local) {
        return client->childAt(c.mapTo(client, local));
    };
    auto& frmplan = control(&w, QStringLiteral("Frmplan"));
    auto& picout = control(&w, QStringLiteral("Picout"));
    // Frmplan (from 3120) covers the lower part of Picout (from 840).
    const QPoint inBoth = frmplan.geometry().topLeft() + QPoint(5, 5);
    // At a point 5 pixels inside Frmplan's top-left corner, either Frmplan itself or one of its
    // children is topmost.
    EXPECT_TRUE(frmplan.isAncestorOf(client->childAt(inBoth)) ||
                client->childAt(inBoth) == &frmplan);
    // Picout's upper part and the banner above it stay visible.
    auto& tsend1 = control(&w, QStringLiteral("Tsend1"));
    EXPECT_TRUE(tsend1.isAncestorOf(seenAt(tsend1, QPoint(10, 10))));
    auto& banner = control(&w, QStringLiteral("Label2"));
    EXPECT_EQ(seenAt(banner, QPoint(banner.width() / 2, 5)), &banner);
    // A visible Tsend2 covers Tsend completely.
    auto& tsend2 = control(&w, QStringLiteral("Tsend2"));
    auto& tsend = control(&w, QStringLiteral("Tsend"));
    // One point near Tsend's left edge and one 20 pixels from its right edge show that Tsend2
    // covers it across its whole width.
    EXPECT_TRUE(tsend2.isAncestorOf(seenAt(tsend, QPoint(20, 20))));
    EXPECT_TRUE(tsend2.isAncestorOf(seenAt(tsend, QPoint(tsend.width() - 20, 60))));
    // The toggle lies above the heading it overlaps.
    auto& comsee = control(&w, QStringLiteral("Comsee"));
    EXPECT_EQ(seenAt(comsee, QPoint(3, 3)), &comsee);
    // So does Tsend1 widened over the whole panel.
    w.classic().Comsee_Click();
    EXPECT_FALSE(tsend2.isVisible());
    EXPECT_TRUE(tsend1.isAncestorOf(seenAt(tsend, QPoint(20, 20))));
    EXPECT_TRUE(tsend1.isAncestorOf(seenAt(tsend, QPoint(tsend.width() - 5, 60))));
    EXPECT_NE(picout.childAt(tsend.geometry().center()), &tsend);
}

// The defaults are no shortcut, enabled at start and a window-wide shortcut context, so the table
// spells out only the exceptions. An empty text marks a separator.
struct MenuItem {
    const char* menu;
    const char* name;
    const char* text;           // empty for a separator
    const char* shortcut = "";  // in portable form, empty for none
    bool enabled = true;        // at start
    // Undo and redo reach the text from the picture window too.
    Qt::ShortcutContext context = Qt::WindowShortcut;
};

TEST_F(MainWindowTest, MenuBarInOrderWithAccessKeysAndTheFileShortcuts) {
    // Within each menu the table's order is the expected order of its actions. Entries of
    // different menus are only filtered apart, not sorted.
    const MenuItem items[] = {
        {"mnufile", "mnucomput", "新的计算(&C)"},
        {"mnufile", "line1", ""},
        {"mnufile", "mnudata", "置入数据文件(&I)", "Ctrl+O"},
        {"mnufile", "mnusaved", "保存原始数据(&H)", "Ctrl+Shift+S"},
        {"mnufile", "mnusave", "保存计算结果(&S)", "Ctrl+S"},
        {"mnufile", "mnuprint", "打印(&P)", "Ctrl+P"},
        {"mnufile", "mnusheet", "导出图文计算书(PDF)…", "", false},
        {"mnufile", "mnusheetprint", "打印图文计算书…", "", false},
        {"mnufile", "line2", ""},
        {"mnufile", "mnuexit", "退出(&E)"},
        {"mnuedit", "mnuundo", "撤销", "Ctrl+Z", false, Qt::ApplicationShortcut},
        {"mnuedit", "mnuredo", "重做", "Ctrl+Shift+Z", false, Qt::ApplicationShortcut},
        {"mnutool", "mnucalc", "计算器(&D)"},
        {"mnutool", "mnugraph", "结构图形(&G)", "Ctrl+G"},
        {"mnuhelp", "mnuabout", "关于KORVEL(&A)"}};
    // The bar holds exactly four top-level actions. Each must open the QMenu found by the name at
    // the same position.
    const QList<QAction*> menus = w.menuBar()->actions();
    ASSERT_EQ(menus.size(), 4);
    const char* menuNames[4] = {"mnufile", "mnuedit", "mnutool", "mnuhelp"};
    const char* menuTexts[4] = {"文件(&F)", "编辑", "工具(&T)", "帮助(&H)"};
    for (int m = 0; m < 4; ++m) {
        auto& menu = control<QMenu>(&w, QString::fromUtf8(menuNames[m]));
        EXPECT_EQ(menus[m]->menu(), &menu);
        EXPECT_EQ(menu.title(), QString::fromUtf8(menuTexts[m]));
        QList<QAction*> actions = menu.actions();
        // k walks the menu's actions in step with that menu's table entries. ASSERT_LT stops the
        // test before indexing past the end when the menu has too few actions. The check after the
        // loop catches actions the table does not list.
        int k = 0;
        for (const MenuItem& item : items) {
            if (std::string(item.menu) != menuNames[m]) continue;
            ASSERT_LT(k, actions.size());
            QAction* a = actions[k++];
            EXPECT_EQ(a->objectName(), QString::fromUtf8(item.name));
            // An action must be a separator exactly when its table text is empty, and only
            // non-separators have their text compared.
            EXPECT_EQ(a->isSeparator(), *item.text == '\0') << item.name;
            if (*item.text != '\0') {
                EXPECT_EQ(a->text(), QString::fromUtf8(item.text));
            }
            // Shortcuts are compared in portable text, so "Ctrl+S" reads the same on every
            // platform. An empty string means the action has no shortcut.
            EXPECT_EQ(a->shortcut().toString(QKeySequence::PortableText),
                      QString::fromLatin1(item.shortcut))
                << item.name;
            EXPECT_EQ(a->shortcutContext(), item.context) << item.name;
            EXPECT_EQ(a->isEnabled(), item.enabled) << item.name;
        }
        EXPECT_EQ(k, actions.size()) << menuNames[m];
    }
}

// control and click throw a ControlError whose message names the control. Cominput(2) gets "does
// not exist", since only indices 0 and 1 are used above, and Comcleck(0) gets "is disabled", since
// it starts disabled. Each FAIL is reached only if the call before it did not throw.
TEST_F(MainWindowTest, MissingControlFailsByName) {
    try {
        control(&w, QStringLiteral("Cominput(2)"));
        FAIL() << "a control that does not exist was found";
    } catch (const ControlError& e) {
        EXPECT_STREQ(e.what(), "control Cominput(2) does not exist");
    }
    try {
        click(&w, QStringLiteral("Comcleck(0)"));
        FAIL() << "a disabled button was clicked";
    } catch (const ControlError& e) {
        EXPECT_STREQ(e.what(), "control Comcleck(0) is disabled");
    }
}

}  // namespace
}  // namespace korvel::test
