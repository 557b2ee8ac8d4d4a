/*
 * Builds the main window's own controls: the text panel Picout with its panes, headings, buttons
 * and reading label, the banner label, and the menu bar with its four menus. Each control is
 * created, named and placed in one expression through `named`, and its pointer is stored in the
 * matching field of PicoutControls or MenuControls. Positions and sizes are in twips, given to
 * `Twips::setGeometry`. setBackground and setTextColor change only the widget's own palette, and
 * frmplan_build.cpp uses them as well.
 */
#include "shell/frmain_build.h"

#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

#include "ui/fonts.h"
#include "ui/mirror_pane.h"
#include "ui/picture.h"
#include "ui/raw_text_edit.h"
#include "ui/twips.h"

namespace korvel {

namespace {

const QColor kBannerColor(0, 0, 128);
// Side of the Comsee icon in pixels, not twips, so it does not scale with the twips conversion.
constexpr int kComseeIconPx = 16;

// Sets the object name and returns the same pointer with its own type, so a control can be
// created, named and stored in a single assignment.
template <class W>
W* named(W* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

QLabel* paneHeading(QWidget* parent, const QString& name, const QString& text) {
    auto* label = named(new QLabel(text, parent), name);
    // Centred across the pane, at the top so the pane below never covers it.
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

// Pane defaults to QTextEdit. Any type with setAcceptRichText, setLineWrapMode taking
// QTextEdit::NoWrap, and setFont works, as MirrorPane does for Tsend. Rich text is refused, lines
// never wrap, and the pane font is applied.
template <class Pane = QTextEdit>
Pane* richPane(QWidget* parent, const QString& name) {
    auto* pane = named(new Pane(parent), name);
    pane->setAcceptRichText(false);
    pane->setLineWrapMode(QTextEdit::NoWrap);
    pane->setFont(paneFont());
    return pane;
}

// The action belongs to the menu. Only its object name is added here.
QAction* item(QMenu* menu, const QString& name, const QString& text) {
    return named(menu->addAction(text), name);
}

QAction* separator(QMenu* menu, const QString& name) { return named(menu->addSeparator(), name); }

}  // namespace

// The Window role is set and auto-fill switched on, because a plain QWidget or QFrame does not
// paint its Window colour without auto-fill.
void setBackground(QWidget* w, const QColor& color) {
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, color);
    w->setPalette(palette);
    w->setAutoFillBackground(true);
}

// Sets both WindowText, which labels use, and Text, which editable widgets use, so one call
// colours either kind of widget.
void setTextColor(QWidget* w, const QColor& color) {
    QPalette palette = w->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    w->setPalette(palette);
}

// Stacking inside Picout follows creation order: the headings lowest, then
// Tsend, with Tsend2 and Tsend1 above it and the two buttons on top.
void buildPicout(QWidget* window, PicoutControls& c) {
    // Starts at 840 twips, just under the banner, which spans 120 to 840 (top 120 plus height
    // 720).
    c.Picout = named(new QFrame(window), QStringLiteral("Picout"));
    setBackground(c.Picout, kPanelColor);
    Twips::setGeometry(c.Picout, 0, 840, 8895, 6615);

    c.L1 = paneHeading(c.Picout, QStringLiteral("L1"), QStringLiteral("数据输入"));
    Twips::setGeometry(c.L1, 1400, 0, 2175, 615);
    c.L11 = paneHeading(c.Picout, QStringLiteral("L11"), QStringLiteral("输入格式"));
    Twips::setGeometry(c.L11, 4560, 0, 4695, 615);

    c.Tsend = richPane<MirrorPane>(c.Picout, QStringLiteral("Tsend"));
    // The program's own buffer; where it shows, it shows the format guide.
    c.Tsend->setReadOnly(true);
    Twips::setGeometry(c.Tsend, 4680, 360, 4200, 5475);
    c.Tsend2 = richPane(c.Picout, QStringLiteral("Tsend2"));
    // Has the same origin as Tsend but is 15 twips wider and 60 taller. Created later, it covers
    // Tsend wholly while both are visible.
    Twips::setGeometry(c.Tsend2, 4680, 360, 4215, 5535);

    c.Tsend1 = named(new RawTextEdit(c.Picout), QStringLiteral("Tsend1"));
    c.Tsend1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Both scroll bars stay on, so the viewport does not change size as lines grow or shrink.
    c.Tsend1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    c.Tsend1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    c.Tsend1->setFont(paneFont());
    Twips::setGeometry(c.Tsend1, 120, 360, 4455, 5535);

    c.Comsee = named(new QPushButton(c.Picout), QStringLiteral("Comsee"));
    c.Comsee->setIcon(svgIcon(QStringLiteral(":/comsee.svg")));
    c.Comsee->setIconSize(QSize(kComseeIconPx, kComseeIconPx));
    c.Comsee->setToolTip(QStringLiteral("双屏"));
    // Sits in L1's strip, which runs from 1400 to 3575 twips. Being created after the headings
    // keeps it above them.
    Twips::setGeometry(c.Comsee, 3400, 50, 375, 300);

    c.Comend =
        named(new QPushButton(QStringLiteral("输入完毕"), c.Picout), QStringLiteral("Comend"));
    // Placed below Tsend1, whose bottom is at 360 + 5535 = 5895 twips.
    Twips::setGeometry(c.Comend, 4080, 6000, 1095, 375);

    // Below Tsend1, left of "输入完毕": two lines of the reading of the text.
    c.Labread = named(new QLabel(c.Picout), QStringLiteral("Labread"));
    c.Labread->setWordWrap(true);
    c.Labread->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    c.Labread->setTextFormat(Qt::PlainText);
    // Runs from 120 to 4020 twips, leaving a 60-twip gap before Comend at 4080. Its bottom at 6585
    // stays inside Picout's 6615-twip height.
    Twips::setGeometry(c.Labread, 120, 5925, 3900, 660);
}

// The label is returned, not stored in a controls struct, so the caller must keep it if it is
// needed later.
QLabel* buildBanner(QWidget* window) {
    auto* banner =
        named(new QLabel(QStringLiteral("平面刚架静力辅助设计"), window), QStringLiteral("Label2"));
    banner->setFont(bannerFont());
    banner->setAlignment(Qt::AlignCenter);
    setTextColor(banner, kBannerColor);
    Twips::setGeometry(banner, 840, 120, 7200, 720);
    return banner;
}

// Menus are added in bar order: file, edit, tools, help. The menu bar owns each menu and the menus
// own their actions.
void buildMenus(QMenuBar* bar, MenuControls& c) {
    c.mnufile = named(bar->addMenu(QStringLiteral("文件(&F)")), QStringLiteral("mnufile"));
    c.mnucomput = item(c.mnufile, QStringLiteral("mnucomput"), QStringLiteral("新的计算(&C)"));
    c.line1 = separator(c.mnufile, QStringLiteral("line1"));
    c.mnudata = item(c.mnufile, QStringLiteral("mnudata"), QStringLiteral("置入数据文件(&I)"));
    c.mnusaved = item(c.mnufile, QStringLiteral("mnusaved"), QStringLiteral("保存原始数据(&H)"));
    c.mnusave = item(c.mnufile, QStringLiteral("mnusave"), QStringLiteral("保存计算结果(&S)"));
    c.mnuprint = item(c.mnufile, QStringLiteral("mnuprint"), QStringLiteral("打印(&P)"));
    // The illustrated calculation sheet; enabled once a computation succeeded.
    c.mnusheet =
        item(c.mnufile, QStringLiteral("mnusheet"), QStringLiteral("导出图文计算书(PDF)…"));
    c.mnusheetprint =
        item(c.mnufile, QStringLiteral("mnusheetprint"), QStringLiteral("打印图文计算书…"));
    // Both sheet actions start disabled.
    c.mnusheet->setEnabled(false);
    c.mnusheetprint->setEnabled(false);
    c.line2 = separator(c.mnufile, QStringLiteral("line2"));
    c.mnuexit = item(c.mnufile, QStringLiteral("mnuexit"), QStringLiteral("退出(&E)"));
    // The keys of a desktop program's file menu.
    c.mnudata->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    c.mnusave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // Shift tells saving the raw data apart from Ctrl+S, which saves the results.
    c.mnusaved->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    c.mnuprint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));

