// The calculation sheet painted onto a paged device handed in from outside,
// as a printer is: pages in the device's own size, the first one in the
// orientation the device began with.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDateTime>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <string>

#include "analysis/driver.h"
#include "common/example_model.h"
#include "common/pdf_tools.h"
#include "picture/calc_sheet.h"
#include "rawdata/raw_reader.h"
#include "report/report.h"

namespace korvel {
namespace {

SheetInput exampleSheet() {
    Frame f;
    resetAll(f);
    giandata(f, test::kExampleText);
    Report report;
    runAnalysis(f, report);
    return sheetInput(f, reportText(report), QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
}

TEST(CalcSheet, PagesTakeTheDevicesSizeAndTheFirstPageItsOrientation) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath(QStringLiteral("letter.pdf")).toStdString();
    int painted = 0;
    {
        QPdfWriter pdf(QString::fromStdString(path));
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                      QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
        QPainter p(&pdf);
        painted = paintSheet(p, pdf, exampleSheet());
    }
    const std::vector<test::PdfPageSize> pages = test::pdfPageSizes(path);
    ASSERT_EQ(static_cast<int>(pages.size()), painted);
    ASSERT_GE(pages.size(), 5u);
    EXPECT_NEAR(pages[0].width, 792, 1) << "the title page as the device began";
    EXPECT_NEAR(pages[0].height, 612, 1);
    for (std::size_t i = 1; i < 4; ++i) EXPECT_NEAR(pages[i].width, 612, 1) << "figures stand";
    for (std::size_t i = 4; i < pages.size(); ++i) EXPECT_NEAR(pages[i].width, 792, 1);
    const std::string text = test::pdfText(path, 1, 1);
    EXPECT_NE(text.find("2024-05-06 07:08:09"), std::string::npos) << text;
}

}  // namespace
}  // namespace korvel
