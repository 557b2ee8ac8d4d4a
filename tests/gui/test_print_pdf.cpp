// The report printed as the program prints it (the pane font on a
// QPrinter), here onto a PDF file. The columns line up only if a Chinese
// character takes exactly two columns of the fixed-pitch face on the
// printer too, and all of them reach the paper only if the face is made
// small enough for the widest line. Set KORVEL_PRINT_PDF=FILE to keep the PDF for a look
// (pdftoppm -png FILE page).
#include <gtest/gtest.h>

#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>

#include "analysis/driver.h"
#include "io/atomic_file.h"
#include "io/codec.h"
#include "rawdata/raw_reader.h"
#include "report/report.h"
#include "shell/computation.h"
#include "ui/fonts.h"
#include "ui/pane_text.h"
#include "ui/printer.h"

namespace korvel::test {
namespace {

QString withoutTrailingBlanks(const QString& line) {
    qsizetype end = line.size();
    while (end > 0 && line.at(end - 1).isSpace()) --end;
    return line.left(end);
}

TEST(PrintPdf, ReportPrintsInAFaceWhereAChineseCharacterTakesTwoColumns) {
    Frame f;
    giandata(f, decodeText(readWholeFile(KORVEL_EXAMPLES_DIR "/frame1.dat")));
    Report report;
    runAnalysis(f, report);
    const QString text = paneText(report) + QLatin1Char('\n');

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString kept = qEnvironmentVariable("KORVEL_PRINT_PDF");
    const QString path = kept.isEmpty() ? dir.filePath(QStringLiteral("report.pdf")) : kept;
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(path);

    {
        QPainter painter(&pdf);
        const QStringList lines = printLines(text);
        const double pageWidth = painter.viewport().width();
        const QFont font = fittingFont(paneFont(), lines, painter.device(), pageWidth);
        EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Noto Sans Mono CJK SC"));
        // fontconfig calls this face "dual" spacing rather than fixed
        // pitch, so the widths themselves are checked: a Chinese character
        // two columns, a digit or sign one.
        const QFontMetricsF metrics(font, painter.device());
        const double column = metrics.horizontalAdvance(QStringLiteral("0"));
        ASSERT_GT(column, 0);
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QStringLiteral("-1.5E-05")), 8 * column);
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QStringLiteral("结点位移")), 8 * column);
        // The report is wider than the page at the pane's size; printed in
        // the fitted face no line runs off the right-hand edge.
        const QFontMetricsF paneMetrics(QFont(paneFont(), painter.device()), painter.device());
        double paneWidest = 0;
        for (const QString& line : lines) {
            paneWidest =
                std::max(paneWidest, paneMetrics.horizontalAdvance(withoutTrailingBlanks(line)));
            EXPECT_LE(metrics.horizontalAdvance(withoutTrailingBlanks(line)), pageWidth)
                << line.toStdString();
        }
        EXPECT_GT(paneWidest, pageWidth) << "the report no longer needs fitting";
        EXPECT_GT(font.pointSizeF(), 0.6 * paneFont().pointSizeF()) << "still readable";
    }

    QtPrinter printer(&pdf, paneFont());
    QString error;
    ASSERT_TRUE(printer.printText(text, error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF"));
}

}  // namespace
}  // namespace korvel::test
