// The frame picture painted into images: diagrams on the side their sign
// convention puts them, the mechanism's motion, and labels that never
// cover each other.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "analysis/driver.h"
#include "common/frame_builder.h"
#include "computed_input.h"
#include "picture/frame_painter.h"
#include "picture/label_layout.h"
#include "report/report.h"
#include "results/frame_results.h"

namespace korvel {
namespace {

using test::FrameBuilder;

// Size of every image or device painted in this file; rows() scans exactly kH rows, so images must
// be at least this tall.
constexpr int kW = 1000, kH = 700;

using test::computed;

// Ends the painter before returning, so all painting into the image is finished before it is
// handed back.
QImage paint(const PictureInput& in, View v) {
    QImage image(kW, kH, QImage::Format_RGB32);
    QPainter p(&image);
    paintFrame(p, QRectF(0, 0, kW, kH), in, v);
    p.end();
    return image;
}

using Match = std::function<bool(QColor)>;
// Colour classes for the diagrams. For example, (40, 80, 200) counts as blue: 200 > 120, 200 − 40
// = 160 > 50 and 200 − 80 = 120 > 30.
bool black(QColor c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; }
bool red(QColor c) { return c.red() > 120 && c.red() - c.green() > 50 && c.red() - c.blue() > 50; }
bool blue(QColor c) {
    return c.blue() > 120 && c.blue() - c.red() > 50 && c.blue() - c.green() > 30;
}

// Rows in column x whose pixel matches.
std::vector<int> rows(const QImage& im, int x, const Match& m) {
    std::vector<int> out;
    for (int y = 0; y < kH; ++y) {
        if (m(im.pixelColor(x, y))) out.push_back(y);
    }
    return out;
}

// Pixels of the colour above and below the beam line in column x.
std::pair<int, int> aboveBelow(const QImage& im, int x, const Match& m) {
    const std::vector<int> beam = rows(im, x, black);
    EXPECT_FALSE(beam.empty()) << "no beam in column " << x;
    // After the failed expectation it still returns a value, so the caller's own checks run and
    // report.
    if (beam.empty()) return {0, 0};
    // The beam is the first run of dark rows (the legend text lies further down).
    int top = beam.front(), bottom = top;
    // Grows the run while each dark row lies within 2 px of the run's current bottom. For dark
    // rows 300, 301, 302, 305 and 600, the run is 300–302, and 305 and 600 are ignored.
    for (int y : beam) bottom = y <= bottom + 2 ? y : bottom;
    int above = 0, below = 0;
    // Only coloured rows strictly outside the beam run are counted; rows inside the beam's own
    // thickness count for neither side.
    for (int y : rows(im, x, m)) {
        if (y < top) ++above;
        if (y > bottom) ++below;
    }
    return {above, below};
}

FrameBuilder simpleBeam() {
    return FrameBuilder(2.1e8)
        .node(0, 0)
        .node(8, 0)
        .element(1, 2, 0.01, 3e-4)
        .support(11)
        .support(12)
        .support(22)
        .memberLoad(1, 2, -20, 4);
}

// The sagging check looks at a column a little left of the middle of the simply supported beam.
// The cantilever, fixed at node 1 with a downward force at node 2, is expected to draw red only
// above the beam.
TEST(FramePainter, SaggingMomentIsDrawnBelowAndHoggingAbove) {
    const QImage sagging = paint(computed(simpleBeam()), View::Moment);
    const auto [sa, sb] = aboveBelow(sagging, kW / 2 - 37, red);
    EXPECT_EQ(sa, 0);
    EXPECT_GT(sb, 0);
    const PictureInput cantilever = computed(FrameBuilder(2.1e8)
                                                 .node(0, 0)
                                                 .node(8, 0)
                                                 .element(1, 2, 0.01, 3e-4)
                                                 .fix(1)
                                                 .nodalLoad(2, 0, -10, 0));
    const QImage hogging = paint(cantilever, View::Moment);
    const auto [ha, hb] = aboveBelow(hogging, kW / 3, red);
    EXPECT_GT(ha, 0);
    EXPECT_EQ(hb, 0);
}

// The shear is sampled at 3/8 and 5/8 of the width, on either side of the middle. The messages
// name the expected shear on each side, so the blue must change side there.
TEST(FramePainter, ShearIsPositiveOnTheLocalPlusYSide) {
    const QImage im = paint(computed(simpleBeam()), View::Shear);
    const auto [la, lb] = aboveBelow(im, kW * 3 / 8, blue);
    const auto [ra, rb] = aboveBelow(im, kW * 5 / 8, blue);
    EXPECT_GT(la, 0) << "V = +10 left of the load, above";
    EXPECT_EQ(lb, 0);
    EXPECT_EQ(ra, 0);
    EXPECT_GT(rb, 0) << "V = -10 right of the load, below";
}

TEST(FramePainter, AMechanismMotionIsDrawnAndItsNodeMarked) {
    // Only results are set here, with no mechanism, so neither the deformed view nor the model
    // view may show any red.
    Frame f =
        FrameBuilder(1).node(0, 0).node(4, 0).element(1, 2, 1, 1).support(11).support(12).build();
    PictureInput in;
    in.results = modelResults(f);
    // Samples every second pixel in both directions, so a count above 50 means roughly 200 or more
    // matching pixels.
    auto count = [](const QImage& im, const Match& m) {
        int n = 0;
        for (int y = 0; y < kH; y += 2)
            for (int x = 0; x < kW; x += 2) n += m(im.pixelColor(x, y));
        return n;
    };
    EXPECT_EQ(count(paint(in, View::Deformed), red), 0) << "no motion without a mechanism";
    EXPECT_EQ(count(paint(in, View::Model), red), 0);
    // Node 2 can turn about node 1: the motion 0, 0, 1 at node 1 and 0, 4, 1 at node 2.
    in.mechanism = MechanismMotion{2, 2, {0, 0, 0, 1, 0, 4, 1}};
    // Once a mechanism is set, the deformed view becomes available but the moment view does not.
    // Both the deformed view and the model view then draw the motion in red.
    EXPECT_TRUE(viewAvailable(in, View::Deformed));
    EXPECT_FALSE(viewAvailable(in, View::Moment));
    EXPECT_GT(count(paint(in, View::Deformed), red), 50);
    EXPECT_GT(count(paint(in, View::Model), red), 50);
}

// A paint device that draws nothing and keeps every text drawn on it with
// its box, and every stroke as straight pieces, in device pixels.
class RecordingDevice : public QPaintDevice {
  public:
    using Texts = std::vector<std::pair<QString, QRectF>>;
    // Width and height are what metric() reports to QPainter, and they fix the device's pixel
    // size.
    RecordingDevice(int width, int height) : width_(width), height_(height) {}
    ~RecordingDevice() override = default;
    // Returns the mutable engine, so a painter on a const-accessed device still records into it.
    QPaintEngine* paintEngine() const override { return &engine_; }
    const Texts& texts() const { return engine_.texts; }
    const std::vector<QLineF>& strokes() const { return engine_.strokes; }

  protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth:
                return width_;
            case PdmHeight:
                return height_;
            case PdmWidthMM:
                // Millimetres follow from 96 dpi: px × 25.4 / 96 = px × 254 / 960. For example,
                // 1000 px gives 264 mm after integer division.
                return width_ * 254 / 960;
            case PdmHeightMM:
                return height_ * 254 / 960;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 96;
            case PdmDepth:
                return 32;
            case PdmNumColors:
                return 1 << 24;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(devicePixelRatioFScale());
            default:
                return 0;
        }
    }

  private:
    class Engine : public QPaintEngine {
      public:
        // Declaring every feature makes QPainter hand primitives and the transform to the engine
        // as they are, rather than emulating them first.
        Engine() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        // The transform is kept to map shapes into device pixels. stroked_ follows the pen, so
        // shapes drawn with Qt::NoPen, such as fills, add no strokes.
        void updateState(const QPaintEngineState& state) override {
            if (state.state() & DirtyTransform) transform_ = state.transform();
            if (state.state() & DirtyPen) stroked_ = state.pen().style() != Qt::NoPen;
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath& path) override {
            // toSubpathPolygons flattens curves into polygons already mapped to device pixels;
            // each pair of neighbouring points becomes one recorded stroke.
            for (const QPolygonF& piece : path.toSubpathPolygons(transform_)) {
                if (!stroked_) continue;
                for (qsizetype i = 1; i < piece.size(); ++i)
                    strokes.emplace_back(piece[i - 1], piece[i]);
            }
        }
        void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
            QPainterPath path;
            path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
            // Except in polyline mode, the polygon is closed, so its last-to-first edge is
            // recorded as a stroke too.
            if (mode != PolylineMode) path.closeSubpath();
            drawPath(path);
        }
        void drawLines(const QLineF* lines, int count) override {
            for (int i = 0; i < count && stroked_; ++i) strokes.push_back(transform_.map(lines[i]));
        }
        // Rectangles and ellipses go through drawPath, so they are flattened and filtered by the
        // pen the same way.
        void drawRects(const QRectF* rects, int count) override {
            for (int i = 0; i < count; ++i) {
                QPainterPath path;
                path.addRect(rects[i]);
                drawPath(path);
            }
        }
        void drawEllipse(const QRectF& r) override {
            QPainterPath path;
            path.addEllipse(r);
            drawPath(path);
        }
        void drawPoints(const QPointF*, int) override {}
        void drawTextItem(const QPointF& at, const QTextItem& item) override {
            // `at` is the baseline origin, so the box runs from ascent above it to descent below
            // it. mapRect then gives its axis-aligned bounds in device pixels.
            const QRectF box(at.x(), at.y() - item.ascent(), item.width(),
                             item.ascent() + item.descent());
            texts.emplace_back(item.text(), transform_.mapRect(box));
        }
        Type type() const override { return User; }

