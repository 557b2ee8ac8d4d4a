// What lies under the pointer in the picture of the example frame (a
// column and a beam fixed at both feet, a force on the knee, a uniform load
// on the beam): the row in the model view, the values in the result views;
// and what the model view draws for a highlighted row and a pending row.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <cmath>
#include <functional>

#include "analysis/driver.h"
#include "common/frame_builder.h"
#include "computed_input.h"
#include "picture/canvas.h"
#include "picture/diagram_layer.h"
#include "picture/frame_painter.h"
#include "picture/picture_probe.h"
#include "report/report.h"
#include "results/frame_results.h"

namespace korvel {
namespace {

using test::FrameBuilder;

}  // namespace

void PrintTo(const ItemRef& r, std::ostream* os) {
    *os << "{kind " << static_cast<int>(r.kind) << ", row " << r.row << "}";
}

namespace {

constexpr int kW = 1000, kH = 700;
const QRectF kArea(0, 0, kW, kH);

using test::computed;

// Rows: constraints 1-3 hold node 1, 4-6 node 3; nodal load 1 on node 2;
// member load 1 on element 2.
FrameBuilder example() {
    return FrameBuilder(200)
        .node(0, 0)
        .node(0, 4)
        .node(6, 4)
        .element(1, 2, 1, 2)
        .element(2, 3, 1, 2)
        .fix(1)
        .fix(3)
        .nodalLoad(2, 10, 0, 0)
        .memberLoad(2, 4, 5, 6);
}

const PictureInput& exampleInput() {
    static const PictureInput in = computed(example());
    return in;
}

QPointF device(const PictureInput& in, double x, double y, const ViewTransform& t = {}) {
    return WorldMap(pictureBox(in), frameArea(kArea), t).toDevice(x, y);
}

double unitOf(const PictureInput& in) { return Scene(kArea, in, {}).unit; }

struct HitCase {
    const char* name;
    double x, y;    // a frame point
    double dx, dy;  // then a device offset in text heights
    ItemRef expected;
};

class ItemAtTest : public testing::TestWithParam<HitCase> {};

TEST_P(ItemAtTest, FindsTheRowUnderThePointer) {
    const HitCase& c = GetParam();
    const PictureInput& in = exampleInput();
    const double u = unitOf(in);
    const QPointF at = device(in, c.x, c.y) + QPointF(c.dx * u, c.dy * u);
    EXPECT_EQ(itemAt(kArea, in, {}, at), c.expected) << "at " << at.x() << ", " << at.y();
}

INSTANTIATE_TEST_SUITE_P(
    Example, ItemAtTest,
    testing::Values(HitCase{"node", 0, 4, 0.2, -0.1, {ItemKind::Node, 2}},
                    HitCase{"member", 0, 2, 0.25, 0, {ItemKind::Element, 1}},
                    // Below the fixed foot of the column: its wall, named by its first row.
                    HitCase{"support", 0, 0, 0.5, 1.0, {ItemKind::Constraint, 1}},
                    // The fixed end of the beam: a wall on the side away from the beam.
                    HitCase{"support_of_node_3", 6, 4, 1.0, 0.5, {ItemKind::Constraint, 4}},
                    // The force on the knee points right, its tail to the left.
                    HitCase{"nodal_load", 0, 4, -2.0, 0, {ItemKind::NodalLoad, 1}},
                    // The upward uniform load: arrows under the beam.
                    HitCase{"member_load", 3, 4, 0, 1.2, {ItemKind::MemberLoad, 1}},
                    HitCase{"empty_space", 3, 1.5, 0, 0, {}},
                    HitCase{"over_the_legend", 3, 0, 0, 40, {}}),
    [](const testing::TestParamInfo<HitCase>& i) { return std::string(i.param.name); });

TEST(PictureProbe, AMemberIsReadExactlyAtTheFootOfThePointer) {
    const PictureInput& in = exampleInput();
    const MemberResult& beam = in.results.members[1];
    // 2 px off the beam's axis, above x = 2.5 (the beam runs along +X).
    const QPointF at = device(in, 2.5, 4) + QPointF(0, -2);
    const Probe p = probeAt(kArea, in, View::Moment, {}, at);
    ASSERT_EQ(p.kind, Probe::Kind::Member);
    EXPECT_EQ(p.number, 2);
    EXPECT_NEAR(p.x, 2.5, 1e-9);
    const SectionValues v = beam.line.at(p.x);
    EXPECT_EQ(p.values.M, v.M);
    EXPECT_EQ(p.values.V, v.V);
    EXPECT_EQ(p.values.N, v.N);
    EXPECT_EQ(p.text, "单元 2  x = 2.500  N = " + valueText(v.N) + "  V = " + valueText(v.V) +
                          "  M = " + valueText(v.M) + "  u = " + probeNumber(v.ux, true) +
                          "  v = " + probeNumber(v.uy, true));

    // Over the moment diagram, halfway out to its ordinate where it is widest.
    double x = 1;
    for (double t = 1; t <= 5; t += 0.25) {
        if (std::fabs(beam.line.at(t).M) > std::fabs(beam.line.at(x).M)) x = t;
    }
    const Scene s(kArea, in, {});
    const double k = ordinateScale(s, largestValue(in.results, Quantity::M)) * s.map.scale();
    const QPointF dir = ordinateDirection(beam.line, Quantity::M);
    const double ordinate = beam.line.at(x).M * k;
    ASSERT_GT(std::fabs(ordinate), 20) << "a diagram wide enough to point into";
    const Probe inside =
        probeAt(kArea, in, View::Moment, {}, device(in, x, 4) + dir * (ordinate / 2));
    EXPECT_EQ(inside.number, 2);
    EXPECT_NEAR(inside.x, x, 1e-9);
    const QPointF beyond = device(in, x, 4) + dir * (ordinate * 1.5 + (ordinate > 0 ? 10 : -10));
    EXPECT_FALSE(probeAt(kArea, in, View::Moment, {}, beyond));
    EXPECT_FALSE(probeAt(kArea, in, View::Model, {}, at)) << "no read-out of the model";
}

TEST(PictureProbe, ANodeGivesItsDisplacementsAndInReactionsItsReactions) {
    const PictureInput& in = exampleInput();
    const QPointF foot = device(in, 0, 0) + QPointF(2, 1);
    const NodeResult& n = in.results.nodes[0];
    const QString motion = "结点 1  u = " + probeNumber(n.ux, true) +
                           "  v = " + probeNumber(n.uy, true) + "  θ = " + probeNumber(n.rz, true);
    EXPECT_EQ(probeAt(kArea, in, View::Shear, {}, foot).text, motion);
    const Probe p = probeAt(kArea, in, View::Reactions, {}, foot);
    ASSERT_EQ(p.reactions.size(), 3u);
    EXPECT_EQ(p.text, motion + "  RX = " + valueText(p.reactions[0].value) +
                          "  RY = " + valueText(p.reactions[1].value) +
                          "  RM = " + valueText(p.reactions[2].value));
    EXPECT_NEAR(p.reactions[0].value + in.results.reactions[3].value, -10, 1e-9)
        << "the feet take the force on the knee";
}

TEST(PictureProbe, NumbersTooLongForFixed3AreWrittenWithAnExponent) {
    EXPECT_EQ(valueText(12.3456), "12.346");
    EXPECT_EQ(valueText(-99999999999.0), "-99999999999.000") << "15 characters and a sign";
    EXPECT_EQ(valueText(1e300), "1E+300");
    EXPECT_EQ(valueText(-2.5e12), "-2500000000000") << "the report's number text";
    EXPECT_EQ(valueText(-2.5e17), "-2.5E+17");
    EXPECT_EQ(probeNumber(0.00032146, true), "3.215E-04") << "a small displacement";
    EXPECT_EQ(probeNumber(0.00032145), "0.000");
    EXPECT_EQ(probeNumber(0, true), "0.000");
}

// Every text of the SVG picture of a cantilever under loads of 1E+300.
QString svgOf(const PictureInput& in, View v) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(kW, kH));
    QPainter p(&svg);
    paintFrame(p, kArea, in, v);
    p.end();
    return QString::fromUtf8(bytes);
}

