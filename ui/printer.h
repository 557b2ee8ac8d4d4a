// Printing one text. The text is rendered onto a QPrinter handed in from
// outside (tests hand in one that writes a PDF); without one, the system's
// default printer is used, and a machine without a printer gets a clear
// message instead of a silent failure.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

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
    // Prints one page as one job: `paint` draws it with the painter into the
    // page's printable area. On failure returns false and sets `error`.
    using PagePainter = std::function<void(QPainter&, const QRectF&)>;
    virtual bool printPage(const PagePainter& paint, QString& error) = 0;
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

// Lays `text` out line by line in `font` (made to fit the page width), continuing on a new page
// where a page is full. Returns false when the printer cannot be started.
bool renderText(QPrinter& printer, const QString& text, const QFont& font);

class QtPrinter : public Printer {
  public:
    // `printer` null: print on the system's default printer, or on the one
    // chosen in the print dialog.
    explicit QtPrinter(QPrinter* printer = nullptr, QFont font = {});
    ~QtPrinter() override;
    bool choosePrinter() override;
    bool printText(const QString& text, QString& error) override;
    bool printPage(const PagePainter& paint, QString& error) override;
    bool printPages(const DocumentPainter& paint, QString& error) override;

  private:
    // The printer to print on, or null with `error` set.
    QPrinter* target(QString& error);

    QPrinter* printer_;
    // The printer of the print dialog, kept so that the next dialog starts
    // from the last choice.
    std::unique_ptr<QPrinter> chosen_;
    QFont font_;
};

}  // namespace korvel
