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
#include "picture/pdf_file_device.h"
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

// The sheet painted onto a paged device with the margins of a printer,
// as "打印图文计算书…" paints it (through the device that gives the text
// of the PDF its ideographs).
void paintAsPrinted(const std::string& path, const SheetInput& in, double marginMm) {
    PdfFileDevice file(path);
    {
        QPdfWriter pdf(&file);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(marginMm, marginMm, marginMm, marginMm),
                                      QPageLayout::Millimeter));
        QPainter p(&pdf);
        paintSheet(p, pdf, in);
    }
    file.commit();
}

TEST(CalcSheet, PrintedAndExportedSheetsHaveTheSameMargins) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string exported = dir.filePath(QStringLiteral("exported.pdf")).toStdString();
    const std::string printed = dir.filePath(QStringLiteral("printed.pdf")).toStdString();
    const SheetInput in = exampleSheet();
    writeSheetPdf(exported, in);
    paintAsPrinted(printed, in, 3);
    const std::vector<test::PdfExtent> want = test::pdfWordExtents(exported);
    const std::vector<test::PdfExtent> got = test::pdfWordExtents(printed);
    ASSERT_EQ(got.size(), want.size());
    ASSERT_GE(want.size(), 5u);
    // The PDF writer puts a page's origin on a whole point: within a point.
    constexpr double kMarginPoints = 15 * 72 / 25.4;
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_GE(want[i].left, kMarginPoints - 1) << "page " << i + 1;
        EXPECT_GE(want[i].top, kMarginPoints - 1) << "page " << i + 1;
        EXPECT_NEAR(got[i].left, want[i].left, 1) << "page " << i + 1;
        EXPECT_NEAR(got[i].top, want[i].top, 1) << "page " << i + 1;
        EXPECT_NEAR(got[i].right, want[i].right, 1) << "page " << i + 1;
        EXPECT_NEAR(got[i].bottom, want[i].bottom, 1) << "page " << i + 1;
    }
}

// A report in the form of the result sections (loads/displacements.cpp,
// loads/end_forces.cpp): per load case a section heading, a table of the
// nodes and one of the elements, of lengths that bring headings to every
// place of a page. Each row names its case and its row.
std::string sectionedReport() {
    const std::string rule(62, '-');
    std::string r;
    for (int c = 1; c <= 30; ++c) {
        r += "-------------------------结果输出----------------------------\r\n";
        r += " 结点号     结点X方向位移                           结点Y方向位移\r\n";
        for (int i = 1; i <= c * 5 % 13 + 1; ++i)
            r += " " + std::to_string(i) + "          " + std::to_string(c) + ".1" +
                 std::to_string(i) + "                   -0.5\r\n";
        r += rule + "\r\n";
        r += " 单元号     始端拉力                 始端剪力\r\n";
        for (int e = 1; e <= c * 3 % 7 + 1; ++e)
            r += " " + std::to_string(e) + "         " + std::to_string(c) + ".2" +
                 std::to_string(e) + "                    17.160\r\n";
        r += rule + "\r\n";
    }
    return r;
}

bool isColumnHeading(const std::string& line) {
    return line.starts_with("结点号") || line.starts_with("单元号");
}
bool isRow(const std::string& line) { return !line.empty() && line[0] >= '0' && line[0] <= '9'; }

// The report's lines on each of the report's pages as a reader extracts
// them, blanks squeezed, without the running header and foot and the
// report's heading.
std::vector<std::vector<std::string>> reportPageLines(const std::string& path) {
    std::vector<std::vector<std::string>> pages;
    const std::string all = test::pdfText(path);
    const std::regex furniture(R"(^(题名：|第\s*\d+\s*页\s*共))");
    bool report = false;
    for (std::size_t at = 0; at < all.size();) {
        std::size_t end = all.find('\f', at);
        if (end == std::string::npos) end = all.size();
        std::vector<std::string> lines;
        for (const std::string& line : test::textLines(all.substr(at, end - at))) {
            const std::string text = test::squeezed(line);
            if (text.find("九、计算书正文") != std::string::npos) report = true;
            if (text.empty() || text.find("九、计算书正文") != std::string::npos ||
                std::regex_search(text, furniture))
                continue;
            lines.push_back(text);
        }
        if (report && !lines.empty()) pages.push_back(lines);
        at = end + 1;
    }
    return pages;
}

// The report's pages cut as a reader needs them, the same whether the
// sheet is exported (through the sheet's own PDF writer) or printed: no
// page ends with a section heading or a table's column heading line; a
// page that goes on with a table repeats its column heading line at its
// top; and leaving out those repeated lines, the pages hold the report's
// lines as they are, in order.
TEST(CalcSheet, HeadingsStayWithTheirRowsAndContinuedTablesRepeatTheirColumnHeadings) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SheetInput in = exampleSheet();
    const std::string report = sectionedReport();
    in.report = {report};
    std::vector<std::string> want;
    for (const std::string& line : test::textLines(report)) {
        const std::string text = test::squeezed(line.substr(0, line.size() - 1));
        if (!text.empty()) want.push_back(text);
    }
    const std::string exported = dir.filePath(QStringLiteral("exported.pdf")).toStdString();
    const std::string printed = dir.filePath(QStringLiteral("printed.pdf")).toStdString();
    writeSheetPdf(exported, in);
    paintAsPrinted(printed, in, 15);
    const std::vector<std::vector<std::string>> pages = reportPageLines(exported);
    const std::vector<std::vector<std::string>> printedPages = reportPageLines(printed);
    ASSERT_GE(pages.size(), 10u);
    ASSERT_EQ(printedPages.size(), pages.size());
    for (std::size_t p = 0; p < pages.size(); ++p)
        EXPECT_EQ(printedPages[p], pages[p]) << "page " << p + 1 << " of the report, printed";
    std::vector<std::string> got;
    std::string table;  // the column heading line of the table going on
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::vector<std::string>& lines = pages[p];
        const std::string& last = lines.back();
        EXPECT_FALSE(isColumnHeading(last) || last.find("结果输出") != std::string::npos)
            << "page " << p + 1 << " of the report ends with " << last;
        // After a row, a table goes on: with its column heading line first.
        const bool goesOn = !got.empty() && isRow(got.back());
        EXPECT_FALSE(goesOn && isRow(lines.front()))
            << "page " << p + 1 << " goes on with a table without its column headings";
        const bool repeated = goesOn && isColumnHeading(lines.front());
        if (repeated) {
            EXPECT_EQ(lines.front(), table) << "page " << p + 1;
        }
        const std::size_t first = repeated ? 1 : 0;
        for (std::size_t i = first; i < lines.size(); ++i) {
            if (isColumnHeading(lines[i])) table = lines[i];
            got.push_back(lines[i]);
        }
    }
    EXPECT_EQ(got, want);
}

TEST(CalcSheet, AnUnreadablePdfIsAFileError) {
    const std::string garbage = "%PDF-1.4\nno cross-reference table here\n";
    EXPECT_THROW(PdfUpdate(garbage, [](std::string_view) {}), FileError);
}

}  // namespace
}  // namespace korvel
