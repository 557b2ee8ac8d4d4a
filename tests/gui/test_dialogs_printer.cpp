// The dialog object's file name, the filter in Qt's form, and printing a
// text onto a printer handed in (a PDF file here).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <vector>

#include "fake_dialogs.h"
#include "ui/dialogs.h"
#include "ui/fonts.h"
#include "ui/printer.h"

namespace korvel::test {
namespace {

// Pairs of "label|pattern" become Qt's form: a label that already shows its pattern is kept, a
// bare label gets " (pattern)" added, and several pairs are joined by ";;".
TEST(Dialogs, FilterInQtForm) {
    EXPECT_EQ(qtFilter(QStringLiteral("数据文件 (*.dat)|*.dat")),
              QStringLiteral("数据文件 (*.dat)"));
    // Trace: the label "结果文件" has no parentheses, so " (*.out)" is appended to it.
    EXPECT_EQ(qtFilter(QStringLiteral("结果文件|*.out")), QStringLiteral("结果文件 (*.out)"));
    EXPECT_EQ(qtFilter(QStringLiteral("数据文件 (*.dat)|*.dat|结果文件 (*.out)|*.out")),
              QStringLiteral("数据文件 (*.dat);;结果文件 (*.out)"));
}

// The fake answers file requests in the order they were queued: the first showOpen gets
// /tmp/frame1.dat, the second gets an empty name, which is a cancel.
TEST(Dialogs, FileDialogKeepsTheChosenNameAndACancelKeepsThePreset) {
    FakeDialogs dialogs;
    FileDialogControl sfile(QStringLiteral("sfile"), nullptr);
    sfile.request.title = QStringLiteral("置入原始数据");
    sfile.request.filter = QStringLiteral("数据文件 (*.dat)|*.dat");
    dialogs.answerFile(QStringLiteral("/tmp/frame1.dat"));
    dialogs.answerFile(QString());
    EXPECT_EQ(sfile.showOpen(dialogs), QStringLiteral("/tmp/frame1.dat"));
    EXPECT_EQ(sfile.showOpen(dialogs), QString()) << "a cancel yields no name";
    ASSERT_EQ(dialogs.files.size(), 2u);
    // The second request carries the name the first call chose as its preset.
    EXPECT_EQ(dialogs.files[1].request.fileName, QStringLiteral("/tmp/frame1.dat"))
        << "the last name is preset";
    // The cancel leaves the earlier name in the request, ready for the next open.
    EXPECT_EQ(sfile.request.fileName, QStringLiteral("/tmp/frame1.dat"));
    // showOpen asks for an open dialog, not a save dialog.
    EXPECT_FALSE(dialogs.files[1].save);
}

// The number of pages of a PDF file written by Qt.
int pdfPages(const QByteArray& pdf) {
    // Each page object is "/Type /Page" followed by a line end, '>' or '/'; the page tree's "/Type
    // /Pages" has an 's' there, so it is not counted.
    return static_cast<int>(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") +
                            pdf.count("/Type /Page>") + pdf.count("/Type /Page/"));
}

TEST(Printer, TextIsLaidOutOnAsManyPagesAsItNeeds) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Prints `text` into a fresh high-resolution PDF file in the temporary folder and returns that
    // file's bytes.
    const auto print = [&](const QString& name, const QString& text) {
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(dir.filePath(name));
        QtPrinter printer(&pdf, paneFont());
        QString error;
        // On failure the error text goes into the test's output.
        EXPECT_TRUE(printer.printText(text, error)) << error.toStdString();
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };
    const QByteArray shortReport =
        print(QStringLiteral("short.pdf"), QStringLiteral("结点号 1\r\n"));
    EXPECT_TRUE(shortReport.startsWith("%PDF"));
    EXPECT_EQ(pdfPages(shortReport), 1);
    QString lines;
    // 400 short lines, " 0  单元号" up to " 399  单元号", each ending in CR LF.
    for (int i = 0; i < 400; ++i) lines += QStringLiteral(" %1  单元号\r\n").arg(i);
    const QByteArray longReport = print(QStringLiteral("long.pdf"), lines);
    // Only a lower bound is checked, because the exact page count depends on the font and the page
    // size.
    EXPECT_GE(pdfPages(longReport), 4) << "400 lines do not fit one page";
}

// The system print dialog offers printing into a file; closing it with
// Cancel tells the caller to print nothing.
TEST(Printer, PrintDialogComesFirstAndCancelPrintsNothing) {
    // CUPS_SERVER points at a socket that does not exist, so no printer is found and the dialog
    // does not depend on the machine's printers.
    qputenv("CUPS_SERVER", "/nonexistent/korvel-test.sock");
    QtPrinter printer;
    bool seen = false;
    bool toFile = false;
    // A repeating timer checks every 20 ms until the print dialog has become the active modal
    // widget.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        seen = true;
        toFile = dialog->testOption(QAbstractPrintDialog::PrintToFile);
        dialog->reject();
    });
    closer.start(20);
    // choosePrinter blocks until the timer rejects the dialog, and the rejection yields false.
    const bool chosen = printer.choosePrinter();
    closer.stop();
    // The variable is removed again so later tests see the default CUPS server.
    qunsetenv("CUPS_SERVER");
    EXPECT_TRUE(seen);
    EXPECT_TRUE(toFile);
    EXPECT_FALSE(chosen);
}

