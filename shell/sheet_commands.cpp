/*
 * Handles the two file-menu items for the illustrated calculation sheet. A successful computation
 * stores the sheet input through keep, which enables both items, and setInfluence adds the
 * influence line to it. Each click then exports a PDF or prints pages from sheet(). The report
 * stays shared as a ReportText until sheet() first needs it; it is then converted to UTF-8 once,
 * and the shared copy is dropped. Failures are shown in a message box, and a cancelled dialog does
 * nothing.
 */
#include "shell/sheet_commands.h"

#include <QAction>
#include <QDateTime>
#include <QPagedPaintDevice>
#include <QPainter>
#include <exception>
#include <utility>

#include "model/frame.h"
#include "picture/calc_sheet.h"
#include "ui/busy_cursor.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/printer.h"

namespace korvel {

namespace {

const QString kSheetFilter = QStringLiteral("PDF 文件 (*.pdf)|*.pdf");
const QString kFileTitle = QStringLiteral("KORVEL：");

// The sheet's file name: the heading's 编号, without characters that a
// file name cannot hold, or "图文计算书" without one.
QString defaultName(const QString& number) {
    // For example, " A/1 " becomes "A_1.pdf"; "", "." and ".." fall back to the default name.
    QString name = number.trimmed();
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("图文计算书");
    return name + QStringLiteral(".pdf");
}

}  // namespace

SheetCommands::SheetCommands(MenuControls& menus, FileDialogControl& sfile, Dialogs& dialogs,
                             Printer& printer)
    : menus_(menus), sfile_(sfile), dialogs_(dialogs), printer_(printer) {}

SheetCommands::~SheetCommands() = default;

void SheetCommands::keep(std::unique_ptr<SheetInput> sheet) {
    sheet_ = std::move(sheet);
    // Dropping the sheet also drops its report, so a later sheet never takes a stale one.
    if (!sheet_) report_ = ReportText();
    menus_.mnusheet->setEnabled(sheet_ != nullptr);
    menus_.mnusheetprint->setEnabled(sheet_ != nullptr);
}

void SheetCommands::computationEnded(const Frame& frame, bool succeeded, const ReportText& report) {
    if (!succeeded) return keep(nullptr);
    const QDateTime now = QDateTime::currentDateTime();
    // The report's text is shared with the pane here and copied only when a
    // sheet is asked for: most computations never make one.
    report_ = report;
    keep(std::make_unique<SheetInput>(sheetInput(frame, {}, now)));
}

const SheetInput& SheetCommands::sheet() {
    // The conversion happens only once: after it, the sheet's report is filled and report_ is
    // empty.
    if (sheet_->report.empty() && !report_.isEmpty()) {
        sheet_->report = report_.utf8();
        report_ = ReportText();
    }
    return *sheet_;
}

void SheetCommands::setInfluence(std::shared_ptr<const InfluenceLine> line,
                                 const QString& summary) {
    // With no sheet kept, the influence line is ignored.
    if (!sheet_) return;
    sheet_->picture.influence = std::move(line);
    sheet_->picture.influenceSummary = summary.toStdString();
}

void SheetCommands::reset() { keep(nullptr); }

void SheetCommands::mnusheet_Click() {
    if (!sheet_) return;
    sfile_.request.title = QStringLiteral("导出图文计算书");
    sfile_.request.filter = kSheetFilter;
    sfile_.request.flags = kConfirmOverwrite;
    sfile_.request.fileName = defaultName(sheet_->heading[1]);
    const QString fileName = sfile_.showSave(dialogs_);
    if (fileName.isEmpty()) return;
    QString failure;
    {
        // The busy cursor ends with this scope, before any message box appears.
        BusyCursor busy;
        try {
            // Any std::exception from writing becomes the message's detail text.
            writeSheetPdf(fileName.toStdString(), sheet());
        } catch (const std::exception& e) {
            failure = QString::fromStdString(e.what());
        }
    }
    if (!failure.isEmpty()) {
        dialogs_.message(QStringLiteral("图文计算书未能保存，原有文件保持不变。"), kFileTitle,
                         MsgIcon::Critical, MsgButtons::Ok, failure);
        return;
    }
    dialogs_.message(QStringLiteral("文件保存完毕于:") + fileName, kFileTitle, MsgIcon::Information,
                     MsgButtons::Ok);
}

// The print dialog first, as for the report: a cancel prints nothing.
void SheetCommands::mnusheetprint_Click() {
    // Nothing happens without a sheet, or when the printer dialog is cancelled.
    if (!sheet_ || !printer_.choosePrinter()) return;
    QString error;
    bool printed = false;
    {
        BusyCursor busy;
        // Printing also goes through sheet(), so the report is converted here if no export has
        // done it already.
        printed = printer_.printPages(
            [this](QPainter& p, QPagedPaintDevice& device) { paintSheet(p, device, sheet()); },
            error);
    }
    if (!printed) {
        dialogs_.message(QStringLiteral("未能打印。"), kFileTitle, MsgIcon::Critical,
                         MsgButtons::Ok, error);
    }
}

}  // namespace korvel
