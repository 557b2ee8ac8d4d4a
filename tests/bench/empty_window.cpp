// The floor of the start-up benchmark (tests/bench/startup_bench.sh): a Qt
// Widgets program that shows one empty window of the start window's size and
// ends right after the window's first paint, as korvel does with
// KORVEL_EXIT_AFTER_FIRST_PAINT=1. With --label the window shows one line
// of Chinese text, so the program loads a CJK font as every window of
// korvel must: the part of the start-up that no window with Chinese text
// can do without.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

#include "apps/first_paint_exit.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("empty"));
    window.resize(382, 270);
    if (argc > 1 && std::strcmp(argv[1], "--label") == 0) {
        auto* label = new QLabel(QStringLiteral("请选择输入方式"), &window);
        label->move(20, 20);
    }
    korvel::QuitAfterFirstPaint quit;
    window.installEventFilter(&quit);
    window.show();
    return QApplication::exec();
}