    // Undo and redo of the raw data text, typed or drawn; from the picture
    // window too, where the frame is drawn.
    c.mnuedit = named(bar->addMenu(QStringLiteral("编辑")), QStringLiteral("mnuedit"));
    c.mnuundo = item(c.mnuedit, QStringLiteral("mnuundo"), QStringLiteral("撤销"));
    c.mnuredo = item(c.mnuedit, QStringLiteral("mnuredo"), QStringLiteral("重做"));
    c.mnuundo->setShortcut(QKeySequence::Undo);
    // Redo answers to both Ctrl+Shift+Z and Ctrl+Y.
    c.mnuredo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // An application-wide context lets the keys fire while another top-level window has focus.
    // Both actions start disabled.
    for (QAction* a : {c.mnuundo, c.mnuredo}) {
        a->setShortcutContext(Qt::ApplicationShortcut);
        a->setEnabled(false);
    }

    c.mnutool = named(bar->addMenu(QStringLiteral("工具(&T)")), QStringLiteral("mnutool"));
    c.mnucalc = item(c.mnutool, QStringLiteral("mnucalc"), QStringLiteral("计算器(&D)"));
    c.mnugraph = item(c.mnutool, QStringLiteral("mnugraph"), QStringLiteral("结构图形(&G)"));
    c.mnugraph->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));

    c.mnuhelp = named(bar->addMenu(QStringLiteral("帮助(&H)")), QStringLiteral("mnuhelp"));
    c.mnuabout = item(c.mnuhelp, QStringLiteral("mnuabout"), QStringLiteral("关于KORVEL(&A)"));
}

}  // namespace korvel
