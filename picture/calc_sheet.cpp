#include "picture/calc_sheet.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>
#include <utility>
#include <vector>

#include "model/errors.h"
#include "picture/pdf_file_device.h"
#include "picture/sheet_pages.h"
#include "picture/sheet_report.h"
#include "report/numtext.h"
#include "report/report.h"
#include "results/frame_results.h"

namespace korvel {

namespace {

// The report is never set larger than the window's panes show it.
constexpr double kMaxReportPoints = 10;
constexpr int kPdfResolution = 1200;
constexpr double kMarginMm = 15;

struct Figure {
    View view;
    const char* heading;
};
constexpr Figure kFigures[] = {
    {View::Deformed, "四、变形图"}, {View::Moment, "五、弯矩图"},      {View::Shear, "六、剪力图"},
    {View::Axial, "七、轴力图"},    {View::Reactions, "八、支座反力"},
};
constexpr const char* kReportHeading = "九、计算书正文";

long count(double n) { return std::isfinite(n) ? std::lround(n) : 0; }

// The figures the results can draw, in their order.
std::vector<Figure> figuresOf(const PictureInput& picture) {
    std::vector<Figure> out;
    for (const Figure& f : kFigures) {
        if (viewAvailable(picture, f.view)) out.push_back(f);
    }
    return out;
}

// The figure pages: two figures to a page, one above the other.
void paintFigurePage(QPainter& p, const SheetGeometry& g, const SheetInput& in,
                     const std::vector<Figure>& figures, std::size_t first) {
    // Clear of the foot's rule below, as far as the figures are apart.
    const QRectF body = g.body().adjusted(0, 0, 0, -g.px(3));
    const double gap = g.px(4);
    const double height = (body.height() - gap) / 2;
    for (std::size_t i = first; i < figures.size() && i < first + 2; ++i) {
        const double top = body.top() + static_cast<double>(i - first) * (height + gap);
        const QRectF area = paintHeading(p, g, QRectF(body.left(), top, body.width(), height),
                                         QString::fromUtf8(figures[i].heading));
        paintFigure(p, g, area, in.picture, figures[i].view);
    }
}

}  // namespace

QString programName() { return QStringLiteral("KORVEL " KORVEL_VERSION); }

QString reportText(const Report& report) {
    QString text;
    text.reserve(static_cast<qsizetype>(report.size()));
    for (const std::string& chunk : report.chunks()) text += QString::fromStdString(chunk);
    return text;
}

SheetInput sheetInput(const Frame& frame, const QString& report, const QDateTime& computedAt) {
    SheetInput in;
    for (std::size_t i = 0; i < in.heading.size(); ++i)
        in.heading[i] = QString::fromStdString(frame.headingTexts[i]);
    in.computedAt = computedAt;
    SheetSummary& s = in.summary;
    s.modulusE = rawNumText(frame.modulusE.num());
    s.elements = count(frame.elementCount);
    s.nodes = count(frame.nodeCount);
    s.constraints = count(frame.constraintCount);
    s.loadCases = count(frame.loadCaseCount.num());
    s.nodalLoads = count(frame.nodalLoadCount);
    s.memberLoads = count(frame.memberLoadCount);
    in.picture.results = computeResults(frame);
    in.report = report;
    return in;
}

// The title page on the page the device began with (portrait unless the
// user chose otherwise), the figures on portrait pages; the report, whose
// lines are wider than tall pages, on landscape pages.
int paintSheet(QPainter& p, QPagedPaintDevice& device, const SheetInput& in) {
    const SheetGeometry first(device, device.pageLayout().orientation());
    const SheetGeometry tall(device, QPageLayout::Portrait);
    const SheetGeometry wide(device, QPageLayout::Landscape);
    const QRectF body = wide.body();
    const std::vector<Figure> figures = figuresOf(in.picture);
    ReportPages report(in.report);
    report.layout(body.width(), body.height() - wide.px(kHeadingMm), body.height(), wide.dpi,
                  kMaxReportPoints);
    const int figurePages = static_cast<int>((figures.size() + 1) / 2);
    const int pages = 1 + figurePages + report.pageCount();

    paintTitlePage(p, first, in);
    paintRunningLines(p, first, in, 1, pages);
    device.setPageOrientation(QPageLayout::Portrait);
    int page = 1;
    for (std::size_t i = 0; i < figures.size(); i += 2) {
        device.newPage();
        paintFigurePage(p, tall, in, figures, i);
        paintRunningLines(p, tall, in, ++page, pages);
    }
    device.setPageOrientation(QPageLayout::Landscape);
    for (int r = 0; r < report.pageCount(); ++r) {
        device.newPage();
        QRectF area = body;
        if (r == 0) area = paintHeading(p, wide, body, QString::fromUtf8(kReportHeading));
        report.paintPage(p, r, area.topLeft());
        paintRunningLines(p, wide, in, ++page, pages);
    }
    return pages;
}

void writeSheetPdf(const std::string& path, const SheetInput& input) {
    PdfFileDevice file(path);
    {
        QPdfWriter pdf(&file);
        pdf.setResolution(kPdfResolution);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                      QPageLayout::Millimeter));
        pdf.setTitle(QStringLiteral("图文计算书 ") + input.heading[0]);
        pdf.setCreator(programName());
        QPainter painter;
        if (!painter.begin(&pdf)) throw FileError("无法开始写入图文计算书 " + path);
        paintSheet(painter, pdf, input);
        if (!painter.end()) throw FileError("图文计算书 " + path + " 未能写完");
    }
    file.commit();
}

}  // namespace korvel
