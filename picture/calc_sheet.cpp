#include "picture/calc_sheet.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "model/errors.h"
#include "picture/pdf_face.h"
#include "picture/pdf_file_device.h"
#include "picture/pdf_update.h"
#include "picture/report_pdf_text.h"
#include "picture/sheet_pages.h"
#include "picture/sheet_report.h"
#include "report/numtext.h"
#include "results/frame_results.h"

namespace korvel {

namespace {

// The report is never set larger than the window's panes show it.
constexpr double kMaxReportPoints = 10;
constexpr int kPdfResolution = 1200;

struct Figure {
    View view;
    const char* heading;
};
constexpr Figure kFigures[] = {
    {View::Deformed, "四、变形图"}, {View::Moment, "五、弯矩图"},      {View::Shear, "六、剪力图"},
    {View::Axial, "七、轴力图"},    {View::Reactions, "八、支座反力"},
};
constexpr const char* kReportHeading = "九、计算书正文";
// With an influence line, its page comes after the reactions.
constexpr Figure kInfluenceFigure = {View::Influence, "九、影响线"};
constexpr const char* kReportHeadingAfterInfluence = "十、计算书正文";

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

SheetInput sheetInput(const Frame& frame, std::vector<std::string> report,
                      const QDateTime& computedAt) {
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
    in.report = std::move(report);
    return in;
}

namespace {

// The report's pages as the sheet's own PDF writer takes them
// (picture/report_pdf_text.h).
struct OwnReport {
    // Whether pages without a line drawn as ordinary text are left to it whole.
    bool wholePages = false;
    // For each of the report's pages: where its lines go and its number;
    // the object is -1 for a page the toolkit paints, 0 for one left out.
    std::vector<ReportTextPage> pages;
    int pageCount = 0;  // the sheet's
};

// The title page on the page the device began with (portrait unless the
// user chose otherwise), the figures on portrait pages; the report, whose
// lines are wider than tall pages, on landscape pages. With `own`, only
// the report's lines drawn as text are painted, and the rest is left to a
// writer of its own.
int paintPages(QPainter& p, QPagedPaintDevice& device, const SheetInput& in, ReportPages& report,
               OwnReport* own) {
    const SheetGeometry first(device, device.pageLayout().orientation());
    const SheetGeometry tall(device, QPageLayout::Portrait);
    const SheetGeometry wide(device, QPageLayout::Landscape);
    const QRectF body = wide.body();
    const std::vector<Figure> figures = figuresOf(in.picture);
    report.layout(body.width(), body.height() - wide.px(kHeadingMm), body.height(), wide.dpi,
                  kMaxReportPoints);
    const bool influence = in.picture.influence != nullptr;
    const int figurePages = static_cast<int>((figures.size() + 1) / 2) + (influence ? 1 : 0);
    const int pages = 1 + figurePages + report.pageCount();

    paintTitlePage(p, first, in);
    paintRunningLines(p, runningLines(device, first, in), 1, pages);
    device.setPageOrientation(QPageLayout::Portrait);
    const RunningLines tallLines = runningLines(device, tall, in);
    int page = 1;
    for (std::size_t i = 0; i < figures.size(); i += 2) {
        device.newPage();
        paintFigurePage(p, tall, in, figures, i);
        paintRunningLines(p, tallLines, ++page, pages);
    }
    if (influence) {
        device.newPage();
        paintFigurePage(p, tall, in, {kInfluenceFigure}, 0);
        paintRunningLines(p, tallLines, ++page, pages);
    }
    device.setPageOrientation(QPageLayout::Landscape);
    const RunningLines wideLines = runningLines(device, wide, in);
    for (int r = 0; r < report.pageCount(); ++r) {
        ++page;
        const bool whole = own != nullptr && own->wholePages && r > 0 && !report.hasTextLines(r);
        const QPointF origin =
            ReportPages::origin(body.topLeft() + QPointF(0, r == 0 ? wide.px(kHeadingMm) : 0));
        if (own != nullptr) own->pages.push_back({whole ? 0 : -1, origin.x(), origin.y(), page});
        if (whole) continue;
        device.newPage();
        if (r == 0) {
            paintHeading(
                p, wide, body,
                QString::fromUtf8(influence ? kReportHeadingAfterInfluence : kReportHeading));
        }
        report.paintPage(p, r, origin, own != nullptr);
        paintRunningLines(p, wideLines, page, pages);
    }
    if (own != nullptr) own->pageCount = pages;
    return pages;
}

// How the PDF writer maps the device's pixels on a landscape page to points.
PageMapping landscapeMapping(const QPdfWriter& pdf) {
    QPageLayout layout = pdf.pageLayout();
    layout.setOrientation(QPageLayout::Landscape);
    const QRect paint = layout.paintRectPixels(pdf.resolution());
    const QRect full = layout.fullRectPoints();
    return {72.0 / pdf.resolution(), static_cast<double>(paint.left()),
            static_cast<double>(paint.top()), static_cast<double>(full.width()),
            static_cast<double>(full.height())};
}

void setUp(QPdfWriter& pdf, const SheetInput& input) {
    pdf.setResolution(kPdfResolution);
    pdf.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                    QMarginsF(kSheetMarginMm, kSheetMarginMm, kSheetMarginMm, kSheetMarginMm),
                    QPageLayout::Millimeter));
    pdf.setTitle(QStringLiteral("图文计算书 ") + input.heading[0]);
    pdf.setCreator(programName());
}

// Whether `face` has every character of the running lines of the pages
// the sheet's own writer writes whole.
bool setsRunningLines(const PdfFace& face, const RunningLines& lines) {
    const QString texts =
        lines.title.text + lines.number.text + RunningLines::footText(1234567890, 0);
    return std::all_of(texts.begin(), texts.end(), [&face](QChar c) {
        return !c.isSurrogate() && face.glyph(c.unicode()) != 0;
    });
}

// The report's pages that the toolkit painted, in order, are the last
// pages of its file.
std::vector<ReportTextPage> withObjects(std::vector<ReportTextPage> pages,
                                        const std::vector<int>& all) {
    std::size_t byToolkit = 0;
    for (const ReportTextPage& p : pages) byToolkit += p.object < 0 ? 1 : 0;
    if (all.size() < byToolkit) throw FileError("无法读取生成的 PDF：页数不符");
    std::size_t next = all.size() - byToolkit;
    for (ReportTextPage& p : pages) {
        if (p.object < 0) p.object = all[next++];
    }
    return pages;
}

}  // namespace

