// The floor of the start-up benchmark (tests/bench/startup_bench.sh): a Qt
// Widgets program that shows one empty window of the start window's size and
// ends right after the window's first paint, as korvel does with
// KORVEL_EXIT_AFTER_FIRST_PAINT=1.
#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace {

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

// Ends the event loop once the watched window has painted (queued, so the
// painted picture reaches the screen first), printing the clocks of that
// moment.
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
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("empty"));
    window.resize(382, 270);
    QuitAfterFirstPaint quit;
    window.installEventFilter(&quit);
    window.show();
    return QApplication::exec();
}