// The system print dialog opens the file it is to print into before it
// closes, and a named pipe would keep it waiting for a reader: while its file
// name names one, its print button is disabled and says why.
TEST(Printer, PrintDialogCannotBeClosedOnANamedPipe) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pipe = dir.filePath(QStringLiteral("pipe.pdf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    qputenv("CUPS_SERVER", "/nonexistent/korvel-test.sock");
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(pipe);
    QtPrinter printer(&pdf);
    // What is read once with the pipe's name and once with an ordinary name: the name field,
    // whether Print is enabled, and its tooltip.
    struct Seen {
        QString name;
        bool enabled = true;
        QString why;
    };
    std::vector<Seen> seen;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        // The timer stops at the first dialog it finds, so the checks run only once.
        closer.stop();
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        QPushButton* print = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
        if (name == nullptr || print == nullptr) return dialog->reject();
        seen.push_back({name->text(), print->isEnabled(), print->toolTip()});
        // Clicking a disabled button is ignored, so the dialog stays up for the second look.
        if (!print->isEnabled()) print->click();  // does nothing: the dialog stays
        // Typing an ordinary file name into the field is enough to enable Print again.
        name->setText(dir.filePath(QStringLiteral("r.pdf")));
        seen.push_back({name->text(), print->isEnabled(), print->toolTip()});
        dialog->reject();
    });
    closer.start(20);
    const bool chosen = printer.choosePrinter();
    closer.stop();
    qunsetenv("CUPS_SERVER");
    EXPECT_FALSE(chosen);
    ASSERT_EQ(seen.size(), 2u) << "the dialog's file name and print button were found";
    EXPECT_EQ(seen[0].name, pipe);
    EXPECT_FALSE(seen[0].enabled);
    // The tooltip names the pipe twice: once as the file that cannot be written and once in the
    // reason.
    EXPECT_EQ(seen[0].why.toStdString(),
              QStringLiteral("无法写入 PDF 文件“%1”：“%1”是一个命名管道，不是普通文件")
                  .arg(pipe)
                  .toStdString());
    EXPECT_TRUE(seen[1].enabled) << "an ordinary file name prints";
    EXPECT_TRUE(seen[1].why.isEmpty());
}

// A PDF file that cannot be written is named with the reason, for the
// text and for a page alike, and nothing is left behind.
TEST(Printer, PdfFileThatCannotBeWrittenIsNamedWithTheReason) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Two names that cannot be written: a file in a folder that does not exist, and a name that is
    // itself a folder.
    const struct {
        QString fileName, reason;
    } cases[] = {
        {dir.filePath(QStringLiteral("no/such/folder/r.pdf")),
         QStringLiteral("文件夹“%1”不存在").arg(dir.filePath(QStringLiteral("no/such/folder")))},
        {dir.path(), QStringLiteral("“%1”是一个文件夹").arg(dir.path())},
    };
    for (const auto& c : cases) {
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(c.fileName);
        QtPrinter printer(&pdf, paneFont());
        const QString expected =
            QStringLiteral("无法写入 PDF 文件“%1”：%2").arg(c.fileName, c.reason);
        QString error;
        EXPECT_FALSE(printer.printText(QStringLiteral("x"), error));
        EXPECT_EQ(error, expected);
        // Cleared so that the message from printPage is checked on its own.
        error.clear();
        EXPECT_FALSE(
            printer.printPage([](QPainter&, const QRectF&) {}, QPageLayout::Portrait, error));
        EXPECT_EQ(error, expected);
    }
    // Neither the text nor the page left a file behind in the temporary folder.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST(Printer, NoPrinterGivesAClearMessage) {
    qputenv("CUPS_SERVER", "/nonexistent/korvel-test.sock");
    QtPrinter printer;
    QString error;
    const bool printed = printer.printText(QStringLiteral("x"), error);
    qunsetenv("CUPS_SERVER");
    // With a printer installed the print succeeds and the message cannot be checked.
    if (printed) GTEST_SKIP() << "a printer is installed";
    EXPECT_EQ(error, kNoPrinterMessage);
}

}  // namespace
}  // namespace korvel::test
