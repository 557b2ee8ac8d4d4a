// GUI benchmark: the classic road on a large model, offscreen.
//
// Chooses "古典式" in the start window, puts the raw data text of a
// generated continuous beam into Tsend1, clicks "输入完毕" (Comend) with a
// dialog stand-in that answers Yes, and times from the click until the
// report is shown in Tsend1. Prints the figures; it asserts nothing.
//
// Usage: korvel_gui_bench [NODES [CASES [RUNS]]]   (default 2000 50 3)
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "shell/control_names.h"
#include "shell/dialogs.h"
#include "shell/fmodel.h"
#include "shell/frmain.h"
#include "shell/printer.h"

namespace {

// Answers every question with Yes (or OK) and remembers error messages.
class YesDialogs : public korvel::Dialogs {
  public:
    korvel::MsgAnswer message(const QString& prompt, const QString& title, korvel::MsgIcon,
                              korvel::MsgButtons buttons, const QString& detail) override {
        if (title.startsWith(QStringLiteral("计算出错")) || detail.size() > 0) {
            std::fprintf(stderr, "message: %s %s: %s\n", qPrintable(title), qPrintable(prompt),
                         qPrintable(detail));
            failed = true;
        }
        return buttons == korvel::MsgButtons::YesNo ? korvel::MsgAnswer::Yes
                                                    : korvel::MsgAnswer::Ok;
    }
    QString openFile(const korvel::FileRequest&) override { return {}; }
    QString saveFile(const korvel::FileRequest&) override { return {}; }
    bool failed = false;
};

class NoPrinter : public korvel::Printer {
  public:
    bool printText(const QString&, QString&) override { return true; }
};

// The raw data text of a continuous beam, the same model that
// tests/bench/gen_model.sh writes.
QString beamText(int nodes, int cases) {
    std::ostringstream s;
    s << "\"连续梁\",\"BENCH\",\"\"\n";
    const int rollers = (nodes - 1) / 10;
    s << "2.1e8," << nodes - 1 << ',' << nodes << ',' << 3 + rollers << ',' << cases << '\n';
    for (int i = 1; i < nodes; ++i) s << i << ',' << i + 1 << ",0.0102,3.224e-4\n";
    for (int i = 1; i <= nodes; ++i) s << (i - 1) * 1.5 << ",0\n";
    s << "11,0\n12,0\n13,0\n";
    for (int k = 11; k <= nodes; k += 10) s << k * 10 + 2 << ",0\n";
    s << nodes << '\n';
    for (int i = 1; i <= nodes; ++i)
        s << i << ',' << i % 3 << ",-" << i % 7 + 1 << ',' << (i % 5) * 0.5 << '\n';
    s << nodes - 1 << '\n';
    for (int i = 1; i < nodes; ++i)
        s << i << ',' << (i % 2 ? 4 : 2) << ",-" << i % 9 + 1 << ",0.75\n";
    return QString::fromStdString(s.str());
}

long peakRssKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

template <class T>
T* named(QObject* root, const char* name) {
    T* w = root->findChild<T*>(QString::fromLatin1(name));
    if (w == nullptr) {
        std::fprintf(stderr, "control %s does not exist\n", name);
        std::exit(2);
    }
    return w;
}

// One computation from the click on Comend; returns the milliseconds.
double timedRun(korvel::Frmain& main, const QString& text, YesDialogs& dialogs, long& lines) {
    auto* tsend1 = named<QPlainTextEdit>(&main, "Tsend1");
    tsend1->setPlainText(text);
    QApplication::processEvents();
    auto* comend = named<QPushButton>(&main, "Comend");
    QElapsedTimer timer;
    timer.start();
    comend->click();
    QApplication::processEvents();  // let the window show what it holds
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    lines = tsend1->document()->blockCount();
    if (dialogs.failed) std::exit(1);
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int nodes = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int cases = argc > 2 ? std::atoi(argv[2]) : 50;
    const int runs = argc > 3 ? std::atoi(argv[3]) : 3;

    YesDialogs dialogs;
    NoPrinter printer;
    auto start = std::make_unique<korvel::Fmodel>(dialogs, printer);
    start->show();
    start->Comfs[0]->click();  // "古典式"
    korvel::Frmain* main = start->mainWindow();
    if (main == nullptr) {
        std::fprintf(stderr, "the main window does not exist\n");
        return 2;
    }
    QApplication::processEvents();

    const QString text = beamText(nodes, cases);
    std::printf("model: %d nodes, %d load cases, raw data %lld characters\n", nodes, cases,
                static_cast<long long>(text.size()));
    for (int r = 1; r <= runs; ++r) {
        long lines = 0;
        const double ms = timedRun(*main, text, dialogs, lines);
        std::printf("run %d: click to report shown %.0f ms, Tsend1 holds %ld lines\n", r, ms,
                    lines);
    }
    std::printf("peak resident memory %ld KiB\n", peakRssKiB());
    return 0;
}
