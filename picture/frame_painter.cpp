#include "picture/frame_painter.h"

#include <QFontMetricsF>
#include <QStringList>

#include "picture/canvas.h"
#include "picture/diagram_layer.h"
#include "picture/model_layer.h"
#include "picture/overlay_layer.h"
#include "picture/shape_layer.h"
#include "report/numtext.h"

namespace korvel {

namespace {

const char* const kConventions =
    "约定：局部 x 由始端指向末端，局部 y 为 x 逆时针转 90°；N 以受拉为正；"
    "M 使局部 −y 侧受拉为正；V = dM/dx，使杆段顺时针转动为正";

QString headline(View v, const PictureInput& in, double factor) {
    switch (v) {
        case View::Model:
            return "结构：结点号、(单元号)、支座和荷载";
        case View::Deformed:
            if (!in.results.computed) return "可变体系的运动（灰线为原结构）";
            return "变形图（灰线为原结构），变形放大系数：" + QString::number(factor, 'g', 3);
        case View::Moment:
            return "弯矩图 M：画在受拉一侧，不标正负号";
        case View::Shear:
            return "剪力图 V：正值画在局部 +y 一侧";
        case View::Axial:
            return "轴力图 N：正值（拉力）画在局部 +y 一侧";
        case View::Reactions:
            return "支座反力：支座对结构的作用力，力矩以逆时针为正";
    }
    return {};
}

QString balanceLine(const Equilibrium& e) {
    return "平衡校核：ΣX = " + valueText(e.Fx) + "，ΣY = " + valueText(e.Fy) +
           "，ΣM = " + valueText(e.M);
}

void drawLegend(Canvas& c, const QStringList& lines) {
    const double top = c.plot.bottom();
    const double lineHeight = 1.45 * c.legendUnit;
    QFont font = c.font;
    font.setPixelSize(static_cast<int>(c.legendUnit));
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const QString& l : lines) widest = std::max(widest, metrics.horizontalAdvance(l));
    const double room = c.area.width() - 2 * c.legendUnit;
    if (widest > room)
        font.setPixelSize(std::max(6, static_cast<int>(c.legendUnit * room / widest)));
    c.p.setFont(font);
    c.p.setPen(QPen(QColor(120, 120, 120), 1));
    c.p.drawLine(QPointF(c.area.left() + c.unit, top + 0.3 * c.unit),
                 QPointF(c.area.right() - c.unit, top + 0.3 * c.unit));
    c.p.setPen(Qt::black);
    for (int i = 0; i < lines.size(); ++i) {
        const QRectF r(c.area.left() + c.unit, top + 0.6 * c.unit + i * lineHeight, room,
                       lineHeight);
        c.p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
    }
    c.p.setFont(c.font);
}

// Draws the view proper; returns the deformed shape's scale factor.
double drawView(Canvas& c, View v) {
    if (v == View::Model) {
        drawHighlight(c);
        drawModel(c);
        drawPending(c);
        return 0;
    }
    drawMembers(c, v == View::Deformed);
    drawSupports(c);
    switch (v) {
        case View::Model:
            return 0;
        case View::Deformed:
            return drawDeformed(c);
        case View::Moment:
            drawDiagram(c, Quantity::M);
            return 0;
        case View::Shear:
            drawDiagram(c, Quantity::V);
            return 0;
        case View::Axial:
            drawDiagram(c, Quantity::N);
            return 0;
        case View::Reactions:
            drawReactions(c);
            return 0;
    }
    return 0;
}

}  // namespace

QString signConventions() { return kConventions; }

void paintFrame(QPainter& p, const QRectF& area, const PictureInput& input, View view,
                const ViewTransform& transform) {
    p.save();
    p.fillRect(area, Qt::white);
    p.setClipRect(area);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    Canvas c(p, area, input, transform);
    p.setFont(c.font);
    QStringList lines;
    // The frame stays above the legend however far it is zoomed or moved.
    p.setClipRect(c.plot, Qt::IntersectClip);
    if (!viewAvailable(input, view)) {
        drawView(c, View::Model);
        lines << utf8(viewCaption(view)) + "：尚无计算结果，需先计算成功" << kConventions;
    } else {
        const double factor = drawView(c, view);
        lines << headline(view, input, factor) << kConventions;
        if (input.results.computed && view != View::Model)
            lines << balanceLine(input.results.equilibrium);
    }
    p.setClipRect(area);
    drawLegend(c, lines);
    p.restore();
}

}  // namespace korvel
