/*
 * Decides where the file dialogs start, and gives their file lists icons and type texts from file
 * names and file info alone. dialogStartFolder tries the last file's folder, then home, then the
 * root; usable resolves links through canonicalFilePath and turns down /proc, /sys and /dev.
 * NameOnlyIconProvider picks a generic drive, folder or file icon, and takes a type text from the
 * MIME database by file name, falling back on the texts Qt's own provider translates.
 */
#include "ui/dialog_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStringList>

namespace korvel {

namespace {

bool inSystemFolder(const QString& canonical) {
    for (const QString& folder :
         {QStringLiteral("/proc"), QStringLiteral("/sys"), QStringLiteral("/dev")}) {
        // The prefix has the slash added, so it matches whole path parts only: "/dev/sda" is a
        // system path, "/devices" is not.
        if (canonical == folder || canonical.startsWith(folder + QLatin1Char('/'))) return true;
    }
    return false;
}

QString providerText(const char* text) {
    return QCoreApplication::translate("QAbstractFileIconProvider", text);
}

// A folder that exists, outside the system folders.
bool usable(const QFileInfo& folder) {
    const QString canonical = folder.canonicalFilePath();
    return !canonical.isEmpty() && folder.isDir() && !inSystemFolder(canonical);
}

}  // namespace

QString dialogStartFolder(const QString& lastFile, const QString& home) {
    if (!lastFile.isEmpty()) {
        const QFileInfo folder(QFileInfo(lastFile).absolutePath());
        if (usable(folder)) return folder.absoluteFilePath();
    }
    // Without a usable home the dialog would fall back on the folder Qt
    // remembers; the root is always there.
    return usable(QFileInfo(home)) ? home : QDir::rootPath();
}

NameOnlyIconProvider::NameOnlyIconProvider() { setOptions(DontUseCustomDirectoryIcons); }

QIcon NameOnlyIconProvider::icon(const QFileInfo& info) const {
    if (info.isRoot()) return icon(Drive);
    return icon(info.isDir() ? Folder : File);
}

QString NameOnlyIconProvider::type(const QFileInfo& info) const {
    if (info.isRoot()) return providerText("Drive");
    if (info.isDir()) return providerText("Folder");
    const QList<QMimeType> byName = QMimeDatabase().mimeTypesForFileName(info.fileName());
    if (!byName.isEmpty() && !byName.first().comment().isEmpty()) return byName.first().comment();
    if (info.suffix().isEmpty()) return providerText("File");
    return providerText("%1 File").arg(info.suffix());
}

}  // namespace korvel
