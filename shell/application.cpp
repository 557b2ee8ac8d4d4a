#include "shell/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>
#include <utility>

#include "shell/resources.h"
#include "ui/chinese_locale.h"
#include "ui/fonts.h"
#include "ui/picture.h"

namespace korvel {

namespace {

// Qt texts that the installed Chinese catalogue leaves in English: the
// kinds of entry in the file dialog's type column.
class MissingQtTexts : public QTranslator {
  public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        (void)disambiguation;
        (void)n;
        if (std::strcmp(context, "QAbstractFileIconProvider") != 0) return {};
        static const std::pair<const char*, const char*> kTexts[] = {
            {"Folder", "文件夹"}, {"Drive", "驱动器"}, {"File", "文件"}, {"%1 File", "%1 文件"}};
        for (const auto& [english, chinese] : kTexts) {
            if (std::strcmp(source, english) == 0) return QString::fromUtf8(chinese);
        }
        return {};
    }
};

}  // namespace

bool installQtTranslations() {
    // Dates and numbers in Qt's own dialogs in the Chinese form as well.
    QLocale::setDefault(chineseLocale());
    QCoreApplication::installTranslator(new MissingQtTexts(QCoreApplication::instance()));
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
    // The desktop ties the windows to the menu entry of this name (the entry's
    // file name without ".desktop", which is also the AppStream id).
    QApplication::setDesktopFileName(QStringLiteral("io.github.korvel.korvel"));
    // The program ends through its exit command or by closing its windows,
    // never because the start window is hidden while the main window shows.
    QApplication::setQuitOnLastWindowClosed(false);
    installQtTranslations();
    initResources();
    QApplication::setWindowIcon(programIcon());
    QApplication::setFont(uiFont());
}

}  // namespace korvel
