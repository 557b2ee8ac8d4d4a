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
#include <algorithm>
#include <regex>
#include <string>
#include <string_view>

#include "analysis/driver.h"
#include "common/example_model.h"
#include "common/pdf_tools.h"
#include "model/errors.h"
#include "picture/calc_sheet.h"
#include "picture/pdf_update.h"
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
    return sheetInput(f, report.chunks(), QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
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

// The report's pages are written into the PDF by a writer of their own:
// characters that are PDF syntax read back as themselves, a line with a
// character the report's face lacks is still set (as ordinary text, its
// page by the toolkit), and every line and every page lands in order.
TEST(CalcSheet, ReportLinesAndPagesReadBackAsWritten) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath(QStringLiteral("lines.pdf")).toStdString();
    SheetInput in = exampleSheet();
    std::string report = "(a) \\b) 面积 [c]\r\nABC \u0E01 DEF\r\n(ascii) \\only)\r\n";
    for (int i = 0; i < 200; ++i) {
        report += "line " + std::to_string(i) + " 结点\r\n";
        if (i == 100) report += "XYZ \u0E01 UVW\r\n";
    }
    in.report = {report};
    writeSheetPdf(path, in);
    const int pages = static_cast<int>(test::pdfPageSizes(path).size());
    ASSERT_GE(pages, 8) << "the report runs over several pages";
    const std::string all = test::pdfText(path);
    for (int page = 1, at = 0; page <= pages; ++page) {
        const std::string foot =
            "第 " + std::to_string(page) + " 页 共 " + std::to_string(pages) + " 页";
        const std::size_t found = all.find(foot, static_cast<std::size_t>(at));
        ASSERT_NE(found, std::string::npos) << foot;
        at = static_cast<int>(found);
        if (page > 1) {
            EXPECT_NE(test::pdfText(path, page, page).find("编号：VS-100"), std::string::npos)
                << "page " << page;
        }
    }
    const std::string text = all.substr(std::min(all.find("九、计算书正文"), all.size()));
    EXPECT_NE(text.find("(a) \\b) 面积 [c]"), std::string::npos) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("ABC .*DEF"))) << text;
    EXPECT_NE(text.find("(ascii) \\only)"), std::string::npos) << text;
    std::size_t at = 0;
    for (int i = 0; i < 200; ++i) {
        at = text.find("line " + std::to_string(i) + " 结点", at);
        ASSERT_NE(at, std::string::npos) << "line " << i;
        if (i == 100) {
            EXPECT_TRUE(std::regex_search(text.substr(at, 200), std::regex("XYZ .*UVW")));
        }
    }
}

TEST(CalcSheet, AnUnreadablePdfIsAFileError) {
    const std::string garbage = "%PDF-1.4\nno cross-reference table here\n";
    EXPECT_THROW(PdfUpdate(garbage, [](std::string_view) {}), FileError);
}

}  // namespace
}  // namespace korvel