TEST(PictureProbe, HugeLoadsKeepLabelsAndLegendShort) {
    const PictureInput in = computed(FrameBuilder(2.1e8)
                                         .node(0, 0)
                                         .node(4, 0)
                                         .element(1, 2, 0.01, 3e-4)
                                         .fix(1)
                                         .nodalLoad(2, 1e300, -1e300, 0));
    ASSERT_TRUE(in.results.computed);
    const QRegularExpression longDigits(QStringLiteral("[0-9]{20}"));
    for (View v : {View::Model, View::Moment, View::Axial, View::Reactions}) {
        const QString svg = svgOf(in, v);
        EXPECT_TRUE(svg.contains(QStringLiteral("E+300"))) << static_cast<int>(v);
        EXPECT_FALSE(svg.contains(longDigits)) << static_cast<int>(v);
        EXPECT_TRUE(svg.contains(QStringLiteral("约定"))) << "the legend is there";
    }
    const Probe p = probeAt(kArea, in, View::Moment, {}, device(in, 1, 0));
    EXPECT_TRUE(p.text.contains(QStringLiteral("  M = -3E+300  "))) << p.text.toStdString();
}

// --- what the model view draws over the model ---

QImage paint(const PictureInput& in, View v, const ViewTransform& t = {}) {
    QImage image(kW, kH, QImage::Format_RGB32);
    QPainter p(&image);
    paintFrame(p, kArea, in, v, t);
    p.end();
    return image;
}

