#include "shell/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "shell/fonts.h"
#include "shell/picture.h"
#include "shell/resources.h"

namespace korvel {

bool installQtTranslations() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

// No display name is set: the desktop would append it to every window
// caption ("结构力学 — KORVEL"), and the captions are shown as they are.
void setUpApplication() {
    QApplication::setApplicationName(QStringLiteral("korvel"));
    QApplication::setDesktopFileName(QStringLiteral("korvel"));
    // The program ends through its exit command or by closing its windows,
    // never because the start window is hidden while the main window shows.
    QApplication::setQuitOnLastWindowClosed(false);
    installQtTranslations();
    initResources();
    QApplication::setWindowIcon(svgIcon(QStringLiteral(":/korvel.svg")));
    QApplication::setFont(uiFont());
}

}  // namespace korvel
