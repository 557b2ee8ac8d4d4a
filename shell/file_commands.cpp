// The file menu: loading a raw data file into the panes, saving the raw
// data and the report, printing, and leaving the program.
//
// Files are read as UTF-8 when their bytes are valid UTF-8, else as GBK,
// and written as GBK with CR LF line ends. A save goes to a temporary file
// that is renamed over the target, so a failed save leaves the old file as
// it was. A failing load, save or print tells the user why and changes no
// pane and no saved flag.
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QUrl>
#include <exception>
#include <string>

#include "rawdata/atomic_file.h"
#include "rawdata/codec.h"
#include "shell/dialogs.h"
#include "shell/frmabout.h"
#include "shell/frmain.h"
#include "shell/mirror_pane.h"
#include "shell/printer.h"

namespace korvel {

namespace {

const QString kDataFilter = QStringLiteral("数据文件 (*.dat)|*.dat");
const QString kReportFilter = QStringLiteral("结果文件 (*.out)|*.out");
const QString kFileTitle = QStringLiteral("KORVEL：");

// The file name as the system spells it; no shell, no rewriting.
std::string systemName(const QString& fileName) {
    return QFile::encodeName(fileName).toStdString();
}

// The text of a file in the program's form: decoded, line ends as LF.
QString loadText(const QString& fileName) {
    const std::string text = toLf(decodeText(readWholeFile(systemName(fileName))));
    return QString::fromStdString(text);
}

void saveText(const QString& fileName, const QString& text) {
    writeFileAtomic(systemName(fileName), encodeGbk(toCrLf(text.toStdString())));
}

}  // namespace

QString droppedDataFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().constFirst();
    if (!url.isLocalFile()) return {};
    const QString fileName = url.toLocalFile();
    return fileName.endsWith(QStringLiteral(".dat"), Qt::CaseInsensitive) ? fileName : QString();
}

void Frmain::fileFailed(const QString& headline, const QString& reason) {
    dialogs_.message(headline, kFileTitle, MsgIcon::Critical, MsgButtons::Ok, reason);
}

void Frmain::mnudata_Click() {
    sfile->request.title = QStringLiteral("置入原始数据");
    sfile->request.filter = kDataFilter;
    sfile->request.flags = 0;
    const QString fileName = sfile->showOpen(dialogs_);
    if (fileName.isEmpty()) return;
    loadDataFile(fileName);
}

bool Frmain::loadDataFile(const QString& fileName) {
    QString text;
    try {
        text = loadText(fileName);
    } catch (const std::exception& e) {
        fileFailed(QStringLiteral("数据文件未能置入，各区内容未改变。"),
                   QString::fromStdString(e.what()));
        return false;
    }
    Tsend->setPlainText(text);
    Tsend1->setPlainText(Tsend->toPlainText());
    Tsend2->setPlainText(Tsend->toPlainText());
    L1->setText(QStringLiteral("数据修改区"));
    twoPaneFrame();
    Tsend2->setVisible(true);
    L11->setText(QStringLiteral("原文件区"));
    return true;
}

// A raw data file dropped on the window is loaded as the menu command
// loads the file chosen in its dialog.
void Frmain::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedDataFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void Frmain::dropEvent(QDropEvent* event) {
    const QString fileName = droppedDataFile(event->mimeData());
    if (fileName.isEmpty()) return;
    event->acceptProposedAction();
    sfile->request.fileName = fileName;
    loadDataFile(fileName);
}

// Shows the save dialog with an empty name and writes `text` under the
// chosen name. Returns false when the user cancelled or the save failed;
// on success `Tsend` holds the saved text and the user is told where.
bool Frmain::saveThroughTsend(const QString& title, const QString& filter, const QString& text) {
    sfile->request.title = title;
    sfile->request.filter = filter;
    sfile->request.flags = kConfirmOverwrite;
    sfile->request.fileName.clear();
    const QString fileName = sfile->showSave(dialogs_);
    if (fileName.isEmpty()) return false;
    try {
        saveText(fileName, text);
    } catch (const std::exception& e) {
        fileFailed(QStringLiteral("文件未能保存，原有文件保持不变。"),
                   QString::fromStdString(e.what()));
        return false;
    }
    Tsend->setPlainText(text);
    dialogs_.message(QStringLiteral("文件保存完毕于:") + fileName, kFileTitle, MsgIcon::Information,
                     MsgButtons::Ok);
    return true;
}

void Frmain::mnusaved_Click() {
    const QString text = Tsend2->toPlainText();
    if (text.isEmpty()) return;
    if (saveThroughTsend(QStringLiteral("保存原始数据"), kDataFilter, text)) {
        frame.rawDataSaved = true;
    }
}

void Frmain::mnusave_Click() {
    const QString text = Tsend1->toPlainText();
    if (text.isEmpty()) return;
    if (saveThroughTsend(QStringLiteral("保存计算结果"), kReportFilter, text)) {
        frame.resultsSaved = 1;
    }
}

void Frmain::mnuprint_Click() {
    const QString text = tsendText();
    if (text.isEmpty()) return;
    QString error;
    if (!printer_.printText(text + QLatin1Char('\n'), error)) {
        fileFailed(QStringLiteral("未能打印。"), error);
    }
}

void Frmain::mnuexit_Click() { exitCommand(); }

// Returns true when the program was ended; false when the user chose to
// save the report first and the program keeps running.
bool Frmain::exitCommand() {
    const bool nothingLost = Tsend2->toPlainText().isEmpty() || Tsend1->toPlainText().isEmpty() ||
                             frame.rawDataSaved || frame.resultsSaved != 0;
    if (!nothingLost) {
        const MsgAnswer answer =
            dialogs_.message(QStringLiteral("您要存盘吗？"), QStringLiteral("KORVEL"),
                             MsgIcon::Information, MsgButtons::YesNo);
        if (answer == MsgAnswer::Yes) {
            mnusave_Click();
            return false;
        }
    }
    if (about_) about_->hide();
    endProgram_();
    return true;
}

// Closing the main window runs the exit command. When the user chose to
// save first, the close is refused: the main window stays, so the program
// never lingers without a window.
void Frmain::closeEvent(QCloseEvent* event) {
    if (exitCommand()) {
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace korvel
