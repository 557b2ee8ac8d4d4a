#include "picture/frame_painter.h"

#include <QFontMetricsF>
#include <QStringList>

#include "picture/canvas.h"
#include "picture/diagram_layer.h"
#include "picture/influence_layer.h"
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
        case View::Influence:
            if (!in.influenceSummary.empty()) return utf8(in.influenceSummary);
            return "影响线：单位荷载沿路径移动时量的变化，正值画在梁的正弯矩一侧";
    }
    return {};
}

QString balanceLine(const Equilibrium& e) {
    return "平衡校核：ΣX = " + valueText(e.Fx) + "，ΣY = " + valueText(e.Fy) +
           "，ΣM = " + valueText(e.M);
}

// The lines, each broken where it would run past `room`: after the last
// "；" or "，" that fits in its second half, else after the last character
// that fits.
QStringList wrapped(const QStringList& lines, const QFontMetricsF& metrics, double room) {
    QStringList out;
    for (QString rest : lines) {
        while (rest.size() > 1 && metrics.horizontalAdvance(rest) > room) {
            qsizetype fit = 1;
            while (fit < rest.size() && metrics.horizontalAdvance(rest.left(fit + 1)) <= room)
                ++fit;
            qsizetype cut = fit;
            for (qsizetype i = fit; i > fit / 2; --i) {
                if (rest.at(i - 1) == u'；' || rest.at(i - 1) == u'，') {
                    cut = i;
                    break;
                }
            }
            out << rest.left(cut);
            rest = rest.mid(cut).trimmed();
        }
        out << rest;
    }
    return out;
}

// The legend fills the band under the frame: a line wider than the area is
// wrapped, and the text is made smaller only when the wrapped lines would
// not fit the band. Measured on the device painted on: a printer's face
// can be wider than the screen's at the same pixel size.
void drawLegend(Canvas& c, const QStringList& lines) {
    const double top = c.plot.bottom();
    const double room = c.area.width() - 2 * c.legendUnit;
    const double band = c.area.bottom() - top - 0.6 * c.unit;
    QFont font = c.font;
    QStringList shown;
    double lineHeight = 0;
    const int fullSize = static_cast<int>(c.legendUnit);
    for (int size = fullSize; size >= 6; --size) {
        font.setPixelSize(size);
        shown = wrapped(lines, QFontMetricsF(font, c.p.device()), room);
        lineHeight = 1.45 * c.legendUnit * size / fullSize;
        if (shown.size() * lineHeight <= band) break;
    }
    c.p.setFont(font);
    c.p.setPen(QPen(QColor(120, 120, 120), 1));
    c.p.drawLine(QPointF(c.area.left() + c.unit, top + 0.3 * c.unit),
                 QPointF(c.area.right() - c.unit, top + 0.3 * c.unit));
    c.p.setPen(Qt::black);
    for (int i = 0; i < shown.size(); ++i) {
        const QRectF r(c.area.left() + c.unit, top + 0.6 * c.unit + i * lineHeight, room,
                       lineHeight);
        c.p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, shown[i]);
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
        case View::Influence:
            drawInfluence(c);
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
    if (view == View::Influence && !input.influence) {
        // The view is there before its line: it says how to pick one.
        drawView(c, View::Model);
        lines << "影响线：选好量，在图中单击支座或杆件上的截面" << kConventions;
    } else if (!viewAvailable(input, view)) {
        drawView(c, View::Model);
        lines << utf8(viewCaption(view)) + "：尚无计算结果，需先计算成功" << kConventions;
    } else {
        const double factor = drawView(c, view);
        lines << headline(view, input, factor) << kConventions;
        if (input.results.computed && view != View::Model && view != View::Influence)
            lines << balanceLine(input.results.equilibrium);
    }
    p.setClipRect(area);
    drawLegend(c, lines);
    p.restore();
}

}  // namespace korvel
