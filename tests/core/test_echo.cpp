// The input data echo: the exact lines of the first report section.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "common/case_printer.h"
#include "common/frame_builder.h"
#include "common/report_lines.h"
#include "model/errors.h"
#include "model/frame.h"
#include "report/echo.h"
#include "report/report.h"
#include "report/txt.h"

namespace korvel {
namespace {

using test::PrintTo;

using test::B;
using test::kRule;
using test::linesOf;

// An L-shaped frame: a column 1->2 and a beam 2->3, node 1 fixed, node 3
// pinned, a horizontal load at node 2 and a uniform load on the beam.
Frame lFrame() {
    Frame f = test::FrameBuilder(2.1e8)
                  .node(0, 0)
                  .node(0, 4)
                  .node(4, 4)
                  .element(1, 2, 102e-4, 32240e-8)
                  .element(2, 3, 102e-4, 32240e-8)
                  .support(11)
                  .support(12, -0.01)
                  .support(13)
                  .support(31)
                  .support(32)
                  .nodalLoad(2, 10, 0, 0)
                  .memberLoad(2, 4, -10, 4)
                  .build();
    f.headingTexts = {"平面刚结构1", "VS-100", ""};
    return f;
}

TEST(InputEcho, WritesEveryLineOfAFullModel) {
    Report r;
    IOMJS(lFrame(), r);
    const std::vector<std::string> expected = {
        B(30) + "平面刚结构1" + B(14) + "VS-100" + B(14) + B(15),
        B(30) + std::string(62, '*'),
        "-------------------------条件输入-----------------------------",
        " 弹模E" + B(9) + " 单元总数" + B(6) + " 结点总数" + B(6) + " 约束条件总数" + B(2) +
            " 荷载情况" + B(6),
        " 210000000" + B(5) + " 2" + B(13) + " 3" + B(13) + " 5" + B(13) + " 1" + B(13),
        kRule,
        " 序号" + B(6) + " 始端号" + B(18) + " 末端号" + B(18) + " 面积" + B(20) + " 惯性矩" +
            B(18),
        " 1" + B(9) + " 1" + B(23) + " 2" + B(23) + " 0.0102" + B(18) + " 0.0003224" + B(15),
        " 2" + B(9) + " 2" + B(23) + " 3" + B(23) + " 0.0102" + B(18) + " 0.0003224" + B(15),
        kRule,
        " 序号" + B(6) + " X坐标" + B(19) + " Y坐标" + B(19),
        " 1" + B(9) + " 0" + B(23) + " 0" + B(23),
        " 2" + B(9) + " 0" + B(23) + " 4" + B(23),
        " 3" + B(9) + " 4" + B(23) + " 4" + B(23),
        kRule,
        " 序号" + B(6) + " 结点及支座类型" + B(10) + " 支座位移" + B(16),
        " 1" + B(9) + " 11" + B(22) + " 0" + B(23),
        " 2" + B(9) + " 12" + B(22) + "-0.01" + B(20),
        " 3" + B(9) + " 13" + B(22) + " 0" + B(23),
        " 4" + B(9) + " 31" + B(22) + " 0" + B(23),
        " 5" + B(9) + " 32" + B(22) + " 0" + B(23),
        kRule,
        " 结点荷载" + B(2),
        " 1" + B(9),
        kRule,
        " 序号" + B(6) + " 受载结点号" + B(14) + " PX" + B(22) + " PY" + B(22) + " PM" + B(22),
        " 1" + B(9) + " 2" + B(23) + " 10" + B(22) + " 0" + B(23) + " 0" + B(23),
        kRule,
        " 非结点荷载",
        " 1" + B(9),
        kRule,
        " 序号" + B(6) + " 受载单元号" + B(14) + " 受载类型" + B(16) + " 受载大小" + B(16) +
            " 荷载到始端距离" + B(10),
        " 1" + B(9) + " 2" + B(23) + " 4" + B(23) + "-10" + B(22) + " 4" + B(23),
    };
    const std::vector<std::string> lines = linesOf(r);
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
    }
    EXPECT_EQ(charCount(lines[2]), 58U);
    EXPECT_EQ(charCount(lines[3]), 55U);
}

TEST(InputEcho, EmptyTablesKeepTheirHeadingsAndLabels) {
    Frame f;
    f.modulusE = 1.0;
    f.loadCaseCount = 0.0;
    Report r;
    IOMJS(f, r);
    const std::vector<std::string> lines = linesOf(r);
    // 3 title lines, control data (3), then each table: labels + rule; the
    // load tables add heading, count and rule; no closing rule at the end.
    ASSERT_EQ(lines.size(), 21U);
    EXPECT_EQ(lines[4], " 1" + B(13) + " 0" + B(13) + " 0" + B(13) + " 0" + B(13) + " 0" + B(13));
    EXPECT_EQ(lines[6].rfind(" 序号", 0), 0U);
    EXPECT_EQ(lines[7], kRule);
    EXPECT_EQ(lines[12], " 结点荷载" + B(2));
    EXPECT_EQ(lines[13], " 0" + B(9));
    EXPECT_EQ(lines[14], kRule);
    EXPECT_EQ(lines[15].rfind(" 序号", 0), 0U);
    EXPECT_EQ(lines[16], kRule);
    EXPECT_EQ(lines[17], " 非结点荷载");
    EXPECT_EQ(lines[18], " 0" + B(9));
    EXPECT_EQ(lines[19], kRule);
    EXPECT_EQ(lines[20].rfind(" 序号", 0), 0U);
}

TEST(InputEcho, TitleBlanksAreKeptAndLongTitlesWidenTheLine) {
    Frame f = lFrame();
    f.headingTexts = {" 框架 ", "第二十一号结构计算书编号甲乙丙丁戊己庚", "2024-05-01"};
    Report r;
    IOMJS(f, r);
    EXPECT_EQ(linesOf(r)[0], B(30) + " 框架 " + B(16) + "第二十一号结构计算书编号甲乙丙丁戊己庚" +
                                 B(1) + "2024-05-01" + B(5));
}

TEST(InputEcho, TextFieldFailsNamingTheField) {
    Frame f = lFrame();
    f.nodeY[3] = Value::fromText("4m", "第 9 行第 3 个字段");
    Report r;
    try {
        IOMJS(f, r);
        FAIL() << "a text field must stop the echo";
    } catch (const NotANumberError& e) {
        EXPECT_NE(std::string(e.what()).find("第 9 行第 3 个字段"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("4m"), std::string::npos) << e.what();
    }
    Frame g = lFrame();
    g.modulusE = Value::fromText("E", "第 1 行第 1 个字段");
    EXPECT_THROW(IOMJS(g, r), NotANumberError);
}

// Values typed in the guided input can be infinite ("1e999"); the echo
// never prints inf or nan and names the cell instead.
struct NonFiniteCase {
    const char* name;
    void (*spoil)(Frame&);
    const char* reason;
};
class NonFiniteCell : public testing::TestWithParam<NonFiniteCase> {};

TEST_P(NonFiniteCell, FailsNamingItsRowAndColumn) {
    Frame f = lFrame();
    GetParam().spoil(f);
    Report r;
    try {
        IOMJS(f, r);
        FAIL() << "a value that is not finite must not be written";
    } catch (const ComputationError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().reason);
    }
}

constexpr double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, NonFiniteCell,
    testing::Values(NonFiniteCase{"modulus", [](Frame& f) { f.modulusE = kInf; },
                                  "控制数据的弹模E为无穷大，超出双精度数范围"},
                    NonFiniteCase{"element_area", [](Frame& f) { f.elemArea[2] = -kInf; },
                                  "单元 2 的面积为无穷大，超出双精度数范围"},
                    NonFiniteCase{"node_y", [](Frame& f) { f.nodeY[3] = kInf; },
                                  "结点 3 的Y坐标为无穷大，超出双精度数范围"},
                    NonFiniteCase{"settlement",
                                  [](Frame& f) {
                                      f.supportDisp[2] = std::numeric_limits<double>::quiet_NaN();
                                  },
                                  "约束条件第 2 行的支座位移不是数字（NaN）"},
                    NonFiniteCase{"nodal_load", [](Frame& f) { f.nodalLoadPM[1] = kInf; },
                                  "结点荷载第 1 行的PM为无穷大，超出双精度数范围"},
                    NonFiniteCase{"member_load", [](Frame& f) { f.memberLoadDist[1] = kInf; },
                                  "非结点荷载第 1 行的荷载到始端距离为无穷大，超出双精度数范围"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputEcho, CountBeyondItsArrayFailsWithAnIndexError) {
    Frame f = lFrame();
    f.nodeCount = 4;  // arrays hold three nodes
    Report r;
    EXPECT_THROW(IOMJS(f, r), IndexError);
}

}  // namespace
}  // namespace korvel
