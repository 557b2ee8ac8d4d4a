// korvel: the desktop program. It opens on the start window; the main
// window is created by the first choice of an input mode.
#include <QApplication>

#include "shell/application.h"
#include "shell/dialogs.h"
#include "shell/fmodel.h"
#include "shell/fonts.h"
#include "shell/printer.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    korvel::setUpApplication();

    korvel::QtDialogs dialogs;
    korvel::QtPrinter printer(nullptr, korvel::paneFont());
    korvel::Fmodel start(dialogs, printer);
    start.show();
    return QApplication::exec();
}