struct Changed {
    int count = 0;
    double farthest = 0;  // from the item's segment
};

Changed changedPixels(const QImage& a, const QImage& b, QPointF from, QPointF to) {
    Changed c;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            if (a.pixel(x, y) == b.pixel(x, y)) continue;
            ++c.count;
            const QPointF p(x + 0.5, y + 0.5), d = to - from;
            const double len2 = QPointF::dotProduct(d, d);
            const double t =
                len2 > 0 ? std::clamp(QPointF::dotProduct(p - from, d) / len2, 0.0, 1.0) : 0;
            const QPointF off = p - (from + d * t);
            c.farthest = std::max(c.farthest, std::hypot(off.x(), off.y()));
        }
    }
    return c;
}

struct HaloCase {
    const char* name;
    ItemRef item;
    // The item's place: a segment between two frame points, each moved by
    // a device offset in text heights, and how far the halo may reach.
    double x0, y0, dx0, dy0, x1, y1, dx1, dy1, reach;
};

class HighlightTest : public testing::TestWithParam<HaloCase> {};

TEST_P(HighlightTest, OnlyTheItemGetsAHalo) {
    const HaloCase& c = GetParam();
    PictureInput in = exampleInput();
    const QImage plain = paint(in, View::Model);
    in.highlight = c.item;
    const double u = unitOf(in);
    const QPointF from = device(in, c.x0, c.y0) + QPointF(c.dx0, c.dy0) * u;
    const QPointF to = device(in, c.x1, c.y1) + QPointF(c.dx1, c.dy1) * u;
    const Changed changed = changedPixels(plain, paint(in, View::Model), from, to);
    EXPECT_GT(changed.count, 40);
    EXPECT_LE(changed.farthest, c.reach * u);
    EXPECT_TRUE(paint(in, View::Moment) == paint(exampleInput(), View::Moment))
        << "the result views draw no halo";
}

