#include "ui/printer.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace korvel {

QStringList printLines(const QString& text) {
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return normalized.split(QLatin1Char('\n'));
}

namespace {

// Trailing blanks of a report cell print nothing and need no room.
double widestLine(const QFontMetricsF& metrics, const QStringList& lines) {
    double widest = 0;
    for (const QString& line : lines) {
        qsizetype end = line.size();
        while (end > 0 && line.at(end - 1).isSpace()) --end;
        widest = std::max(widest, metrics.horizontalAdvance(line.left(end)));
    }
    return widest;
}

// Why a PDF file could not be written, found from the file system (the
// PDF writer tells only that it failed).
QString pdfFileProblem(const QString& fileName) {
    if (fileName.isEmpty()) return QStringLiteral("没有指定 PDF 文件的名称");
    const QFileInfo file(fileName);
    const QFileInfo folder(file.absolutePath());
    const QString folderName = QDir::toNativeSeparators(folder.absoluteFilePath());
    if (file.isDir()) return QStringLiteral("“%1”是一个文件夹").arg(fileName);
    if (!folder.exists()) return QStringLiteral("文件夹“%1”不存在").arg(folderName);
    if (!folder.isDir()) return QStringLiteral("“%1”不是文件夹").arg(folderName);
    if (file.exists() && !file.isWritable()) {
        return QStringLiteral("没有改写文件“%1”的权限").arg(fileName);
    }
    if (!file.exists() && !folder.isWritable()) {
        return QStringLiteral("没有在文件夹“%1”中新建文件的权限").arg(folderName);
    }
    return QStringLiteral("文件“%1”无法写入").arg(fileName);
}

// The message of a print job that could not start: the printer, or the
// PDF file with the reason it cannot be written.
bool printsToFile(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty();
}

QString startFailure(const QPrinter& printer) {
    if (printsToFile(printer)) {
        const QString fileName = printer.outputFileName();
        return QStringLiteral("无法写入 PDF 文件“%1”：%2").arg(fileName, pdfFileProblem(fileName));
    }
    return QStringLiteral("打印机无法开始打印：") + printer.printerName();
}

}  // namespace

// A report is wider than a portrait page at the pane's size; cutting off
// its right-hand columns would lose results, so the whole face is scaled
// down until the widest line fits. Scaling the one face keeps every
// column where it was relative to the others.
QFont fittingFont(const QFont& font, const QStringList& lines, QPaintDevice* device, double width) {
    QFont fitted(font, device);
    double widest = widestLine(QFontMetricsF(fitted, device), lines);
    if (widest <= width || widest <= 0) return fitted;
    // Whole and half points keep a Chinese character at exactly two
    // columns; other sizes may round its advance apart from two digits.
    for (double size = std::floor(2 * fitted.pointSizeF() * width / widest) / 2; size >= 1;
         size -= 0.5) {
        fitted.setPointSizeF(size);
        if (widestLine(QFontMetricsF(fitted, device), lines) <= width) break;
    }
    return fitted;
}

bool renderText(QPrinter& printer, const QString& text, const QFont& font) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const QStringList lines = printLines(text);
    painter.setFont(fittingFont(font, lines, painter.device(), painter.viewport().width()));
    const QFontMetricsF metrics(painter.font(), painter.device());
    const double lineHeight = metrics.lineSpacing();
    const double pageHeight = painter.viewport().height();
    double y = metrics.ascent();
    for (const QString& line : lines) {
        if (y + metrics.descent() > pageHeight) {
            printer.newPage();
            y = metrics.ascent();
        }
        painter.drawText(QPointF(0, y), line);
        y += lineHeight;
    }
    return painter.end();
}

QtPrinter::QtPrinter(QPrinter* printer, QFont font) : printer_(printer), font_(std::move(font)) {}

QtPrinter::~QtPrinter() = default;

bool QtPrinter::choosePrinter() {
    QPrinter* target = printer_;
    if (target == nullptr) {
        if (!chosen_) chosen_ = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter());
        target = chosen_.get();
    }
    QPrintDialog dialog(target, QApplication::activeWindow());
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies |
                      QAbstractPrintDialog::PrintShowPageSize);
    return dialog.exec() == QDialog::Accepted;
}

// Without a dialog before, the default printer; a native printer without a
// name is no printer at all.
QPrinter* QtPrinter::target(QString& error) {
    QPrinter* target = printer_ != nullptr ? printer_ : chosen_.get();
    if (target == nullptr) {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) {
            error = kNoPrinterMessage;
            return nullptr;
        }
        chosen_ = std::make_unique<QPrinter>(info);
        target = chosen_.get();
    }
    if (target->outputFormat() == QPrinter::NativeFormat && target->printerName().isEmpty()) {
        error = kNoPrinterMessage;
        return nullptr;
    }
    return target;
}

bool QtPrinter::printText(const QString& text, QString& error) {
    QPrinter* printer = target(error);
    if (printer == nullptr) return false;
    if (!renderText(*printer, text, font_)) {
        error = startFailure(*printer);
        return false;
    }
    return true;
}

bool QtPrinter::printPage(const PagePainter& paint, QString& error) {
    QPrinter* printer = target(error);
    if (printer == nullptr) return false;
    QPainter painter;
    if (!painter.begin(printer)) {
        error = startFailure(*printer);
        return false;
    }
    paint(painter, QRectF(painter.viewport()));
    if (painter.end()) return true;
    error = QStringLiteral("打印未能完成：") +
            (printsToFile(*printer) ? printer->outputFileName() : printer->printerName());
    return false;
}

bool QtPrinter::printPages(const DocumentPainter& paint, QString& error) {
    QPrinter* printer = target(error);
    if (printer == nullptr) return false;
    const QPageLayout chosen = printer->pageLayout();
    QPainter painter;
    if (!painter.begin(printer)) {
        error = QStringLiteral("打印机无法开始打印：") + printer->printerName();
        return false;
    }
    paint(painter, *printer);
    const bool done = painter.end();
    printer->setPageLayout(chosen);
    if (done) return true;
    error = QStringLiteral("打印未能完成：") + printer->printerName();
    return false;
}

}  // namespace korvel
