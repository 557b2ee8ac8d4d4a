#include "ui/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QStringList>
#include <QTreeView>

#include "ui/dialog_folder.h"
#include "ui/file_list_texts.h"

namespace korvel {

QString qtFilter(const QString& filter) {
    // Pairs of description and pattern; the description already shows the
    // pattern in parentheses, which is what QFileDialog reads.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString& pattern = parts[i + 1];
        entries << (description.contains(QLatin1Char('('))
                        ? description
                        : QStringLiteral("%1 (%2)").arg(description, pattern));
    }
    if (entries.isEmpty() && !filter.isEmpty()) entries << filter;
    return entries.join(QStringLiteral(";;"));
}

// While a computation runs no window may be active (the confirmation box
// has just closed and the window manager has not yet given the focus back),
// so the owner is looked for among the program's shown windows.
QWidget* QtDialogs::owner() const {
    if (QWidget* active = QApplication::activeWindow()) return active;
    if (QWidget* focus = QApplication::focusWidget()) return focus->window();
    QWidget* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const bool plain = w->windowType() == Qt::Window || w->windowType() == Qt::Dialog;
        if (plain && w->isVisible() && !w->isMinimized()) shown = w;
    }
    return shown != nullptr ? shown : parent_;
}

MsgAnswer QtDialogs::message(const QString& prompt, const QString& title, MsgIcon icon,
                             MsgButtons buttons, const QString& reason) {
    QMessageBox box(icon == MsgIcon::Critical ? QMessageBox::Critical : QMessageBox::Information,
                    title, prompt, QMessageBox::NoButton, owner());
    if (buttons == MsgButtons::YesNoCancel) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
    } else if (buttons == MsgButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    if (!reason.isEmpty()) box.setInformativeText(reason);
    const int pressed = box.exec();
    if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
    if (pressed == QMessageBox::Yes) return MsgAnswer::Yes;
    if (pressed == QMessageBox::No) return MsgAnswer::No;
    return buttons == MsgButtons::YesNoCancel ? MsgAnswer::Cancel : MsgAnswer::No;
}

namespace {

// Wide enough that the name, size, type and date columns show in full.
constexpr int kFileDialogWidth = 760;
constexpr int kFileDialogHeight = 460;
constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;

}  // namespace

// The widget dialog of Qt, not a desktop's own: its file list takes the
// name-only icon provider. The start folder is given explicitly, so the
// folder Qt stored on disk from an earlier run plays no part. A preset
// without a folder (a name offered for a new file) is only selected.
QString QtDialogs::runFileDialog(const FileRequest& request, bool save) {
    const QFileInfo preset(request.fileName);
    const bool placed = !request.fileName.isEmpty() && preset.isAbsolute();
    const QString folder =
        dialogStartFolder(placed ? request.fileName : lastFile_, QDir::homePath());
    NameOnlyIconProvider icons;  // outlives the dialog and its file list
    QFileDialog dialog(owner(), request.title, folder, qtFilter(request.filter));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new FileListTexts(&dialog));  // the dialog owns it
    dialog.setOption(QFileDialog::DontUseCustomDirectoryIcons);
    dialog.setIconProvider(&icons);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save) dialog.setDefaultSuffix(request.defaultSuffix);
    if (save && (request.flags & kConfirmOverwrite) == 0) {
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    // A preset in a folder the dialog may not start in is left out rather
    // than followed there.
    if (!request.fileName.isEmpty() && (!placed || preset.absolutePath() == folder)) {
        dialog.selectFile(preset.fileName());
    }
    dialog.resize(kFileDialogWidth, kFileDialogHeight);
    // The dialog's size and date columns are too narrow for a size in
    // bytes and for a date with a time.
    if (auto* details = dialog.findChild<QTreeView*>()) {
        for (const int column : {kSizeColumn, kDateColumn}) {
            details->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        }
    }
    if (dialog.exec() != QDialog::Accepted) return {};
    const QString chosen = dialog.selectedFiles().value(0);
    fileUsed(chosen);
    return chosen;
}

QString QtDialogs::openFile(const FileRequest& request) { return runFileDialog(request, false); }

QString QtDialogs::saveFile(const FileRequest& request) { return runFileDialog(request, true); }

// A file in a folder no dialog may start in (a save under /proc that
// failed) leaves the folder of the file before it.
void QtDialogs::fileUsed(const QString& fileName) {
    if (fileName.isEmpty()) return;
    const QString folder = QFileInfo(fileName).absolutePath();
    if (dialogStartFolder(fileName, QDir::homePath()) == folder) lastFile_ = fileName;
}

}  // namespace korvel
