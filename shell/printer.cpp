/*
 * Prints plain text: renderText paints it line by line on a QPrinter in the given font, starting a
 * new page when a line would run past the page's foot, and QtPrinter::printText prints to the
 * printer it was built with or, without one, the system's default printer, reporting failures
 * through `error`.
 */
#include "shell/printer.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>
#include <memory>
#include <utility>

namespace korvel {

bool renderText(QPrinter& printer, const QString& text, const QFont& font) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // Rebuilding the font for the printer's device makes its size follow the printer's resolution.
    painter.setFont(QFont(font, painter.device()));
    const QFontMetricsF metrics(painter.font(), painter.device());
    const double lineHeight = metrics.lineSpacing();
    const double pageHeight = painter.viewport().height();
    double y = metrics.ascent();
    QString normalized = text;
    // Without this, each line would keep a trailing '\r'.
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList lines = normalized.split(QLatin1Char('\n'));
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

bool QtPrinter::printText(const QString& text, QString& error) {
    std::unique_ptr<QPrinter> systemPrinter;
    QPrinter* target = printer_;
    // A null printer means the default printer, which is owned by systemPrinter for this call
    // only.
    if (target == nullptr) {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) {
            error = kNoPrinterMessage;
            return false;
        }
        systemPrinter = std::make_unique<QPrinter>(info);
        target = systemPrinter.get();
    }
    if (!renderText(*target, text, font_)) {
        error = QStringLiteral("打印机无法开始打印：") + target->printerName();
        return false;
    }
    return true;
}

}  // namespace korvel
