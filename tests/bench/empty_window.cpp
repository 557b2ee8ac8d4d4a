// The floor of the start-up benchmark (tests/bench/startup_bench.sh): a Qt
// Widgets program that shows one empty window of the start window's size and
// ends right after the window's first paint, as korvel does with
// KORVEL_EXIT_AFTER_FIRST_PAINT=1.
#include <QApplication>
#include <QWidget>

#include "apps/first_paint_exit.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("empty"));
    window.resize(382, 270);
    korvel::QuitAfterFirstPaint quit;
    window.installEventFilter(&quit);
    window.show();
    return QApplication::exec();
}
