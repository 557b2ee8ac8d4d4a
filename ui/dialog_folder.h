// Where the program's open and save dialogs start, and what they may do
// with the files they list.
#pragma once

#include <QFileIconProvider>
#include <QString>

namespace korvel {

// The folder a file dialog starts in: the folder of `lastFile` (the last
// file opened or saved in this run) while it still exists and lies outside
// the system folders /proc, /sys and /dev (links resolved), else `home`.
QString dialogStartFolder(const QString& lastFile, const QString& home);

// Icons and types of the files a dialog lists, decided by their names
// alone. Qt's own provider reads a file's first bytes to guess its type,
// and reading some files waits for ever (/proc/kmsg), which would hang
// the dialog and with it the program.
class NameOnlyIconProvider : public QFileIconProvider {
  public:
    NameOnlyIconProvider();
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;
};

}  // namespace korvel
