// Benchmark of reading while typing, on the classic road, offscreen.
//
// Puts the raw data text of a generated continuous beam into Tsend1 with
// the picture window shown, then times (best of RUNS):
//  - a keystroke in Tsend1 (a character typed and taken back, events
//    processed) with the live reading switched off and switched on: the
//    reading runs after the pause, so the two should cost the same;
//  - one live reading of the whole text as the pause runs it (read, Labread,
//    underlines, the document and the picture's content);
//  - one painting of the "结构" view of what was read;
//  - one change drawn with the mouse (a member from node 1 to a new node, a
//    support at node 5), from the request to the picture painted anew: the
//    edit of the text, its reading and the painting; taken back by undo.
// Prints the figures; it asserts nothing.
//
// Usage: korvel_typing_bench [NODES [RUNS [KEYS]]]   (default 2000 5 200)
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "bench_window.h"
#include "graph/frmgraph.h"
#include "shell/drawing_commands.h"
#include "shell/fmodel.h"
#include "shell/frmain.h"
#include "shell/live_typing.h"
#include "ui/dialogs.h"
#include "ui/printer.h"

namespace {

using korvel::bench::beamText;
using korvel::bench::NoPrinter;

class NoDialogs : public korvel::Dialogs {
  public:
    korvel::MsgAnswer message(const QString&, const QString&, korvel::MsgIcon, korvel::MsgButtons,
                              const QString&) override {
        return korvel::MsgAnswer::No;
    }
    QString openFile(const korvel::FileRequest&) override { return {}; }
    QString saveFile(const korvel::FileRequest&) override { return {}; }
};

void key(QWidget* w, int k, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
    QApplication::processEvents();
}

// Milliseconds per keystroke over `keys` keystrokes (typed and taken back).
double keystrokes(QPlainTextEdit* pane, int keys) {
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < keys / 2; ++i) {
        key(pane, Qt::Key_X, QStringLiteral("x"));
        key(pane, Qt::Key_Backspace, QString());
    }
    return static_cast<double>(t.nsecsElapsed()) / 1e6 / keys;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    const int nodes = args.size() > 1 ? args[1].toInt() : 2000;
    const int runs = args.size() > 2 ? args[2].toInt() : 5;
    const int keys = args.size() > 3 ? args[3].toInt() : 200;

    NoDialogs dialogs;
    NoPrinter printer;
    auto start = std::make_unique<korvel::Fmodel>(dialogs, printer);
    start->show();
    start->Comfs[0]->click();  // "古典式"
    korvel::Frmain* main = start->mainWindow();
    if (main == nullptr) return 2;
    main->graphWindow().showWindow();
    QPlainTextEdit* pane = main->Tsend1;
    pane->setPlainText(beamText(nodes, 1));
    pane->moveCursor(QTextCursor::End);
    pane->setFocus();
    QApplication::processEvents();
    korvel::LiveTyping& live = main->liveTyping();
    std::printf("model: %d nodes, raw data %lld characters\n", nodes,
                static_cast<long long>(pane->toPlainText().size()));

    double off = 1e9, on = 1e9, reading = 1e9, painting = 1e9;
    for (int r = 0; r < runs; ++r) {
        live.setEnabled(false);
        off = std::min(off, keystrokes(pane, keys));
        live.setEnabled(true);
        on = std::min(on, keystrokes(pane, keys));
        QElapsedTimer t;
        t.start();
        live.readNow();
        reading = std::min(reading, static_cast<double>(t.nsecsElapsed()) / 1e6);
        QWidget* picture = main->graphWindow().findChild<QWidget*>(QStringLiteral("Picgraph"));
        t.restart();
        picture->repaint();
        painting = std::min(painting, static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    // The drawn changes, each timed to its painted picture and undone.
    korvel::DrawRequest member;
    member.tool = korvel::DrawTool::Member;
    member.a = {1, 0, 0};
    member.b = {0, 0, 3};
    member.member = {2.1e8, 0.0102, 3.224e-4};
    korvel::DrawRequest support;
    support.tool = korvel::DrawTool::Support;
    support.item = {korvel::ItemKind::Node, 5};
    double drawnMember = 1e9, drawnSupport = 1e9;
    QWidget* picture = main->graphWindow().findChild<QWidget*>(QStringLiteral("Picgraph"));
    const QString before = pane->toPlainText();
    for (int r = 0; r < runs; ++r) {
        for (auto [request, best] : {std::pair{&member, &drawnMember}, {&support, &drawnSupport}}) {
            QElapsedTimer t;
            t.start();
            main->drawing().draw(*request);
            picture->repaint();
            *best = std::min(*best, static_cast<double>(t.nsecsElapsed()) / 1e6);
            main->drawing().mnuundo_Click();
        }
    }
    if (pane->toPlainText() != before) std::printf("undo did not give the text back\n");
    std::printf("keystroke, live reading off: %.3f ms\n", off);
    std::printf("keystroke, live reading on:  %.3f ms (ratio %.2f)\n", on, on / off);
    std::printf("one live reading with its label, underlines and picture content: %.1f ms\n",
                reading);
    std::printf("one painting of the 结构 view of what was read: %.1f ms\n", painting);
    std::printf("one drawn member, text edit + reading + painting: %.1f ms\n", drawnMember);
    std::printf("one drawn support, text edit + reading + painting: %.1f ms\n", drawnSupport);
    return 0;
}
