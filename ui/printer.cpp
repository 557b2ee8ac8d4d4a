#include "ui/printer.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "io/atomic_file.h"
#include "io/ordinary_file.h"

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

// The file name as the system spells it.
std::string systemName(const QString& fileName) {
    return QFile::encodeName(fileName).toStdString();
}

// Why no PDF file can be written under `fileName`, found from the file
// system before anything is opened; empty when nothing stands in the way.
QString pdfFileProblem(const QString& fileName) {
    if (fileName.isEmpty()) return QStringLiteral("没有指定 PDF 文件的名称");
    const std::string kind = printTargetProblem(systemName(fileName));
    if (!kind.empty()) return QFile::decodeName(QByteArray::fromStdString(kind));
    const QFileInfo file(fileName);
    const QFileInfo folder(file.absolutePath());
    const QString folderName = QDir::toNativeSeparators(folder.absoluteFilePath());
    if (!folder.exists()) return QStringLiteral("文件夹“%1”不存在").arg(folderName);
    if (!folder.isDir()) return QStringLiteral("“%1”不是文件夹").arg(folderName);
    if (file.exists() && !file.isWritable()) {
        return QStringLiteral("没有改写文件“%1”的权限").arg(fileName);
    }
    if (!file.exists() && !folder.isWritable()) {
        return QStringLiteral("没有在文件夹“%1”中新建文件的权限").arg(folderName);
    }
    return {};
}

QString fileFailure(const QString& fileName, const QString& reason) {
    return QStringLiteral("无法写入 PDF 文件“%1”：%2").arg(fileName, reason);
}

// A print into a file, as the print dialog's "print to file" sets it.
bool printsToFile(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty();
}

// Paints the document with a painter of its own; false with `error` set
// when the device cannot start or finish the job.
bool paintDocument(QPrinter& printer, const Printer::DocumentPainter& paint, const QString& what,
                   QString& error) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        error = QStringLiteral("打印机无法开始打印：") + what;
        return false;
    }
    paint(painter, printer);
    if (painter.end()) return true;
    error = QStringLiteral("打印未能完成：") + what;
    return false;
}

// Runs `check` whenever the widget it watches is turned on or off.
class EnabledWatch : public QObject {
  public:
    EnabledWatch(QObject* parent, std::function<void()> check)
        : QObject(parent), check_(std::move(check)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::EnabledChange) check_();
        return false;
    }

  private:
    std::function<void()> check_;
};

// Qt's print dialog opens the file it is to print into to see whether it
// can be written, before it closes: a named pipe would make it wait for a
// reader for ever. So while the dialog's file name cannot take a document,
// its print button is disabled and it and the name say why. The name is
// looked at as it is typed or chosen, as the dialog turns the field on
// (choosing to print into a file), and again every moment, since a file can
// change its kind meanwhile.
void guardFileName(QPrintDialog& dialog) {
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    QPushButton* print = buttons != nullptr ? buttons->button(QDialogButtonBox::Ok) : nullptr;
    if (name == nullptr || print == nullptr) return;
    auto* timer = new QTimer(&dialog);
    auto refused = std::make_shared<bool>(false);
    const auto check = [name, print, refused] {
        const QString problem = name->isEnabled() ? pdfFileProblem(name->text()) : QString();
        if (problem.isEmpty() && !*refused) return;  // the dialog's own state stays
        *refused = !problem.isEmpty();
        print->setEnabled(!*refused);
        const QString why = *refused ? fileFailure(name->text(), problem) : QString();
        print->setToolTip(why);
        name->setToolTip(why);
    };
    QObject::connect(name, &QLineEdit::textChanged, &dialog, check);
    name->installEventFilter(new EnabledWatch(&dialog, check));
    QObject::connect(timer, &QTimer::timeout, &dialog, check);
    timer->start(200);
    check();
}

// The whole of a file written a moment ago by the printer.
bool readBack(const QString& fileName, std::string& bytes) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return false;
    bytes = file.readAll().toStdString();
    return true;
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

void renderText(QPainter& painter, QPagedPaintDevice& device, const QString& text,
                const QFont& font) {
    const QStringList lines = printLines(text);
    painter.setFont(fittingFont(font, lines, painter.device(), painter.viewport().width()));
    const QFontMetricsF metrics(painter.font(), painter.device());
    const double lineHeight = metrics.lineSpacing();
    const double pageHeight = painter.viewport().height();
    double y = metrics.ascent();
    for (const QString& line : lines) {
        if (y + metrics.descent() > pageHeight) {
            device.newPage();
            y = metrics.ascent();
        }
        painter.drawText(QPointF(0, y), line);
        y += lineHeight;
    }
}

QtPrinter::QtPrinter(QPrinter* printer, QFont font, PdfMender mendPdf)
    : printer_(printer), font_(std::move(font)), mendPdf_(std::move(mendPdf)) {}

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
    guardFileName(dialog);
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

bool QtPrinter::print(const DocumentPainter& paint, QString& error,
                      std::optional<QPageLayout::Orientation> orientation) {
    QPrinter* printer = target(error);
    if (printer == nullptr) return false;
    const QPageLayout chosen = printer->pageLayout();
    if (orientation) printer->setPageOrientation(*orientation);
    const bool printed = printsToFile(*printer)
                             ? printToFile(*printer, paint, error)
                             : paintDocument(*printer, paint, printer->printerName(), error);
    printer->setPageLayout(chosen);
    return printed;
}

// The printer writes into a file in a folder of its own, named with the
// target's extension so that the printer keeps its output format.
bool QtPrinter::printToFile(QPrinter& printer, const DocumentPainter& paint, QString& error) {
    const QString fileName = printer.outputFileName();
    if (const QString problem = pdfFileProblem(fileName); !problem.isEmpty()) {
        error = fileFailure(fileName, problem);
        return false;
    }
    const QTemporaryDir folder;
    const QString suffix = QFileInfo(fileName).suffix();
    const QString own =
        folder.filePath(suffix.isEmpty() ? QStringLiteral("print") : "print." + suffix);
    std::string pdf;
    printer.setOutputFileName(own);
    QString paintError;  // names the temporary file; the user is told of the target
    const bool painted =
        folder.isValid() && paintDocument(printer, paint, own, paintError) && readBack(own, pdf);
    printer.setOutputFileName(fileName);
    if (!painted) {
        error = fileFailure(fileName, QStringLiteral("临时文件“%1”未能写完").arg(own));
        return false;
    }
    if (mendPdf_) mendPdf_(pdf);
    try {
        writeFileAtomic(systemName(fileName), pdf);
    } catch (const std::exception& e) {
        const QString problem = pdfFileProblem(fileName);
        error = fileFailure(fileName, problem.isEmpty() ? QString::fromUtf8(e.what()) : problem);
        return false;
    }
    return true;
}

bool QtPrinter::printText(const QString& text, QString& error) {
    return print([&](QPainter& painter,
                     QPagedPaintDevice& device) { renderText(painter, device, text, font_); },
                 error);
}

bool QtPrinter::printPage(const PagePainter& paint, QPageLayout::Orientation orientation,
                          QString& error) {
    return print(
        [&](QPainter& painter, QPagedPaintDevice&) { paint(painter, QRectF(painter.viewport())); },
        error, orientation);
}

bool QtPrinter::printPages(const DocumentPainter& paint, QString& error) {
    return print(paint, error);
}

}  // namespace korvel
