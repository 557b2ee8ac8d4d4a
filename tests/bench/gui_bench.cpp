// GUI benchmark: the classic road on a large model, offscreen.
//
// Chooses "古典式" in the start window, puts the raw data text of a
// generated continuous beam into Tsend1, clicks "输入完毕" (Comend) with a
// dialog stand-in that answers Yes, and times from the click until the
// report is shown in Tsend1. Then, in the same run, times the floor: one
// QPlainTextEdit::setPlainText of the same report text into a plain shown
// pane of the same size and font, and prints the ratio, of the wall times
// and of the main thread's CPU times (which the load of other work on the
// machine leaves alone). Prints the figures; it asserts nothing.
//
// Usage: korvel_gui_bench [NODES [CASES [RUNS]]] [--gui-only|--floor-only]
//        (default 2000 50 3). The peak resident memory of the whole process
//        is printed last; compare a --gui-only run with a --floor-only run
//        (the floor computes the report through the core, then sets it).
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTextEdit>
#include <QToolButton>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>

#include "analysis/driver.h"
#include "bench_window.h"
#include "model/frame.h"
#include "rawdata/raw_reader.h"
#include "report/report.h"
#include "shell/computation.h"
#include "shell/fmodel.h"
#include "shell/frmain.h"
#include "ui/control_names.h"
#include "ui/dialogs.h"
#include "ui/fonts.h"
#include "ui/mirror_pane.h"
#include "ui/pane_text.h"
#include "ui/printer.h"