int paintSheet(QPainter& p, QPagedPaintDevice& device, const SheetInput& in) {
    ReportPages report(in.report);
    return paintPages(p, device, in, report, nullptr);
}

// The toolkit writes the title page, the figures and the report's first
// page; the rest of the report goes in after it as an update of the file
// (picture/report_pdf_text.h). Without the report's face file at hand,
// the toolkit writes all of it, and without the sheet's face, every page
// but the report's lines.
void writeSheetPdf(const std::string& path, const SheetInput& input, OutputWait wait) {
    const std::unique_ptr<PdfFace> face = PdfFace::open(reportFace().family().toStdString());
    const std::unique_ptr<PdfFace> sans =
        face ? PdfFace::open(sheetFont(9).family().toStdString()) : nullptr;
    ReportPages report(input.report);
    OwnReport own;
    std::string written;
    PdfFileDevice file(path, wait);
    file.copyInto(face ? &written : nullptr);
    {
        QPdfWriter pdf(&file);
        setUp(pdf, input);
        const RunningLines lines =
            runningLines(pdf, SheetGeometry(pdf, QPageLayout::Landscape), input);
        own.wholePages = sans && setsRunningLines(*sans, lines);
        QPainter painter;
        if (!painter.begin(&pdf)) throw FileError("无法开始写入图文计算书 " + path);
        paintPages(painter, pdf, input, report, face ? &own : nullptr);
        if (!painter.end()) throw FileError("图文计算书 " + path + " 未能写完");
        file.copyInto(nullptr);
        if (face) {
            PdfUpdate update(written, [&file](std::string_view bytes) {
                file.write(bytes.data(), static_cast<qint64>(bytes.size()));
            });
            const ReportFaces faces{*face, own.wholePages ? sans.get() : nullptr, &lines,
                                    own.pageCount};
            writeReportText(update, report, faces, landscapeMapping(pdf),
                            withObjects(own.pages, update.pages()));
            update.finish();
        }
    }
    file.commit();
}

}  // namespace korvel
