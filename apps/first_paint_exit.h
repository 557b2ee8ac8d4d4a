// For the start-up benchmark (tests/bench/startup_bench.sh): ends the
// program once the watched window has painted (queued, so the painted
// picture reaches the screen first), printing on stdout the monotonic clock
// and the process's CPU clock of that moment, in nanoseconds, for the
// benchmark to subtract its own reading taken before the start. korvel and
// the benchmark's empty window use the same one.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <cstdio>
#include <ctime>

namespace korvel {

inline void printStartUpClocks() {
    timespec wall{};
    timespec cpu{};
    clock_gettime(CLOCK_MONOTONIC, &wall);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    std::printf("%lld %lld\n", wall.tv_sec * 1000000000LL + wall.tv_nsec,
                cpu.tv_sec * 1000000000LL + cpu.tv_nsec);
    std::fflush(stdout);
}

class QuitAfterFirstPaint : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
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

}  // namespace korvel
