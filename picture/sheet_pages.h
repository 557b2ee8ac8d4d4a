// The parts of the calculation sheet's pages: the running header and
// foot, the title page and the figures. Sizes are in millimetres of paper,
// converted to the device's pixels.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <memory>

#include "picture/calc_sheet.h"

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

namespace korvel {

struct SheetGeometry {
    // The device's pages in `orientation`, whichever its current page has.
    SheetGeometry(const QPagedPaintDevice& device, QPageLayout::Orientation orientation);

    double px(double millimetres) const { return millimetres * mm; }
    // The page less the header and the foot.
    QRectF body() const;

    double dpi = 96;
    double mm = 1;  // device pixels per millimetre
    QRectF page;    // the sheet's part of the device's paint area
};

// The sheet's face for everything but the report, at `points`.
QFont sheetFont(double points, bool bold = false);

// The sheet's margins on every side, whatever the device's are, unless
// it cannot print so near the edge.
inline constexpr double kSheetMarginMm = 15;

// Height of a section heading ("五、弯矩图") and the gap below it, in millimetres.
inline constexpr double kHeadingMm = 9;

// A line of text set at its baseline's start, in device pixels.
struct PlacedText {
    QString text;
    QFont font;
    QPointF baseline;
};

// The running header (题名 left, 编号 right, a rule below) and the foot (a
// rule, "第 n 页 共 m 页" centred below it) of the pages of one geometry.
struct RunningLines {
    PlacedText title, number;
    QLineF headerRule, footRule;
    double ruleWidth = 0;  // device pixels
    QFont footFont;
    double footCentre = 0, footBaseline = 0;
    double footAdvance(const QString& text) const;  // device pixels

    static QString footText(int page, int pages);
    PlacedText foot(int page, int pages) const;

    std::shared_ptr<QFontMetricsF> footMetrics_;  // of footFont on the device
};

// The running lines of the pages of `g` on `device`.
RunningLines runningLines(QPaintDevice& device, const SheetGeometry& g, const SheetInput& in);

// Paints the header and the foot "第 n 页 共 m 页" (page 1-based); the
// title page has no running header.
void paintRunningLines(QPainter& p, const RunningLines& lines, int page, int pages);

// Paints a section heading at the top of `area`; returns the area below it.
QRectF paintHeading(QPainter& p, const SheetGeometry& g, const QRectF& area, const QString& text);

// Paints `view` of `input` into `slot` as the picture window draws it on a
// screen of 96 pixels to the inch, framed by a thin border.
void paintFigure(QPainter& p, const SheetGeometry& g, const QRectF& slot, const PictureInput& input,
                 View view);

// Paints the title page's content into the body of page 1.
void paintTitlePage(QPainter& p, const SheetGeometry& g, const SheetInput& in);

}  // namespace korvel
