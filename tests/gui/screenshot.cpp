/*
 * Brings the program into chosen states and saves pictures of them for the screenshot modes of the
 * test main. Each mode builds its own start window with a printer and dialogs and chooses a mode.
 * It then fills the report pane or walks the guided road, mostly by calling the windows' slots
 * directly, and returns 0 only if every save succeeded. The desktop mode uses ScreenDialogs, which
 * shows the real dialogs and closes each one after a timer has captured the whole screen.
 */
#include "screenshot.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>

#include "graph/frmgraph.h"
#include "gui_fixture.h"
#include "gui_helpers.h"
#include "guided/guided_input.h"
#include "review/list_review.h"
#include "screenshot_tools.h"
#include "shell/application.h"
#include "shell/classic_entry.h"
#include "shell/fmodel.h"
#include "shell/frmabout.h"
#include "shell/frmain.h"
#include "ui/dialogs.h"
#include "ui/picture.h"
#include "ui/printer.h"
#include "ui/twips.h"

namespace korvel::test {

namespace {

// Computes the example and scrolls the report to its results.
void computeExample(Frmain& w) {
    // The example is typed key by key, then computed with Comend.
    typeInto(&w, QStringLiteral("Tsend1"), kExamplePaneText);
    click(&w, QStringLiteral("Comend"));
    w.move(0, 0);
    const QTextBlock results = w.Tsend1->document()->find(QStringLiteral("结果输出")).block();
    if (results.isValid()) {
        // Scrolls so that the block holding the results heading has up to 8 blocks above it. For
        // example, block 20 gives 12. std::max keeps a heading within the first 8 blocks from
        // giving a negative value: block 5 gives 0.
        w.Tsend1->verticalScrollBar()->setValue(std::max(0, results.blockNumber() - 8));
    }
}

// Sets only the edit text; the current index is left as it is.
void setCombo(QComboBox* box, const char* text) { box->setEditText(QString::fromLatin1(text)); }

// Picks the picture at `index` (from 0) as a user's click would.
void pickPicture(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, so the signal is emitted by hand.
    Q_EMIT box->activated(index);
}

// The picture window once the pause after the last edit of a guided field
// has passed: the row being typed is drawn dashed.
bool saveWithPicture(Frmain& w, const QString& path) {
    Frmgraph& g = w.graphWindow();
    g.showWindow();
    g.resize(640, 480);
    QEventLoop pause;
    // A local event loop runs for 600 ms, so timers, including the pause after an edit, fire
    // before the picture is grabbed.
    QTimer::singleShot(600, &pause, &QEventLoop::quit);
    pause.exec();
    const bool saved = g.grab().save(path, "PNG");
    g.hide();
    return saved;
}

// Walks the guided road with the first texts and saves each panel with its
// list, then the review and a row loaded for correction.
bool saveGuidedRoad(Frmain& w, const QString& dir) {
    auto shot = [&](const char* name) {
        // Each name is saved as dir/name.png. Because the save comes before `&& ok`, every later
        // save still runs after a failure.
        return saveWindowPicture(w, dir + QStringLiteral("/%1.png").arg(QLatin1String(name)));
    };
    bool ok = shot("guided_p0");
    w.guided().Cominput_Click(0);
    ok = shot("guided_p1") && ok;
    w.guided().Cominput_Click(0);
    w.guided().Cominput_Click(1);
    ok = shot("guided_p2") && ok;
    setCombo(w.C3[0], "2");
    setCombo(w.C3[1], "3");
    w.guided().Cominput_Click(1);
    w.guided().Cominput_Click(0);
    const char* coordinates[3][2] = {{"0", "0"}, {"0", "4"}, {"6", "4"}};
    for (const auto& xy : coordinates) {
        w.T4[0]->setText(QString::fromLatin1(xy[0]));
        w.T4[1]->setText(QString::fromLatin1(xy[1]));
        // Only the third row's x pointer equals coordinates[2][0], so the pending picture is taken
        // once, with node (6,4) typed but not yet added by "下一个".
        if (xy[0] == coordinates[2][0]) ok = saveWithPicture(w, dir + "/guided_pending.png") && ok;
        w.guided().Cominput_Click(1);
    }
    ok = shot("guided_p3") && ok;
    w.guided().Cominput_Click(0);
    // Indices run from 0 here, unlike GuidedTest::pick, which counts from 1.
    for (int type = 0; type < 3; ++type) {
        pickPicture(w.ICombo1, type);
        w.guided().Cominput_Click(1);
    }
    ok = shot("guided_p4") && ok;
    w.guided().Cominput_Click(0);
    w.T6[0]->setText(QStringLiteral("1"));
    w.guided().Comyes2_Click();
    setCombo(w.C6, "3");
    ok = shot("guided_p5") && ok;
    w.guided().Cominput_Click(1);
    w.guided().Cominput_Click(0);
    w.T7[0]->setText(QStringLiteral("1"));
    w.guided().Comyes1_Click();
    pickPicture(w.ICombo2, 0);
    ok = shot("guided_p6") && ok;
    w.guided().Cominput_Click(1);
    w.guided().Cominput_Click(0);
    ok = shot("review") && ok;
    // Clicking the first row of list 6 loads that row for correction.
    w.review().lvListView_ItemClick(6, w.lvListView[6]->topLevelItem(0));
    ok = shot("review_row") && ok;
    return ok;
}
// The real dialogs, each looked at on the screen and then closed: a
// picture of the whole screen is saved while it is up.
class ScreenDialogs : public Dialogs {
  public:
    QString errorShot, fileShot;

