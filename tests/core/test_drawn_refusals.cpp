// The drawing tools refuse a change they cannot make for certain, with the
// reason for the user: a text not laid out one record per line or not
// finished, a member of no length or twice drawn, a row that does not exist.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/case_printer.h"
#include "common/drawn_texts.h"
#include "common/example_model.h"
#include "rawdata/drawn_edits.h"

namespace korvel {
namespace {

using test::exampleWith;
using test::kExampleLines;
using test::PrintTo;
using test::replaced;
using test::text;
using Op = test::DrawOp;

const std::string& kExample = test::kExampleLf;

struct RefusalCase {
    const char* name;
    std::string text;
    Op op;
    std::string reason;
};

class DrawRefusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(DrawRefusals, SayWhy) {
    const RefusalCase& c = GetParam();
    const DrawnText drawn(c.text);
    try {
        c.op(drawn);
        ADD_FAILURE() << "the change was made";
    } catch (const DrawRefusal& e) {
        EXPECT_EQ(e.what(), c.reason);
    }
}

const std::string kTwoRecordsOnALine =
    replaced(kExample, "1,2,1,2\n2,3,1,2\n", "1,2,1,2,2,3,1,2\n");

INSTANTIATE_TEST_SUITE_P(
    Texts, DrawRefusals,
    testing::Values(
        RefusalCase{"two_records_on_a_line", kTwoRecordsOnALine,
                    [](const DrawnText& d) { return d.moveNode(1, 0, 0); },
                    "第 3 行不止一条记录：画图只能修改一行一条记录的原始数据"},
        RefusalCase{"record_over_two_lines", replaced(kExample, "1,2,1,2\n", "1,2,1\n2\n"),
                    [](const DrawnText& d) { return d.moveNode(1, 0, 0); },
                    "第 3 行不是一条完整的记录：画图只能修改一行一条记录的原始数据"},
        RefusalCase{"heading_and_control_on_one_line", replaced(kExample, "\"\"\n200", "\"\",200"),
                    [](const DrawnText& d) { return d.moveNode(1, 0, 0); },
                    "第 1 行不止一条记录：画图只能修改一行一条记录的原始数据"},
        RefusalCase{
            "text_not_finished",
            text(std::vector<std::string>(kExampleLines.begin(), kExampleLines.begin() + 10)),
            [](const DrawnText& d) { return d.setSupport(1, SupportKind::Fixed); },
            "原始数据还没有输入完整（下一项：第 11 行，约束条件 4 "
            "的结点号及支承类型）：请先补全"},
        RefusalCase{"count_not_a_number", exampleWith({{2, "200,x,3,6,1"}}),
                    [](const DrawnText& d) { return d.moveNode(1, 0, 0); },
                    "第 2 行第 2 个字段（单元总数）“x”不是数字"},
        RefusalCase{"member_from_a_node_to_its_point", kExample,
                    [](const DrawnText& d) {
                        return d.addMember({1}, {0, 0, 0}, {});
                    },
                    "杆件长度为零：两端是同一个结点"},
        RefusalCase{"member_between_one_new_point", kExample,
                    [](const DrawnText& d) {
                        return d.addMember({0, 2, 2}, {0, 2, 2}, {});
                    },
                    "杆件长度为零：两端是同一个结点"},
        RefusalCase{"member_joining_joined_nodes", kExample,
                    [](const DrawnText& d) { return d.addMember({3}, {2}, {}); },
                    "单元 2 已连接结点 2 和 3"},
        RefusalCase{"member_from_a_missing_node", kExample,
                    [](const DrawnText& d) { return d.addMember({7}, {1}, {}); }, "结点 7 不存在"},
        RefusalCase{"node_of_a_member_removed", kExample,
                    [](const DrawnText& d) { return d.removeNode(2); },
                    "结点 2 连着单元 1：请先删除单元"},
        RefusalCase{"load_on_a_missing_element", kExample,
                    [](const DrawnText& d) { return d.setMemberLoad(5, {}); }, "单元 5 不存在"},
        RefusalCase{"missing_row_removed", kExample,
                    [](const DrawnText& d) {
                        return d.removeRow({ItemKind::Constraint, 7});
                    },
                    "约束条件 7 不存在"},
        RefusalCase{"support_on_a_blank_text", "",
                    [](const DrawnText& d) { return d.setSupport(1, SupportKind::Pinned); },
                    "结点 1 不存在"},
        RefusalCase{"load_on_a_member_of_unknown_length", exampleWith({{7, "6,abc"}}),
                    [](const DrawnText& d) {
                        return d.setMemberLoad(2, {4, -1, {}});
                    },
                    "单元 2 的结点号或结点坐标有误，长度无法确定：请先改正，或给出荷载位置"}),
    [](const auto& info) { return std::string(info.param.name); });

// A text that may not be edited refuses every change with its reason.
TEST(DrawnEdit, ARefusedTextRefusesEveryChange) {
    const DrawnText drawn(kTwoRecordsOnALine);
    ASSERT_FALSE(drawn.refusal().empty());
    const std::vector<Op> ops = {
        [](const DrawnText& d) {
            return d.addMember({0, 9, 9}, {1}, {});
        },
        [](const DrawnText& d) { return d.setSupport(1, SupportKind::Fixed); },
        [](const DrawnText& d) { return d.setNodalLoad(1, {}); },
        [](const DrawnText& d) { return d.setMemberLoad(1, {}); },
        [](const DrawnText& d) { return d.removeElement(1); },
        [](const DrawnText& d) { return d.removeNode(1); },
        [](const DrawnText& d) {
            return d.removeRow({ItemKind::NodalLoad, 1});
        },
        [](const DrawnText& d) { return d.moveNode(1, 0, 0); },
    };
    for (const Op& op : ops) {
        try {
            op(drawn);
            ADD_FAILURE() << "the change was made";
        } catch (const DrawRefusal& e) {
            EXPECT_EQ(e.what(), drawn.refusal());
        }
    }
}

}  // namespace
}  // namespace korvel