INSTANTIATE_TEST_SUITE_P(
    Example, HighlightTest,
    testing::Values(
        HaloCase{"node", {ItemKind::Node, 2}, 0, 4, 0, 0, 0, 4, 0, 0, 1.0},
        HaloCase{"member", {ItemKind::Element, 2}, 0, 4, 0, 0, 6, 4, 0, 0, 0.6},
        HaloCase{"support", {ItemKind::Constraint, 5}, 6, 4, 0, 0, 6, 4, 0.6, 0, 2.2},
        HaloCase{"nodal_load", {ItemKind::NodalLoad, 1}, 0, 4, -3.2, 0, 0, 4, 0, 0, 0.9},
        HaloCase{"member_load", {ItemKind::MemberLoad, 1}, 0, 4, 0, 1, 6, 4, 0, 1, 1.6}),
    [](const testing::TestParamInfo<HaloCase>& i) { return std::string(i.param.name); });

TEST(Highlight, NoneOrARowThatDrawsNothingChangesNothing) {
    PictureInput in = exampleInput();
    const QImage plain = paint(in, View::Model);
    for (ItemRef item : {ItemRef{}, ItemRef{ItemKind::Node, 9}, ItemRef{ItemKind::Constraint, 0},
                         ItemRef{ItemKind::MemberLoad, 2}}) {
        in.highlight = item;
        EXPECT_TRUE(paint(in, View::Model) == plain) << static_cast<int>(item.kind);
    }
}

bool pendingBlue(QRgb c) {
    return qBlue(c) > 150 && qRed(c) < 120 && qBlue(c) - qRed(c) > 80 && qGreen(c) < 190;
}

TEST(Pending, ARowBeingTypedIsDrawnDashed) {
    PictureInput in = exampleInput();
    EXPECT_TRUE(pendingEmpty(in.pending));
    const QImage plain = paint(in, View::Model);
    // A brace from node 1 to node 3: dashes along it.
    in.pending = pendingMember(3, 1, 3);
    EXPECT_FALSE(pendingEmpty(in.pending));
    const QImage braced = paint(in, View::Model);
    const QPointF a = device(in, 0, 0), b = device(in, 6, 4);
    int blue = 0, gaps = 0;
    for (int i = 200; i <= 800; ++i) {
        const QPointF p = a + (b - a) * (i / 1000.0);
        const bool on = pendingBlue(braced.pixel(p.toPoint()));
        blue += on;
        gaps += !on && plain.pixel(p.toPoint()) == braced.pixel(p.toPoint());
    }
    EXPECT_GT(blue, 100);
    EXPECT_GT(gaps, 20) << "dashed, not solid";

    // A node typed beyond the frame widens the fitted box.
    in.pending = pendingNode(4, 12, 4);
    EXPECT_EQ(pictureBox(in).x1, 12);
    EXPECT_EQ(pictureBox(in).x0, 0);
    EXPECT_TRUE(pendingEmpty(pendingNode(0, 1, 1)));
    EXPECT_TRUE(pendingEmpty(pendingSupport(2, 4)));
    // Each kind of row draws something of its own.
    for (const FrameModel& row : {pendingSupport(2, 1), pendingNodalLoad(3, 0, -5, 2),
                                  pendingMemberLoad(1, 1, 8, 2), pendingNode(4, 3, 2)}) {
        in.pending = row;
        const QImage im = paint(in, View::Model);
        int count = 0;
        for (int y = 0; y < kH; y += 2)
            for (int x = 0; x < kW; x += 2) count += pendingBlue(im.pixel(x, y));
        EXPECT_GT(count, 5);
    }
}

TEST(Legend, AZoomedFrameStaysAboveTheLegend) {
    const PictureInput& in = exampleInput();
    const double bottom = frameArea(kArea).bottom();
    // Zoomed in, with the beam just above the legend.
    ViewTransform t{6, {}};
    t.pan = QPointF(0, bottom - 10 - device(in, 3, 4, t).y());
    const QImage im = paint(in, View::Moment, t);
    const auto red = [](QRgb c) { return qRed(c) > 120 && qRed(c) - qGreen(c) > 50; };
    int above = 0, below = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) (y < bottom ? above : below) += red(im.pixel(x, y));
    }
    EXPECT_GT(above, 100) << "the zoomed diagram reaches the legend's band";
    EXPECT_EQ(below, 0);
}

}  // namespace
}  // namespace korvel