        Texts texts;
        std::vector<QLineF> strokes;

      private:
        QTransform transform_;
        // Counts shapes as stroked until the first pen state arrives.
        bool stroked_ = true;
    };

    int width_, height_;
    // Mutable so that the const paintEngine() can return a non-const engine.
    mutable Engine engine_;
};

// Whether the segment passes through the inside of the box.
bool crosses(const QLineF& l, const QRectF& box) {
    // Shrinking the box by a quarter pixel on each side keeps segments that only touch or run
    // along its edge from counting as crossing.
    const QRectF r = box.adjusted(0.25, 0.25, -0.25, -0.25);
    double t0 = 0, t1 = 1;
    // Liang–Barsky clipping: for each side, p < 0 raises the entry parameter t0 and p > 0 lowers
    // the exit parameter t1. For the box (0,0)–(10,10) and the segment (−5,5)→(15,5), t0 = 0.2625
    // ≤ t1 = 0.7375, so it crosses.
    const double p[4] = {-l.dx(), l.dx(), -l.dy(), l.dy()};
    const double q[4] = {l.x1() - r.left(), r.right() - l.x1(), l.y1() - r.top(),
                         r.bottom() - l.y1()};
    for (int i = 0; i < 4; ++i) {
        // A segment parallel to a side lies wholly outside it when q < 0.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        if (p[i] > 0) t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

// A regular frame of `storeys` by `bays` (6 by 3.6), fixed at its base,
// with a horizontal force at the left node of every floor and a uniform
// load over every beam: the model as the picture draws it before computing.
PictureInput gridFrame(int storeys, int bays) {
    FrameBuilder b(2.1e8);
    // Nodes are numbered floor by floor, left to right, so node i of floor f is f·perFloor + i.
    const int perFloor = bays + 1;
    for (int f = 0; f <= storeys; ++f) {
        for (int i = 0; i < perFloor; ++i) b.node(6.0 * i, 3.6 * f);
    }
    const auto node = [](int n) { return static_cast<std::int16_t>(n); };
    for (int f = 0; f < storeys; ++f) {
        for (int i = 1; i <= perFloor; ++i)
            b.element(f * perFloor + i, node((f + 1) * perFloor + i), 0.16, 2.133e-3);
    }
    for (int f = 1; f <= storeys; ++f) {
        for (int i = 1; i <= bays; ++i)
            b.element(f * perFloor + i, node(f * perFloor + i + 1), 0.12, 1.6e-3);
    }
    // The whole ground floor is fixed; the horizontal force goes to the leftmost node of each
    // upper floor.
    for (int i = 1; i <= perFloor; ++i) b.fix(i);
    for (int f = 1; f <= storeys; ++f) b.nodalLoad(f * perFloor + 1, 10, 0, 0);
    const int columns = storeys * perFloor;
    for (int e = columns + 1; e <= columns + storeys * bays; ++e) b.memberLoad(e, 4, -20, 6);
    PictureInput in;
    in.results = modelResults(b.build());
    return in;
}

// The model view of `in` as drawn above the legend: its texts and strokes.
struct DrawnModel {
    RecordingDevice::Texts texts;
    std::vector<QLineF> strokes;
};

DrawnModel drawnModel(const PictureInput& in) {
    RecordingDevice device(kW, kH);
    {
        QPainter p(&device);
        paintFrame(p, QRectF(0, 0, kW, kH), in, View::Model);
    }
    const QRectF plot = frameArea(QRectF(0, 0, kW, kH));
    DrawnModel out;
    for (const auto& t : device.texts()) {
        // Keeps texts whose box ends at or above the plot's bottom, and strokes with at least one
        // end there, so lines straddling the edge are still checked.
        if (t.second.bottom() <= plot.bottom()) out.texts.push_back(t);
    }
    for (const QLineF& l : device.strokes()) {
        if (l.y1() <= plot.bottom() || l.y2() <= plot.bottom()) out.strokes.push_back(l);
    }
    return out;
}

// No label is drawn over another, and no line crosses one.
void expectLabelsClear(const DrawnModel& drawn, const std::string& frame) {
    const RecordingDevice::Texts& texts = drawn.texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string label = texts[i].first.toStdString();
        // Each pair of labels is compared once (j > i), and every label is checked against every
        // kept stroke.
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            EXPECT_FALSE(texts[i].second.intersects(texts[j].second))
                << frame << ": " << label << " over " << texts[j].first.toStdString();
        }
        const auto crossing = [&](const QLineF& l) { return crosses(l, texts[i].second); };
        EXPECT_FALSE(std::any_of(drawn.strokes.begin(), drawn.strokes.end(), crossing))
            << frame << ": a line across " << label;
    }
}

