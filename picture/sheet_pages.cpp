#include "picture/sheet_pages.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <utility>
#include <vector>

#include "picture/frame_painter.h"

namespace korvel {

namespace {

constexpr double kHeaderMm = 10;  // running header, and the foot likewise
constexpr double kRuleWidthMm = 0.25;
constexpr double kTextPoints = 10;
constexpr double kSmallPoints = 9;
// The picture window draws for a screen of 96 pixels to the inch.
constexpr double kPicturePixelsPerInch = 96;

const QString kGlobalAxes = QStringLiteral(
    "整体坐标：X 向右，Y 向上；力以沿 +X、+Y 方向为正，力矩和转角以逆时针为正（由 +X 转向 "
    "+Y）。杆端力是结点对杆件的作用力。");

QPen rule(const SheetGeometry& g, double widthMm = kRuleWidthMm) {
    return QPen(Qt::black, g.px(widthMm));
}

// `text` in `font`, made smaller down to 7 points and then shortened with
// an ellipsis until it fits `width`.
QString fitText(QPainter& p, QFont font, const QString& text, double width) {
    while (QFontMetricsF(font, p.device()).horizontalAdvance(text) > width && font.pointSizeF() > 7)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    p.setFont(font);
    return QFontMetricsF(font, p.device()).elidedText(text, Qt::ElideRight, width);
}

// One cell of a table: a thin border and its text with a little padding.
void cell(QPainter& p, const SheetGeometry& g, const QRectF& r, const QString& text,
          const QFont& font, Qt::Alignment align = Qt::AlignLeft) {
    p.setPen(rule(g));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    const QRectF inner = r.adjusted(g.px(1.5), 0, -g.px(1.5), 0);
    const QString shown = fitText(p, font, text, inner.width());
    p.setPen(Qt::black);
    p.drawText(inner, align | Qt::AlignVCenter, shown);
}

// The title block: 题名 over the whole width, then 编号 and 时间, then the
// time of the computation and the program. Returns its bottom.
double paintTitleBlock(QPainter& p, const SheetGeometry& g, const SheetInput& in, double top) {
    const QRectF body = g.body();
    const double row = g.px(8), label = g.px(24);
    const double half = (body.width() - 2 * label) / 2;
    const QFont labelFont = sheetFont(kTextPoints, true), valueFont = sheetFont(kTextPoints);
    double y = top;
    const auto pair = [&](double x, double w, const QString& name, const QString& value) {
        cell(p, g, QRectF(x, y, label, row), name, labelFont, Qt::AlignHCenter);
        cell(p, g, QRectF(x + label, y, w, row), value, valueFont);
    };
    pair(body.left(), body.width() - label, QStringLiteral("题名"), in.heading[0]);
    y += row;
    pair(body.left(), half, QStringLiteral("编号"), in.heading[1]);
    pair(body.left() + label + half, half, QStringLiteral("时间"), in.heading[2]);
    y += row;
    pair(body.left(), half, QStringLiteral("计算时间"),
         in.computedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    pair(body.left() + label + half, half, QStringLiteral("计算程序"), programName());
    y += row;
    // The outer border a little heavier, as a drawing's title block.
    p.setPen(rule(g, 2 * kRuleWidthMm));
    p.drawRect(QRectF(body.left(), top, body.width(), y - top));
    return y;
}

// The control data as a table of labels over values. Returns its bottom.
double paintSummary(QPainter& p, const SheetGeometry& g, const SheetSummary& s, double top) {
    const QRectF body = g.body();
    const std::vector<std::pair<QString, QString>> columns = {
        {QStringLiteral("弹模E"), QString::fromStdString(s.modulusE)},
        {QStringLiteral("单元总数"), QString::number(s.elements)},
        {QStringLiteral("结点总数"), QString::number(s.nodes)},
        {QStringLiteral("约束条件总数"), QString::number(s.constraints)},
        {QStringLiteral("荷载情况"), QString::number(s.loadCases)},
        {QStringLiteral("结点荷载"), QString::number(s.nodalLoads)},
        {QStringLiteral("非结点荷载"), QString::number(s.memberLoads)},
    };
    const double row = g.px(7), w = body.width() / static_cast<double>(columns.size());
    const QFont labelFont = sheetFont(kSmallPoints, true), valueFont = sheetFont(kSmallPoints);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const double x = body.left() + static_cast<double>(i) * w;
        cell(p, g, QRectF(x, top, w, row), columns[i].first, labelFont, Qt::AlignHCenter);
        cell(p, g, QRectF(x, top + row, w, row), columns[i].second, valueFont, Qt::AlignHCenter);
    }
    return top + 2 * row;
}

// The sign conventions, one paragraph each, wrapped to the body's width.
double paintConventions(QPainter& p, const SheetGeometry& g, double top) {
    const QRectF body = g.body();
    p.setFont(sheetFont(kSmallPoints));
    p.setPen(Qt::black);
    double y = top;
    for (const QString& text : {kGlobalAxes, signConventions()}) {
        const QRectF room(body.left() + g.px(2), y, body.width() - g.px(2), body.bottom() - y);
        QRectF used;
        p.drawText(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text, &used);
        y = used.bottom() + g.px(1.5);
    }
    return y;
}

}  // namespace

// The sheet keeps its own margins on any device: a printer's are often a
// few millimetres, and a printed sheet is to look as an exported one. A
// device that cannot print as near the edge as that keeps its own margin.
// The device's pixels start at the corner of its paint area.
SheetGeometry::SheetGeometry(const QPagedPaintDevice& device, QPageLayout::Orientation orientation)
    : dpi(device.logicalDpiY()), mm(dpi / 25.4) {
    QPageLayout layout = device.pageLayout();
    layout.setOrientation(orientation);
    const int resolution = static_cast<int>(dpi);
    const QRectF paint(layout.paintRectPixels(resolution));
    const QRectF full(layout.fullRectPixels(resolution));
    const double margin = px(kSheetMarginMm);
    page = full.adjusted(margin, margin, -margin, -margin)
               .intersected(paint)
               .translated(-paint.topLeft());
}

QRectF SheetGeometry::body() const { return page.adjusted(0, px(kHeaderMm), 0, -px(kHeaderMm)); }

QFont sheetFont(double points, bool bold) {
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    // Shaped, digits after letters take glyphs that the PDF's text map cannot
    // name (see pictureFont); the sheet's texts need no shaping.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

namespace {

// `text` in `font`, made smaller down to 7 points and then shortened with
// an ellipsis until it fits `width`; the font it takes.
std::pair<QFont, QString> fitted(QPaintDevice& device, QFont font, const QString& text,
                                 double width) {
    while (QFontMetricsF(font, &device).horizontalAdvance(text) > width && font.pointSizeF() > 7)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    return {font, QFontMetricsF(font, &device).elidedText(text, Qt::ElideRight, width)};
}

}  // namespace

RunningLines runningLines(QPaintDevice& device, const SheetGeometry& g, const SheetInput& in) {
    RunningLines r;
    const QRectF body = g.body();
    const QRectF header(g.page.left(), g.page.top(), g.page.width(), g.px(kHeaderMm - 3));
    const double half = header.width() / 2 - g.px(2);
    // Set on the header's bottom edge: the baseline a descent above it.
    const auto place = [&](const QString& text, bool right) {
        auto [font, shown] = fitted(device, sheetFont(kSmallPoints), text, half);
        const QFontMetricsF m(font, &device);
        const double x = right ? header.right() - m.horizontalAdvance(shown) : header.left();
        return PlacedText{shown, font, QPointF(x, header.bottom() - m.descent())};
    };
    r.title = place(QStringLiteral("题名：") + in.heading[0], false);
    r.number = place(QStringLiteral("编号：") + in.heading[1], true);
    r.headerRule =
        QLineF(body.left(), header.bottom() + g.px(1), body.right(), header.bottom() + g.px(1));
    r.footRule =
        QLineF(body.left(), body.bottom() + g.px(2), body.right(), body.bottom() + g.px(2));
    r.ruleWidth = g.px(kRuleWidthMm);
    r.footFont = sheetFont(kSmallPoints);
    const QFontMetricsF m(r.footFont, &device);
    r.footCentre = g.page.center().x();
    r.footBaseline = body.bottom() + g.px(3) + m.ascent();
    r.footMetrics_ = std::make_shared<QFontMetricsF>(m);
    return r;
}

QString RunningLines::footText(int page, int pages) {
    return QStringLiteral("第 %1 页 共 %2 页").arg(page).arg(pages);
}

double RunningLines::footAdvance(const QString& text) const {
    return footMetrics_->horizontalAdvance(text);
}

PlacedText RunningLines::foot(int page, int pages) const {
    const QString text = footText(page, pages);
    return {text, footFont, QPointF(footCentre - footAdvance(text) / 2, footBaseline)};
}

void paintRunningLines(QPainter& p, const RunningLines& lines, int page, int pages) {
    const QPen rule(Qt::black, lines.ruleWidth);
    const auto text = [&p](const PlacedText& t) {
        p.setFont(t.font);
        p.drawText(t.baseline, t.text);
    };
    p.setPen(Qt::black);
    if (page > 1) {
        text(lines.title);
        text(lines.number);
        p.setPen(rule);
        p.drawLine(lines.headerRule);
    }
    p.setPen(rule);
    p.drawLine(lines.footRule);
    p.setPen(Qt::black);
    text(lines.foot(page, pages));
}

QRectF paintHeading(QPainter& p, const SheetGeometry& g, const QRectF& area, const QString& text) {
    p.setFont(sheetFont(11, true));
    p.setPen(Qt::black);
    const QRectF line(area.left(), area.top(), area.width(), g.px(kHeadingMm - 2));
    p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, text);
    return area.adjusted(0, g.px(kHeadingMm), 0, 0);
}

void paintFigure(QPainter& p, const SheetGeometry& g, const QRectF& slot, const PictureInput& input,
                 View view) {
    const double scale = g.dpi / kPicturePixelsPerInch;
    p.save();
    p.translate(slot.topLeft());
    p.scale(scale, scale);
    paintFrame(p, QRectF(0, 0, slot.width() / scale, slot.height() / scale), input, view);
    p.restore();
    p.setPen(rule(g));
    p.setBrush(Qt::NoBrush);
    p.drawRect(slot);
}

void paintTitlePage(QPainter& p, const SheetGeometry& g, const SheetInput& in) {
    const QRectF body = g.page.adjusted(0, 0, 0, -g.px(kHeaderMm));
    p.setFont(sheetFont(18, true));
    p.setPen(Qt::black);
    const QRectF title(body.left(), body.top(), body.width(), g.px(14));
    p.drawText(title, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("平面刚架静力计算书"));
    double y = paintTitleBlock(p, g, in, title.bottom()) + g.px(4);

    // The summary and the conventions go below the picture; the picture
    // takes what they leave.
    const double below = 2 * g.px(kHeadingMm) + g.px(14) + g.px(32);
    QRectF area =
        paintHeading(p, g, QRectF(body.left(), y, body.width(), 0), QStringLiteral("一、结构简图"));
    const QRectF slot(body.left(), area.top(), body.width(),
                      std::max(0.0, body.bottom() - below - area.top()));
    if (slot.height() > g.px(20)) paintFigure(p, g, slot, in.picture, View::Model);
    y = slot.bottom() + g.px(4);
    area = paintHeading(p, g, QRectF(body.left(), y, body.width(), 0), QStringLiteral("二、概要"));
    y = paintSummary(p, g, in.summary, area.top()) + g.px(4);
    area =
        paintHeading(p, g, QRectF(body.left(), y, body.width(), 0), QStringLiteral("三、符号约定"));
    paintConventions(p, g, area.top());
}

}  // namespace korvel
