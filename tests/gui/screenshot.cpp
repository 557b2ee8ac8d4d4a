#include "screenshot.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "gui_fixture.h"
#include "gui_helpers.h"
#include "shell/dialogs.h"
#include "shell/fmodel.h"
#include "shell/frmain.h"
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

}  // namespace

int saveResultsScreenshot(const QString& path) {
    YesDialogs dialogs;
    QtPrinter printer;
    Fmodel start(dialogs, printer);
    start.show();
    settle(300);
    click(&start, arrayName("Comfs", 0));
    Frmain& w = *start.mainWindow();
    typeInto(&w, QStringLiteral("Tsend1"), kExampleText);
    click(&w, QStringLiteral("Comend"));
    w.move(0, 0);
    w.raise();
    w.activateWindow();
    settle(1000);
    const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
    const QRect outer = w.frameGeometry();
    const QPixmap picture =
        offscreen ? w.grab()
                  : w.screen()->grabWindow(0, outer.x(), outer.y(), outer.width(), outer.height());
    if (!picture.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}

}  // namespace korvel::test
