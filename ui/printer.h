// Printing one text. The text is rendered onto a QPrinter handed in from
// outside (tests hand in one that writes a PDF); without one, the system's
// default printer is used, and a machine without a printer gets a clear
// message instead of a silent failure.
//
// A print into a PDF file never opens the named file for painting: the
// name is checked first (a pipe, a device, a folder or a system file is
// refused with its kind, since opening a pipe waits for a reader for
// ever), the document is painted into a file of its own, its text mended
// and then saved over the name as every other output of the program is.
#pragma once

#include <QFont>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QPaintDevice;
class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QRectF;

namespace korvel {

inline const QString kNoPrinterMessage =
    QStringLiteral("没有找到可用的打印机，无法打印。请先在系统中安装并设置默认打印机。");

class Printer {
  public:
    virtual ~Printer() = default;
    // The system's print dialog: the printer, the number of copies, or
    // printing into a PDF file. Returns false when the user cancelled; the
    // choice holds for the next printText and is offered again next time.
    virtual bool choosePrinter() = 0;
    // Prints `text` as one job. On failure returns false and sets `error`
    // to a message for the user.
    virtual bool printText(const QString& text, QString& error) = 0;
    // Prints one page in `orientation` as one job: `paint` draws it with the
    // painter into the page's printable area. The printer's page settings
    // are as before afterwards. On failure returns false and sets `error`.
    using PagePainter = std::function<void(QPainter&, const QRectF&)>;
    virtual bool printPage(const PagePainter& paint, QPageLayout::Orientation orientation,
                           QString& error) = 0;
    // Prints a document of pages as one job: `paint` draws them with the
    // painter onto the device, calling its newPage() between pages, and may
    // turn pages to landscape. The printer's page settings are as before
    // afterwards. On failure returns false and sets `error`.
    using DocumentPainter = std::function<void(QPainter&, QPagedPaintDevice&)>;
    virtual bool printPages(const DocumentPainter& paint, QString& error) = 0;
};

// The lines of `text` as they are printed (CR LF, LF both end a line).
QStringList printLines(const QString& text);
// `font` on `device`, made smaller where needed so that the widest of
// `lines` fits `width` device pixels.
QFont fittingFont(const QFont& font, const QStringList& lines, QPaintDevice* device, double width);

// Lays `text` out line by line in `font` (made to fit the page width) with `painter`, begun on
// `device`, continuing on a new page where a page is full.
void renderText(QPainter& painter, QPagedPaintDevice& device, const QString& text,
                const QFont& font);

class QtPrinter : public Printer {
  public:
    // Mends the text of a PDF file the printer wrote before it is saved
    // (the program hands in the mending of the picture's PDF files).
    using PdfMender = std::function<void(std::string& pdf)>;

    // `printer` null: print on the system's default printer, or on the one
    // chosen in the print dialog.
    explicit QtPrinter(QPrinter* printer = nullptr, QFont font = {}, PdfMender mendPdf = {});
    ~QtPrinter() override;
    bool choosePrinter() override;
    bool printText(const QString& text, QString& error) override;
    bool printPage(const PagePainter& paint, QPageLayout::Orientation orientation,
                   QString& error) override;
    bool printPages(const DocumentPainter& paint, QString& error) override;

  private:
    // The printer to print on, or null with `error` set.
    QPrinter* target(QString& error);
    // One job: `paint` draws the document onto the printer, or into the PDF
    // file it prints into, starting in `orientation` when one is given; the
    // page settings are restored afterwards.
    bool print(const DocumentPainter& paint, QString& error,
               std::optional<QPageLayout::Orientation> orientation = std::nullopt);
    bool printToFile(QPrinter& printer, const DocumentPainter& paint, QString& error);

    QPrinter* printer_;
    // The printer of the print dialog, kept so that the next dialog starts
    // from the last choice.
    std::unique_ptr<QPrinter> chosen_;
    QFont font_;
    PdfMender mendPdf_;
};

}  // namespace korvel