    MsgAnswer message(const QString& prompt, const QString& title, MsgIcon icon, MsgButtons buttons,
                      const QString& reason) override {
        // Yes/no questions are answered Yes without being shown. Every other message is shown for
        // real, with a screen shot scheduled first.
        if (buttons == MsgButtons::YesNo) return MsgAnswer::Yes;
        closeAfterShot(errorShot);
        return real_.message(prompt, title, icon, buttons, reason);
    }
    QString openFile(const FileRequest& request) override {
        closeAfterShot(fileShot);
        // Whatever is chosen in the real dialog, an empty name is returned.
        real_.openFile(request);
        return {};
    }
    QString saveFile(const FileRequest&) override { return {}; }
    bool ok = true;

  private:
    void closeAfterShot(const QString& path) {
        // The timer is armed before the real dialog starts its own modal loop, so it fires inside
        // that loop after 1.2 s. Closing the modal widget lets the real call return. ok becomes
        // false when no path was given or the save fails.
        QTimer::singleShot(1200, [this, path] {
            const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
            if (path.isEmpty() || !screen.save(path, "PNG")) ok = false;
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
    }
    QtDialogs real_;
};

}  // namespace

int saveDesktopScreenshots(const QString& dir) {
    installQtTranslations();
    ScreenDialogs dialogs;
    dialogs.errorShot = dir + QStringLiteral("/error_reason.png");
    dialogs.fileShot = dir + QStringLiteral("/file_dialog.png");
    QtPrinter printer;
    Fmodel start(dialogs, printer);
    start.show();
    settle(300);
    click(&start, arrayName("Comfs", 0));
    Frmain& w = *start.mainWindow();
    w.move(40, 40);
    settle(500);
    // Node 3 placed on node 2: element 2 has no length.
    QString faulty = kExamplePaneText;
    // The faulty text makes the computation raise a message, and the menu call that follows raises
    // a file dialog. ScreenDialogs captures each of them while it is up.
    faulty.replace(QStringLiteral("6,4\n11,0"), QStringLiteral("0,4\n11,0"));
    typeInto(&w, QStringLiteral("Tsend1"), faulty);
    click(&w, QStringLiteral("Comend"));
    w.files().mnudata_Click();

    // setPlainText replaces the faulty text all at once, without typing it again.
    w.Tsend1->setPlainText(kExamplePaneText);
    click(&w, QStringLiteral("Comend"));
    if (Twips::width(w.Tsend1) <= 4455) w.classic().Comsee_Click();  // the report across the window
    w.showMaximized();
    settle(1500);
    const QTextBlock results = w.Tsend1->document()->find(QStringLiteral("结果输出")).block();
    // Unlike computeExample, this has no clamp, and it leaves 4 blocks above the heading.
    if (results.isValid()) w.Tsend1->verticalScrollBar()->setValue(results.blockNumber() - 4);
    settle(500);
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    const bool saved = screen.save(dir + QStringLiteral("/maximized_report.png"), "PNG");
    // Returns 0 only if the maximized picture saved and every dialog shot succeeded.
    return saved && dialogs.ok ? 0 : 1;
}

int saveResultsScreenshot(const QString& path) {
    YesDialogs dialogs;
    QtPrinter printer;
    Fmodel start(dialogs, printer);
    start.show();
    settle(300);
    click(&start, arrayName("Comfs", 0));
    computeExample(*start.mainWindow());
    return saveWindowPicture(*start.mainWindow(), path) ? 0 : 1;
}

int saveAllScreenshots(const QString& dir) {
    YesDialogs dialogs;
    QtPrinter printer;
    Fmodel start(dialogs, printer);
    // The start window is moved before it is shown, so its first picture is taken at the corner.
    start.move(0, 0);
    start.show();
    bool ok = saveWindowPicture(start, dir + QStringLiteral("/start.png"));
    click(&start, arrayName("Comfs", 0));
    Frmain& w = *start.mainWindow();
    w.move(0, 0);
    typeInto(&w, QStringLiteral("Tsend1"),
             QStringLiteral("\"平面刚结构1\",\"VS-100\",\"\"\n200,2,3,6,1"));
    ok = saveWindowPicture(w, dir + QStringLiteral("/classic.png")) && ok;
    w.classic().Comsee_Click();
    w.classic().Comsee_Click();
    ok = saveWindowPicture(w, dir + QStringLiteral("/classic_guide.png")) && ok;
    w.mnuabout_Click();
    ok = saveWindowPicture(*w.aboutBox(), dir + QStringLiteral("/about.png")) && ok;
    w.aboutBox()->hide();
    // The same main window w is reused: the start window's Comfs(1) chooses "现代式", and later
    // Comfs(0) returns to the classic input for the results.
    w.mnucomput_Click();
    click(&start, arrayName("Comfs", 1));
    ok = saveGuidedRoad(w, dir) && ok;
    w.mnucomput_Click();
    click(&start, arrayName("Comfs", 0));
    computeExample(w);
    ok = saveWindowPicture(w, dir + QStringLiteral("/results.png")) && ok;
    return ok ? 0 : 1;
}

}  // namespace korvel::test
