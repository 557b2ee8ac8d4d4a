/*
 * Message boxes and file dialogs for the Dialogs calls, each owned by the active window or, when
 * none is active, by the parent given. File filters come in as description|pattern pairs and are
 * turned into Qt's ";;"-separated filter text.
 */
#include "shell/dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace korvel {

QString qtFilter(const QString& filter) {
    // Pairs of description and pattern; the description already shows the
    // pattern in parentheses, which is what QFileDialog reads.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // A trailing description without a pattern is dropped. "Text|*.txt" gives "Text (*.txt)";
    // "数据文件 (*.dat)|*.dat" keeps "数据文件 (*.dat)" unchanged.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString& pattern = parts[i + 1];
        entries << (description.contains(QLatin1Char('('))
                        ? description
                        : QStringLiteral("%1 (%2)").arg(description, pattern));
    }
    // A filter with no '|' is passed through whole.
    if (entries.isEmpty() && !filter.isEmpty()) entries << filter;
    return entries.join(QStringLiteral(";;"));
}

QWidget* QtDialogs::owner() const {
    QWidget* active = QApplication::activeWindow();
    return active != nullptr ? active : parent_;
}

MsgAnswer QtDialogs::message(const QString& prompt, const QString& title, MsgIcon icon,
                             MsgButtons buttons, const QString& detail) {
    // Every icon other than Critical shows as Information.
    QMessageBox box(icon == MsgIcon::Critical ? QMessageBox::Critical : QMessageBox::Information,
                    title, prompt, QMessageBox::NoButton, owner());
    if (buttons == MsgButtons::YesNoCancel) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        // Escape or closing the window answers Cancel.
        box.setEscapeButton(QMessageBox::Cancel);
    } else if (buttons == MsgButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    if (!detail.isEmpty()) box.setDetailedText(detail);
    const int pressed = box.exec();
    // An Ok box answers Ok however it was closed.
    if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
    if (pressed == QMessageBox::Yes) return MsgAnswer::Yes;
    if (pressed == QMessageBox::No) return MsgAnswer::No;
    // A YesNo box closed without Yes or No counts as No; a YesNoCancel one as Cancel.
    return buttons == MsgButtons::YesNoCancel ? MsgAnswer::Cancel : MsgAnswer::No;
}

QString QtDialogs::openFile(const FileRequest& request) {
    return QFileDialog::getOpenFileName(owner(), request.title, request.fileName,
                                        qtFilter(request.filter));
}

QString QtDialogs::saveFile(const FileRequest& request) {
    QFileDialog::Options options;
    // QFileDialog asks before overwriting by default, so the question is turned off unless the
    // request sets kConfirmOverwrite.
    if ((request.flags & kConfirmOverwrite) == 0) options |= QFileDialog::DontConfirmOverwrite;
    return QFileDialog::getSaveFileName(owner(), request.title, request.fileName,
                                        qtFilter(request.filter), nullptr, options);
}

}  // namespace korvel