// Frames of 10 storeys by 40 bays and of 40 by 10 (their load labels once
// lay under the arrows and over the members): the labels that stay are clear.
TEST(FramePainter, LabelsOfADenseFrameAreThinnedNeverDrawnOverAnything) {
    // Both orientations are run. At least one "q=" label must survive, so the check cannot pass by
    // dropping every label.
    for (const auto& [storeys, bays] : {std::pair{10, 40}, std::pair{40, 10}}) {
        const DrawnModel drawn = drawnModel(gridFrame(storeys, bays));
        const std::string frame = std::to_string(storeys) + "x" + std::to_string(bays);
        expectLabelsClear(drawn, frame);
        EXPECT_TRUE(
            std::any_of(drawn.texts.begin(), drawn.texts.end(),
                        [](const auto& t) { return t.first.startsWith(QStringLiteral("q=")); }))
            << frame << ": some load labels stay";
    }
}

TEST(FramePainter, EveryLabelOfASparseFrameIsDrawnClear) {
    const DrawnModel drawn = drawnModel(gridFrame(2, 2));
    expectLabelsClear(drawn, "2x2");
    // A multiset makes a duplicated label fail the count of one. The 2×2 frame has nodes 1–9,
    // elements (1)–(10), four beam loads and two floor forces of 10.
    std::multiset<QString> texts;
    for (const auto& t : drawn.texts) texts.insert(t.first);
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(texts.count(QString::number(n)), 1u) << "node " << n;
    for (int e = 1; e <= 10; ++e) EXPECT_EQ(texts.count("(" + QString::number(e) + ")"), 1u) << e;
    EXPECT_EQ(texts.count(QStringLiteral("q=20.000")), 4u);
    EXPECT_EQ(texts.count(QStringLiteral("10.000")), 2u);
}

TEST(LabelLayout, LabelsNeverOverlapAndGiveUpWhenFull) {
    QImage im(400, 300, QImage::Format_RGB32);
    QPainter p(&im);
    QFont font("Noto Sans CJK SC");
    font.setPixelSize(14);
    LabelLayout layout(QRectF(0, 0, 400, 300), font);
    int placed = 0;
    // The same label is placed 200 times at one anchor. More than 5 but fewer than 200 must land,
    // so the layout both finds other free spots and gives up once full.
    for (int i = 0; i < 200; ++i)
        placed += layout.place(p, "123.456", QPointF(200, 150), QPointF(1, 0));
    EXPECT_GT(placed, 5);
    EXPECT_LT(placed, 200);
    const std::vector<QRectF>& r = layout.taken();
    // Every taken rectangle must lie inside the area and be disjoint from every other.
    for (std::size_t i = 0; i < r.size(); ++i) {
        EXPECT_TRUE(QRectF(0, 0, 400, 300).contains(r[i]));
        for (std::size_t j = i + 1; j < r.size(); ++j)
            EXPECT_FALSE(r[i].intersects(r[j])) << i << " " << j;
    }
}

}  // namespace
}  // namespace korvel
