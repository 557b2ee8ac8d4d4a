// The frame picture painted into images: diagrams on the side their sign
// convention puts them, the mechanism's motion, and labels that never
// cover each other.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <functional>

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

constexpr int kW = 1000, kH = 700;

using test::computed;

QImage paint(const PictureInput& in, View v) {
    QImage image(kW, kH, QImage::Format_RGB32);
    QPainter p(&image);
    paintFrame(p, QRectF(0, 0, kW, kH), in, v);
    p.end();
    return image;
}

using Match = std::function<bool(QColor)>;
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
    if (beam.empty()) return {0, 0};
    // The beam is the first run of dark rows (the legend text lies further down).
    int top = beam.front(), bottom = top;
    for (int y : beam) bottom = y <= bottom + 2 ? y : bottom;
    int above = 0, below = 0;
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
    Frame f =
        FrameBuilder(1).node(0, 0).node(4, 0).element(1, 2, 1, 1).support(11).support(12).build();
    PictureInput in;
    in.results = modelResults(f);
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
    EXPECT_TRUE(viewAvailable(in, View::Deformed));
    EXPECT_FALSE(viewAvailable(in, View::Moment));
    EXPECT_GT(count(paint(in, View::Deformed), red), 50);
    EXPECT_GT(count(paint(in, View::Model), red), 50);
}

TEST(LabelLayout, LabelsNeverOverlapAndGiveUpWhenFull) {
    QImage im(400, 300, QImage::Format_RGB32);
    QPainter p(&im);
    QFont font("Noto Sans CJK SC");
    font.setPixelSize(14);
    LabelLayout layout(QRectF(0, 0, 400, 300), font);
    int placed = 0;
    for (int i = 0; i < 200; ++i)
        placed += layout.place(p, "123.456", QPointF(200, 150), QPointF(1, 0));
    EXPECT_GT(placed, 5);
    EXPECT_LT(placed, 200);
    const std::vector<QRectF>& r = layout.taken();
    for (std::size_t i = 0; i < r.size(); ++i) {
        EXPECT_TRUE(QRectF(0, 0, 400, 300).contains(r[i]));
        for (std::size_t j = i + 1; j < r.size(); ++j)
            EXPECT_FALSE(r[i].intersects(r[j])) << i << " " << j;
    }
}

}  // namespace
}  // namespace korvel
