#include "screenshot.h"

#include <QComboBox>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "gui_fixture.h"
#include "gui_helpers.h"
#include "shell/dialogs.h"
#include "shell/fmodel.h"
#include "shell/frmabout.h"
#include "shell/frmain.h"
#include "shell/picture.h"
#include "shell/printer.h"

namespace korvel::test {

namespace {

// Says yes to everything and tells on standard error what it was asked.
class YesDialogs : public Dialogs {
  public:
    MsgAnswer message(const QString& prompt, const QString& title, MsgIcon, MsgButtons buttons,
                      const QString& detail) override {
        std::fprintf(stderr, "[%s] %s %s\n", qPrintable(title), qPrintable(prompt),
                     qPrintable(detail));
        return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Yes;
    }
    QString openFile(const FileRequest&) override { return {}; }
    QString saveFile(const FileRequest&) override { return {}; }
};

void settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// A picture of `w` as it stands on the screen (the widget itself offscreen).
bool save(QWidget& w, const QString& path) {
    w.raise();
    w.activateWindow();
    settle(800);
    const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
    const QRect outer = w.frameGeometry();
    const QPixmap picture =
        offscreen ? w.grab()
                  : w.screen()->grabWindow(0, outer.x(), outer.y(), outer.width(), outer.height());
    if (picture.save(path, "PNG")) return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

// Computes the example and scrolls the report to its results.
void computeExample(Frmain& w) {
    typeInto(&w, QStringLiteral("Tsend1"), kExampleText);
    click(&w, QStringLiteral("Comend"));
    w.move(0, 0);
    const QTextBlock results = w.Tsend1->document()->find(QStringLiteral("结果输出")).block();
    if (results.isValid()) {
        w.Tsend1->verticalScrollBar()->setValue(std::max(0, results.blockNumber() - 8));
    }
}

}  // namespace

int saveResultsScreenshot(const QString& path) {
    YesDialogs dialogs;
    QtPrinter printer;
    Fmodel start(dialogs, printer);
    start.show();
    settle(300);
    click(&start, arrayName("Comfs", 0));
    computeExample(*start.mainWindow());
    return save(*start.mainWindow(), path) ? 0 : 1;
}

int saveAllScreenshots(const QString& dir) {
    YesDialogs dialogs;
    QtPrinter printer;
    Fmodel start(dialogs, printer);
    start.move(0, 0);
    start.show();
    bool ok = save(start, dir + QStringLiteral("/start.png"));
    click(&start, arrayName("Comfs", 0));
    Frmain& w = *start.mainWindow();
    w.move(0, 0);
    typeInto(&w, QStringLiteral("Tsend1"),
             QStringLiteral("\"平面刚结构1\",\"VS-100\",\"\"\n200,2,3,6,1"));
    ok = save(w, dir + QStringLiteral("/classic.png")) && ok;
    w.Comsee_Click();
    w.Comsee_Click();
    ok = save(w, dir + QStringLiteral("/classic_guide.png")) && ok;
    w.mnuabout_Click();
    ok = save(*w.aboutBox(), dir + QStringLiteral("/about.png")) && ok;
    w.aboutBox()->hide();
    w.mnucomput_Click();
    click(&start, arrayName("Comfs", 1));
    ok = save(w, dir + QStringLiteral("/guided.png")) && ok;
    w.ICombo1->setCurrentIndex(0);
    w.ICombo2->setCurrentIndex(3);
    for (int i = 1; i < 7; ++i) {
        w.P[i - 1]->hide();
        w.P[i]->show();
        ok = save(w, dir + QStringLiteral("/guided_p%1.png").arg(i)) && ok;
    }
    w.mlayout();
    ok = save(w, dir + QStringLiteral("/review.png")) && ok;
    w.mnucomput_Click();
    click(&start, arrayName("Comfs", 0));
    computeExample(w);
    ok = save(w, dir + QStringLiteral("/results.png")) && ok;
    return ok ? 0 : 1;
}

}  // namespace korvel::test
