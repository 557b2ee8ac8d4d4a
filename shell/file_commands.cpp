// The file menu: loading a raw data file into the panes, saving the raw
// data and the report, printing, and leaving the program.
//
// Files are read as UTF-8 when their bytes are valid UTF-8, else as GBK,
// and written as GBK with CR LF line ends. A save goes to a temporary file
// that is renamed over the target, so a failed save leaves the old file as
// it was. A failing load, save or print tells the user why and changes no
// pane and no saved flag.
#include "shell/file_commands.h"

#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QUrl>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "io/atomic_file.h"
#include "io/codec.h"
#include "io/ordinary_file.h"
#include "model/model_tables.h"
#include "rawdata/raw_writer.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/frame_document.h"
#include "ui/mirror_pane.h"
#include "ui/printer.h"

namespace korvel {

namespace {

const QString kDataFilter = QStringLiteral("数据文件 (*.dat)|*.dat");
const QString kReportFilter = QStringLiteral("结果文件 (*.out)|*.out");
const QString kFileTitle = QStringLiteral("KORVEL：");
const QString kRawDataTitle = QStringLiteral("保存原始数据");

// The file name as the system spells it; no shell, no rewriting.
std::string systemName(const QString& fileName) {
    return QFile::encodeName(fileName).toStdString();
}

// The text of a file in the program's form: decoded, line ends as LF. Only
// an ordinary file is read: a pipe, a device or a file under /proc would
// make the window wait for ever.
QString loadText(const QString& fileName) {
    const std::string text = toLf(decodeText(readOrdinaryFile(systemName(fileName))));
    return QString::fromStdString(text);
}

void saveText(const QString& fileName, const QString& text) {
    writeFileAtomic(systemName(fileName), encodeGbk(toCrLf(text.toStdString())));
}

// The raw data text of the guided input as far as it went. Tables whose
// panel was not reached yet are written as rows of zeros, so that the file
// can be loaded and completed on the classic road.
QString guidedRawText(const Frame& entered) {
    Frame f = entered;
    for (const ItemKind kind : {ItemKind::Element, ItemKind::Node, ItemKind::Constraint}) {
        const ModelTable& t = modelTable(kind);
        for (const ModelColumn& c : t.columns) {
            if (c.upper(f) < f.*t.count) c.allocate(f, static_cast<long>(f.*t.count));
        }
    }
    return QString::fromStdString(toLf(rawDataText(f)));
}

}  // namespace

QString droppedDataFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().constFirst();
    if (!url.isLocalFile()) return {};
    const QString fileName = url.toLocalFile();
    return fileName.endsWith(QStringLiteral(".dat"), Qt::CaseInsensitive) ? fileName : QString();
}

FileCommands::FileCommands(PicoutControls& controls, FileDialogControl& sfile,
                           FrameDocument& document, Dialogs& dialogs, Printer& printer,
                           FileHooks hooks)
    : c_(controls),
      sfile_(sfile),
      document_(document),
      dialogs_(dialogs),
      printer_(printer),
      hooks_(std::move(hooks)) {}

bool FileCommands::attempt(const QString& headline, const std::function<void()>& operation) {
    try {
        operation();
        return true;
    } catch (const std::exception& e) {
        dialogs_.message(headline, kFileTitle, MsgIcon::Critical, MsgButtons::Ok,
                         QString::fromStdString(e.what()));
        return false;
    }
}

std::optional<QString> FileCommands::guidedText() {
    QString text;
    if (!attempt(QStringLiteral("原始数据未能保存。"),
                 [&] { text = guidedRawText(document_.frame()); })) {
        return std::nullopt;
    }
    return text;
}

void FileCommands::mnudata_Click() {
    sfile_.request.title = QStringLiteral("置入原始数据");
    sfile_.request.filter = kDataFilter;
    sfile_.request.flags = 0;
    const QString fileName = sfile_.showOpen(dialogs_);
    if (fileName.isEmpty()) return;
    loadDataFile(fileName);
}

bool FileCommands::loadDataFile(const QString& fileName) {
    QString text;
    if (!attempt(QStringLiteral("数据文件未能置入，各区内容未改变。"),
                 [&] { text = loadText(fileName); })) {
        return false;
    }
    c_.Tsend->setPlainText(text);
    document_.textWasLoaded(text);
    document_.replaceText(c_.Tsend->toPlainText());
    c_.Tsend2->setPlainText(c_.Tsend->toPlainText());
    document_.setReport(false);
    c_.L1->setText(QStringLiteral("数据修改区"));
    hooks_.twoPaneFrame();
    c_.Tsend2->setVisible(true);
    c_.L11->setText(QStringLiteral("原文件区"));
    dialogs_.fileUsed(fileName);
    return true;
}

