// korvel: the desktop program. It opens on the start window; the main
// window is created by the first choice of an input mode.
#include <QApplication>

#include "shell/dialogs.h"
#include "shell/fmodel.h"
#include "shell/fonts.h"
#include "shell/picture.h"
#include "shell/printer.h"
#include "shell/resources.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("korvel"));
    QApplication::setApplicationDisplayName(QStringLiteral("KORVEL"));
    QApplication::setDesktopFileName(QStringLiteral("korvel"));
    // The program ends through its exit command or by closing its windows,
    // never because the start window is hidden while the main window shows.
    QApplication::setQuitOnLastWindowClosed(false);
    korvel::initResources();
    QApplication::setWindowIcon(korvel::svgIcon(QStringLiteral(":/korvel.svg")));
    QApplication::setFont(korvel::uiFont());

    korvel::QtDialogs dialogs;
    korvel::QtPrinter printer(nullptr, korvel::paneFont());
    korvel::Fmodel start(dialogs, printer);
    start.show();
    return QApplication::exec();
}
