// korvel: the desktop program. It opens on the start window; the main
// window is created by the first choice of an input mode.
//
// `korvel FILE.dat` opens the file on the classic input instead, as
// "置入数据文件(&I)" would; a file that cannot be read is reported and the
// start window shows.
#include <QApplication>
#include <QStringList>

#include "shell/application.h"
#include "shell/fmodel.h"
#include "ui/dialogs.h"
#include "ui/fonts.h"
#include "ui/printer.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    korvel::setUpApplication();

    korvel::QtDialogs dialogs;
    korvel::QtPrinter printer(nullptr, korvel::paneFont());
    korvel::Fmodel start(dialogs, printer);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() > 1) {
        start.openDataFile(args.at(1));
    } else {
        start.show();
    }
    return QApplication::exec();
}