namespace {

using korvel::bench::beamText;
using korvel::bench::NoPrinter;

// Answers every question with Yes (or OK) and remembers error messages.
class YesDialogs : public korvel::Dialogs {
  public:
    korvel::MsgAnswer message(const QString& prompt, const QString& title, korvel::MsgIcon,
                              korvel::MsgButtons buttons, const QString& reason) override {
        if (title.startsWith(QStringLiteral("计算出错")) || reason.size() > 0) {
            std::fprintf(stderr, "message: %s %s: %s\n", qPrintable(title), qPrintable(prompt),
                         qPrintable(reason));
            failed = true;
        }
        return buttons == korvel::MsgButtons::YesNo ? korvel::MsgAnswer::Yes
                                                    : korvel::MsgAnswer::Ok;
    }
    QString openFile(const korvel::FileRequest&) override { return {}; }
    QString saveFile(const korvel::FileRequest&) override { return {}; }
    bool failed = false;
};

long peakRssKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// The CPU time of the calling thread in ms: on a machine shared with other
// work, the figure that the others' load leaves alone.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The best (smallest) wall and CPU milliseconds of several runs.
struct Best {
    double wall = 0, cpu = 0;
    void add(double w, double c) {
        if (wall == 0 || w < wall) wall = w;
        if (cpu == 0 || c < cpu) cpu = c;
    }
};

template <class T>
T* named(QObject* root, const char* name) {
    T* w = root->findChild<T*>(QString::fromLatin1(name));
    if (w == nullptr) {
        std::fprintf(stderr, "control %s does not exist\n", name);
        std::exit(2);
    }
    return w;
}

// One computation from the click on Comend; returns the milliseconds, and
// the main thread's CPU milliseconds in `cpu`.
double timedRun(korvel::Frmain& main, const QString& text, YesDialogs& dialogs, long& lines,
                double& cpu) {
    auto* tsend1 = named<QPlainTextEdit>(&main, "Tsend1");
    tsend1->setPlainText(text);
    QApplication::processEvents();
    auto* comend = named<QPushButton>(&main, "Comend");
    QElapsedTimer timer;
    const double cpuStart = threadCpuMs();
    timer.start();
    comend->click();
    QApplication::processEvents();  // let the window show what it holds
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    cpu = threadCpuMs() - cpuStart;
    lines = tsend1->document()->blockCount();
    if (dialogs.failed) std::exit(1);
    return ms;
}

// The report of `text` as the panes show it, computed by the core alone.
QString coreReport(const QString& text) {
    korvel::Frame f;
    korvel::giandata(f, text.toStdString());
    korvel::Report report;
    korvel::runAnalysis(f, report);
    return korvel::paneText(report);
}

// One setPlainText of `report` into a plain shown pane; the milliseconds
// until it is shown, and the CPU milliseconds in `cpu`.
double floorRun(const QString& report, QSize size, double& cpu) {
    QPlainTextEdit pane;
    pane.setLineWrapMode(QPlainTextEdit::NoWrap);
    pane.setFont(korvel::paneFont());
    pane.resize(size);
    pane.show();
    QApplication::processEvents();
    QElapsedTimer timer;
    const double cpuStart = threadCpuMs();
    timer.start();
    pane.setPlainText(report);
    QApplication::processEvents();
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    cpu = threadCpuMs() - cpuStart;
    return ms;
}

int floorOnly(const QString& text, int runs) {
    for (int r = 1; r <= runs; ++r) {
        QElapsedTimer timer;
        timer.start();
        const QString report = coreReport(text);
        const double computeMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        double cpu = 0;
        const double ms = floorRun(report, QSize(880, 500), cpu);
        std::printf("floor run %d: core report %.0f ms, setPlainText to shown %.0f ms\n", r,
                    computeMs, ms);
    }
    std::printf("peak resident memory %ld KiB\n", peakRssKiB());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments();
    const bool guiOnly = args.removeAll(QStringLiteral("--gui-only")) > 0;
    const bool floorOnlyMode = args.removeAll(QStringLiteral("--floor-only")) > 0;
    const int nodes = args.size() > 1 ? args[1].toInt() : 2000;
    const int cases = args.size() > 2 ? args[2].toInt() : 50;
    const int runs = args.size() > 3 ? args[3].toInt() : 3;
    if (floorOnlyMode) return floorOnly(beamText(nodes, cases), runs);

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
    Best click;
    for (int r = 1; r <= runs; ++r) {
        long lines = 0;
        double cpu = 0;
        const double ms = timedRun(*main, text, dialogs, lines, cpu);
        std::printf("run %d: click to report shown %.0f ms (CPU %.0f ms), Tsend1 holds %ld lines\n",
                    r, ms, cpu, lines);
        click.add(ms, cpu);
    }
    const double best = click.wall;
    if (!guiOnly) {
        const QString report = main->Tsend1->toPlainText();
        const QSize size = main->Tsend1->size();
        Best floorBest;
        for (int r = 1; r <= runs; ++r) {
            double cpu = 0;
            const double ms = floorRun(report, size, cpu);
            std::printf(
                "floor %d: one setPlainText of the same %lld characters %.0f ms (CPU %.0f ms)\n", r,
                static_cast<long long>(report.size()), ms, cpu);
            floorBest.add(ms, cpu);
        }
        const double floor = floorBest.wall;
        std::printf("best click %.0f ms / best floor %.0f ms = %.2fx\n", best, floor,
                    floor > 0 ? best / floor : 0.0);
        std::printf("CPU: best click %.0f ms / best floor %.0f ms = %.2fx\n", click.cpu,
                    floorBest.cpu, floorBest.cpu > 0 ? click.cpu / floorBest.cpu : 0.0);
        // The click includes the computation itself; without it, what the
        // window adds to one setPlainText.
        double core = 0;
        for (int r = 1; r <= runs; ++r) {
            QElapsedTimer timer;
            timer.start();
            (void)coreReport(text);
            const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
            if (r == 1 || ms < core) core = ms;
        }
        std::printf("best core computation %.0f ms; (click - core) / floor = %.2fx\n", core,
                    floor > 0 ? (best - core) / floor : 0.0);
        std::printf("mirror Tsend still unfilled after the runs: %s\n",
                    main->mirror()->hasPendingText() ? "yes" : "no");
    }
    std::printf("peak resident memory %ld KiB\n", peakRssKiB());
    return 0;
}
