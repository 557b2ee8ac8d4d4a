// korvel: the desktop program. It opens on the start window; the main
// window is created by the first choice of an input mode.
//
// `korvel FILE.dat` opens the file on the classic input instead, as
// "置入数据文件(&I)" would; a file that cannot be read is reported and the
// start window shows. `--help` and `--version` answer on stdout without
// opening a window (nor needing a display).
#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QStringList>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "shell/application.h"
#include "shell/fmodel.h"
#include "ui/dialogs.h"
#include "ui/fonts.h"
#include "ui/printer.h"

namespace {

constexpr const char* kHelp =
    "用法: korvel [原始数据.dat]\n"
    "\n"
    "平面刚架静力辅助设计：按矩阵位移法计算平面刚架，输出计算书。\n"
    "不给文件时显示开始窗口；给出原始数据文件时直接进入“古典式”输入并置入该文件。\n"
    "\n"
    "选项:\n"
    "  -h, --help     显示本说明\n"
    "  --version      显示版本号\n"
    "\n"
    "无窗口的批处理计算见 korvel-batch --help。\n";

// Answers --help or --version; returns true when one was asked for.
bool answeredInfoOption(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs("korvel " KORVEL_VERSION "\n", stdout);
            return true;
        }
        if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kHelp, stdout);
            return true;
        }
    }
    return false;
}

// Prints the monotonic clock and the process's CPU clock, in nanoseconds,
// for the benchmark to subtract its own reading taken before the start.
void printStartUpClocks() {
    timespec wall{};
    timespec cpu{};
    clock_gettime(CLOCK_MONOTONIC, &wall);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    std::printf("%lld %lld\n", wall.tv_sec * 1000000000LL + wall.tv_nsec,
                cpu.tv_sec * 1000000000LL + cpu.tv_nsec);
    std::fflush(stdout);
}

// For the start-up benchmark (tests/bench/startup_bench.sh), with
// KORVEL_EXIT_AFTER_FIRST_PAINT set: ends the program once the start window
// has painted (queued, so the painted picture reaches the screen first),
// printing the clocks of that moment.
class QuitAfterFirstPaint : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            QMetaObject::invokeMethod(
                qApp,
                [] {
                    printStartUpClocks();
                    QCoreApplication::exit(0);
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    if (answeredInfoOption(argc, argv)) return 0;
    QApplication app(argc, argv);
    korvel::setUpApplication();

    korvel::QtDialogs dialogs;
    korvel::QtPrinter printer(nullptr, korvel::paneFont());
    korvel::Fmodel start(dialogs, printer);
    QuitAfterFirstPaint quitAfterFirstPaint;
    if (qEnvironmentVariableIsSet("KORVEL_EXIT_AFTER_FIRST_PAINT")) {
        start.installEventFilter(&quitAfterFirstPaint);
    }
    const QStringList args = QCoreApplication::arguments();
    if (args.size() > 1) {
        start.openDataFile(args.at(1));
    } else {
        start.show();
    }
    return QApplication::exec();
}
