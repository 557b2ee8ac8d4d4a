// korvel: the desktop program. It opens on the start window; the main
// window is created by the first choice of an input mode.
//
// `korvel FILE.dat` opens the file on the classic input instead, as
// "置入数据文件(&I)" would; a file that cannot be read is reported and the
// start window shows. `--help` and `--version` answer on stdout without
// opening a window (nor needing a display).
#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <cstring>

#include "apps/first_paint_exit.h"
#include "picture/pdf_text.h"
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

}  // namespace

int main(int argc, char** argv) {
    if (answeredInfoOption(argc, argv)) return 0;
    QApplication app(argc, argv);
    korvel::setUpApplication();

    korvel::QtDialogs dialogs;
    korvel::QtPrinter printer(nullptr, korvel::paneFont(), korvel::mendPdfText);
    korvel::Fmodel start(dialogs, printer);
    korvel::QuitAfterFirstPaint quitAfterFirstPaint;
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