// Shows the save dialog with an empty name and writes `text` under the
// chosen name (with `suffix` added to a name without an extension).
// Returns false when the user cancelled or the save failed; on success
// `Tsend` holds the saved text and the user is told where.
bool FileCommands::saveThroughTsend(const QString& title, const QString& filter,
                                    const QString& text, const QString& suffix) {
    sfile_.request.title = title;
    sfile_.request.filter = filter;
    sfile_.request.flags = kConfirmOverwrite;
    sfile_.request.fileName.clear();
    sfile_.request.defaultSuffix = suffix;
    const QString fileName = sfile_.showSave(dialogs_);
    if (fileName.isEmpty()) return false;
    if (!attempt(QStringLiteral("文件未能保存，原有文件保持不变。"),
                 [&] { saveText(fileName, text); })) {
        return false;
    }
    c_.Tsend->setPlainText(text);
    dialogs_.fileUsed(fileName);
    dialogs_.message(QStringLiteral("文件保存完毕于:") + fileName, kFileTitle, MsgIcon::Information,
                     MsgButtons::Ok);
    return true;
}

// Saves the raw data text of the frame: the text of the computation whose
// report is shown, else the guided input as far as it went, else the text
// typed (or loaded) in the left pane. Tsend2 is not read: after a pane
// toggle it may hold the format guide, which is no data. Once a model was
// read anew after the report, the left pane holds the text read.
void FileCommands::mnusaved_Click() {
    QString text = document_.hasReport() ? document_.computedRawText() : QString();
    if (text.isEmpty() && document_.guidedDataEntered()) {
        const std::optional<QString> guided = guidedText();
        if (!guided) return;
        text = *guided;
    }
    if (text.isEmpty()) text = document_.plainText();
    if (text.isEmpty()) {
        dialogs_.message(QStringLiteral("还没有原始数据：请先输入数据，再保存原始数据。"),
                         kFileTitle, MsgIcon::Information, MsgButtons::Ok);
        return;
    }
    saveRawText(text);
}

// Before a computation the left pane holds input, not results: saving it
// as a report would write a result file without results.
void FileCommands::mnusave_Click() {
    const QString text = document_.plainText();
    if (!document_.hasReport() || text.isEmpty()) {
        dialogs_.message(QStringLiteral("还没有计算结果：请先完成计算，再保存计算结果。"),
                         kFileTitle, MsgIcon::Information, MsgButtons::Ok);
        return;
    }
    if (saveThroughTsend(QStringLiteral("保存计算结果"), kReportFilter, text)) {
        document_.reportWasSaved();
    }
}

// The print dialog comes first: the printer, the number of copies, or a
// PDF file. A cancel prints nothing.
void FileCommands::mnuprint_Click() {
    const QString text = static_cast<MirrorPane*>(c_.Tsend)->text();
    if (text.isEmpty()) return;
    if (!printer_.choosePrinter()) return;
    attempt(QStringLiteral("未能打印。"), [&] {
        QString error;
        if (!printer_.printText(text + QLatin1Char('\n'), error)) {
            throw std::runtime_error(error.toStdString());
        }
    });
}

void FileCommands::mnuexit_Click() { exitCommand(); }

bool FileCommands::exitCommand() {
    if (!mayEndProgram()) return false;
    hooks_.endProgram();
    return true;
}

bool FileCommands::mayEndProgram() {
    const FrameDocument::UnsavedWork work = document_.unsavedWork();
    if (work == FrameDocument::UnsavedWork::Nothing) return true;
    const MsgAnswer answer =
        dialogs_.message(QStringLiteral("您要存盘吗？"), QStringLiteral("KORVEL"),
                         MsgIcon::Information, MsgButtons::YesNoCancel);
    if (answer == MsgAnswer::No) return true;
    if (answer == MsgAnswer::Yes) saveWork(work);
    return false;
}

void FileCommands::saveWork(FrameDocument::UnsavedWork work) {
    using Work = FrameDocument::UnsavedWork;
    if (work == Work::Report) {
        mnusave_Click();
    } else if (work == Work::RawText) {
        saveRawText(document_.plainText());
    } else if (work == Work::GuidedRows) {
        if (const std::optional<QString> text = guidedText()) saveRawText(*text);
    }
}

// Saves `text` as raw data; the text typed into the left pane, when that
// is what was saved, no longer counts as unsaved.
void FileCommands::saveRawText(const QString& text) {
    if (!saveThroughTsend(kRawDataTitle, kDataFilter, text, QStringLiteral("dat"))) return;
    document_.rawDataWasSaved(text);
}

}  // namespace korvel
