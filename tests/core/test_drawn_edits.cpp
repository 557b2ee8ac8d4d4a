// The drawing tools' changes of a raw data text: the least change of the
// lines, in the written form, the counts in step with the rows, the rest of
// the text untouched; the text after the change reads as the model drawn.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/case_printer.h"
#include "common/drawn_texts.h"
#include "common/example_model.h"
#include "rawdata/drawn_edits.h"
#include "rawdata/live_reading.h"

namespace korvel {
namespace {

using test::exampleWith;
using test::kExampleLines;
using test::kLooseNode;
using test::PrintTo;
using test::replaced;
using test::text;
using Op = test::DrawOp;

const std::string& kExample = test::kExampleLf;
const std::string& H = kExampleLines[0];
const std::string& H0 = test::kEmptyHeading;

// The rows read after a change, element to member-load rows.
using Counts = std::array<double, 5>;

struct EditCase {
    const char* name;
    std::string before;
    Op op;
    std::string after;
    Counts counts;
    LiveState state = LiveState::Complete;
    ItemRef made = {};
    std::string guide = {};
};

class DrawnEdits : public testing::TestWithParam<EditCase> {};

TEST_P(DrawnEdits, ChangesOnlyTheLinesConcerned) {
    const EditCase& c = GetParam();
    const DrawnText drawn(c.before, c.guide);
    ASSERT_EQ(drawn.refusal(), "");
    const DrawnEdit edit = c.op(drawn);
    EXPECT_EQ(applyDrawnEdit(c.before, edit), c.after);
    EXPECT_EQ(edit.made, c.made);
    for (std::size_t i = 1; i < edit.changes.size(); ++i) {
        const LineChange& last = edit.changes[i - 1];
        EXPECT_GE(edit.changes[i].first, last.first + std::max(last.removed, 1L)) << "ascending";
    }
    const LiveReading r = readLive(c.after);
    EXPECT_EQ(r.state, c.state) << r.message;
    const Frame& f = r.frame;
    EXPECT_EQ((Counts{f.elementCount, f.nodeCount, f.constraintCount, f.nodalLoadCount,
                      f.memberLoadCount}),
              c.counts);
}

const MemberValues kMember{2.1e8, 0.5, 0.0125};

INSTANTIATE_TEST_SUITE_P(
    Edits, DrawnEdits,
    testing::Values(EditCase{"member_to_a_new_node",
                             kExample,
                             [](const DrawnText& d) {
                                 return d.addMember({3}, {0, 12, 4}, {});
                             },
                             text({H, "200,3,4,6,1", "1,2,1,2", "2,3,1,2", "3,4,1000,1", "0,0",
                                   "0,4", "6,4", "12,4", "11,0", "12,0", "13,0", "31,0", "32,0",
                                   "33,0", "1", "2,10,0,0", "1", "2,4,5,6"}),
                             {3, 4, 6, 1, 1},
                             LiveState::Complete,
                             {ItemKind::Element, 3}},
                    EditCase{"member_between_two_new_points",
                             kExample,
                             [](const DrawnText& d) {
                                 return d.addMember({0, 0, 8}, {0, 6.5, 8}, kMember);
                             },
                             text({H,      "200,3,5,6,1", "1,2,1,2",  "2,3,1,2", "4,5,0.5,0.0125",
                                   "0,0",  "0,4",         "6,4",      "0,8",     "6.5,8",
                                   "11,0", "12,0",        "13,0",     "31,0",    "32,0",
                                   "33,0", "1",           "2,10,0,0", "1",       "2,4,5,6"}),
                             {3, 5, 6, 1, 1},
                             LiveState::Complete,
                             {ItemKind::Element, 3}},
                    // A point within the tolerance of node 1 is node 1.
                    EditCase{"member_onto_existing_points",
                             kExample,
                             [](const DrawnText& d) {
                                 return d.addMember({0, 1e-12, 0}, {0, 6, 4}, {});
                             },
                             text({H, "200,3,3,6,1", "1,2,1,2", "2,3,1,2", "1,3,1000,1", "0,0",
                                   "0,4", "6,4", "11,0", "12,0", "13,0", "31,0", "32,0", "33,0",
                                   "1", "2,10,0,0", "1", "2,4,5,6"}),
                             {3, 3, 6, 1, 1},
                             LiveState::Complete,
                             {ItemKind::Element, 3}},
                    // The first member of a blank text writes the whole text, which
                    // reads as not finished: no supports yet.
                    EditCase{"member_on_a_blank_text",
                             " \r\n\t\n",
                             [](const DrawnText& d) {
                                 return d.addMember({0, 0, 0}, {0, 0, 3}, kMember);
                             },
                             "\"\",\"\",\"\"\n210000000,1,2,0,1\n1,2,0.5,0.0125\n0,0\n0,3\n0\n0",
                             {1, 2, 0, 0, 0},
                             LiveState::Incomplete,
                             {ItemKind::Element, 1}},
                    EditCase{"member_on_the_guide",
                             "单元数据\r\n始点号,终点号  \r\n",
                             [](const DrawnText& d) {
                                 return d.addMember({0, -1, 0}, {0, 1, 0}, {});
                             },
                             "\"\",\"\",\"\"\n1,1,2,0,1\n1,2,1000,1\n-1,0\n1,0\n0\n0",
                             {1, 2, 0, 0, 0},
                             LiveState::Incomplete,
                             {ItemKind::Element, 1},
                             "单元数据\n始点号,终点号\n"},
                    // Blanks, "2.1e8" and a comment after the records stay as typed;
                    // the count field alone is replaced.
                    EditCase{"support_on_a_text_typed_freely",
                             text({"\"t\", \"n\",\"\"", " 2.1e8 , 1 ,2, 0 ,1", "1,2, 1,1", "0,0",
                                   "4,0", "0", "0", "这里是注释，不读"}),
                             [](const DrawnText& d) { return d.setSupport(1, SupportKind::Fixed); },
                             text({"\"t\", \"n\",\"\"", " 2.1e8 , 1 ,2, 3 ,1", "1,2, 1,1", "0,0",
                                   "4,0", "11,0", "12,0", "13,0", "0", "0", "这里是注释，不读"}),
                             {1, 2, 3, 0, 0},
                             LiveState::Complete,
                             {ItemKind::Constraint, 1}},
                    // Row 1 keeps its displacement, its twin and the rotation go, X is
                    // written after the node's last kept row.
                    EditCase{
                        "pinned_support_keeps_and_completes",
                        exampleWith({{8, "12,0.01"},
                                     {9, "12,0"},
                                     {10, "31,0"},
                                     {11, "32,0"},
                                     {12, "33,0"},
                                     {13, "13,0"}}),
                        [](const DrawnText& d) { return d.setSupport(1, SupportKind::Pinned); },
                        text({H, "200,2,3,5,1", "1,2,1,2", "2,3,1,2", "0,0", "0,4", "6,4",
                              "12,0.01", "11,0", "31,0", "32,0", "33,0", "1", "2,10,0,0", "1",
                              "2,4,5,6"}),
                        {2, 3, 5, 1, 1},
                        LiveState::Complete,
                        {ItemKind::Constraint, 1}},
                    EditCase{"roller_removes_two_rows",
                             kExample,
                             [](const DrawnText&
                                    d) { return d.setSupport(3, SupportKind::RollerHorizontal); },
                             text({H, "200,2,3,4,1", "1,2,1,2", "2,3,1,2", "0,0", "0,4", "6,4",
                                   "11,0", "12,0", "13,0", "32,0",
                                   "1", "2,10,0,0", "1", "2,4,5,6"}),
                             {2, 3, 4, 1, 1},
                             LiveState::Complete,
                             {ItemKind::Constraint, 4}},
                    EditCase{"support_at_a_free_node",
                             kExample,
                             [](const DrawnText&
                                    d) { return d.setSupport(2, SupportKind::RollerVertical); },
                             text({H, "200,2,3,7,1", "1,2,1,2", "2,3,1,2", "0,0", "0,4", "6,4",
                                   "11,0", "12,0", "13,0", "31,0", "32,0", "33,0", "21,0",
                                   "1", "2,10,0,0", "1", "2,4,5,6"}),
                             {2, 3, 7, 1, 1},
                             LiveState::Complete,
                             {ItemKind::Constraint, 7}},
                    // A code that is no number belongs to no node: it stays.
                    EditCase{"code_not_a_number_left_alone",
                             exampleWith({{13, "x3,0"}}),
                             [](const DrawnText& d) { return d.setSupport(3, SupportKind::Fixed); },
                             exampleWith({{12, "32,0\n33,0"}, {13, "x3,0"}, {2, "200,2,3,7,1"}}),
                             {2, 3, 7, 1, 1},
                             LiveState::Fault,
                             {ItemKind::Constraint, 4}},
                    EditCase{"nodal_load_rewritten",
                             exampleWith({{14, "3"}, {15, "2,1,1,1\n3,0,0,0\n2,7,7,7"}}),
                             [](const DrawnText& d) {
                                 return d.setNodalLoad(2, {5, -3.5, 0});
                             },
                             exampleWith({{14, "2"}, {15, "2,5,-3.5,0\n3,0,0,0"}}),
                             {2, 3, 6, 2, 1},
                             LiveState::Complete,
                             {ItemKind::NodalLoad, 1}},
                    EditCase{"nodal_load_added",
                             kExample,
                             [](const DrawnText& d) { return d.setNodalLoad(3, {0, -10, 2.5}); },
                             exampleWith({{14, "2"}, {15, "2,10,0,0\n3,0,-10,2.5"}}),
                             {2, 3, 6, 2, 1},
                             LiveState::Complete,
                             {ItemKind::NodalLoad, 2}},
                    // Untouched lines keep their CR; the new line is written without.
                    EditCase{"nodal_load_in_a_text_of_cr_lf",
                             test::kExampleText,
                             [](const DrawnText& d) {
                                 return d.setNodalLoad(2, {5, 0, 0});
                             },
                             replaced(test::kExampleText, "2,10,0,0\r\n", "2,5,0,0\n"),
                             {2, 3, 6, 1, 1},
                             LiveState::Complete,
                             {ItemKind::NodalLoad, 1}},
                    // Element 2 runs from (0, 4) to (6, 4): 6 long.
                    EditCase{"member_load_of_the_same_type_rewritten",
                             exampleWith({{16, "3"}, {17, "2,4,5,6\n1,4,1,1\n2,4,9,3"}}),
                             [](const DrawnText& d) {
                                 return d.setMemberLoad(2, {4, -8, {}});
                             },
                             exampleWith({{16, "2"}, {17, "2,4,-8,6\n1,4,1,1"}}),
                             {2, 3, 6, 1, 2},
                             LiveState::Complete,
                             {ItemKind::MemberLoad, 1}},
                    EditCase{"point_load_at_the_middle_added",
                             kExample,
                             [](const DrawnText& d) { return d.setMemberLoad(1, {1, 3, {}}); },
                             exampleWith({{16, "2"}, {17, "2,4,5,6\n1,1,3,2"}}),
                             {2, 3, 6, 1, 2},
                             LiveState::Complete,
                             {ItemKind::MemberLoad, 2}},
                    EditCase{"load_at_a_given_distance",
                             exampleWith({{7, "6,abc"}}),
                             [](const DrawnText& d) {
                                 return d.setMemberLoad(2, {3, 2, 1.5});
                             },
                             exampleWith({{7, "6,abc"}, {16, "2"}, {17, "2,4,5,6\n2,3,2,1.5"}}),
                             {2, 3, 6, 1, 2},
                             LiveState::Fault,
                             {ItemKind::MemberLoad, 2}},
                    EditCase{
                        "element_removed_and_later_loads_renumbered",
                        kExample,
                        [](const DrawnText& d) { return d.removeElement(1); },
                        text({H, "200,1,3,6,1", "2,3,1,2", "0,0", "0,4", "6,4", "11,0", "12,0",
                              "13,0", "31,0", "32,0", "33,0", "1", "2,10,0,0", "1", "1,4,5,6"}),
                        {1, 3, 6, 1, 1}},
                    EditCase{"element_removed_with_its_loads",
                             kExample,
                             [](const DrawnText& d) { return d.removeElement(2); },
                             text({H, "200,1,3,6,1", "1,2,1,2", "0,0", "0,4", "6,4", "11,0", "12,0",
                                   "13,0", "31,0", "32,0", "33,0", "1", "2,10,0,0", "0"}),
                             {1, 3, 6, 1, 0}},
                    EditCase{
                        "last_element_removed",
                        text({"\"\",\"\",\"\"", "1,1,2,0,1", "1,2,1,1", "0,0", "1,0", "0", "0"}),
                        [](const DrawnText& d) {
                            return d.removeRow({ItemKind::Element, 1});
                        },
                        text({"\"\",\"\",\"\"", "1,0,2,0,1", "0,0", "1,0", "0", "0"}),
                        {0, 2, 0, 0, 0},
                        LiveState::Incomplete},
                    // Only the referencing fields change: "1,3" -> "1,2", "41" -> "31".
                    EditCase{
                        "node_removed_and_later_nodes_renumbered",
                        kLooseNode,
                        [](const DrawnText& d) {
                            return d.removeRow({ItemKind::Node, 2});
                        },
                        text({H0, "200,2,3,4,1", "1,2,1,1", "2,3,1,1", "0,0", "4,0", "4,4", "11,0",
                              "12,0", "13,0", "31,0", "1", "3,0,-5,0", "1", "2,4,5,4"}),
                        {2, 3, 4, 1, 1}},
                    EditCase{
                        "constraint_row_removed",
                        kExample,
                        [](const DrawnText& d) { return d.removeRow({ItemKind::Constraint, 3}); },
                        text({H, "200,2,3,5,1", "1,2,1,2", "2,3,1,2", "0,0", "0,4", "6,4", "11,0",
                              "12,0", "31,0", "32,0", "33,0", "1", "2,10,0,0", "1", "2,4,5,6"}),
                        {2, 3, 5, 1, 1}},
                    EditCase{
                        "member_load_row_removed",
                        kExample,
                        [](const DrawnText& d) { return d.removeRow({ItemKind::MemberLoad, 1}); },
                        text(std::vector<std::string>(kExampleLines.begin(),
                                                      kExampleLines.begin() + 15)) +
                            "0\n",
                        {2, 3, 6, 1, 0}},
                    EditCase{"node_moved",
                             kExample,
                             [](const DrawnText& d) { return d.moveNode(3, 6, -0.25); },
                             exampleWith({{7, "6,-0.25"}}),
                             {2, 3, 6, 1, 1},
                             LiveState::Complete,
                             {ItemKind::Node, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

// Drawing a member onto the example rewrites the count and inserts the two
// rows, nothing else; removing a node rewrites only the references to it.
TEST(DrawnEdit, ChangesTheLeastLines) {
    EXPECT_EQ(DrawnText(kExample).addMember({3}, {0, 12, 4}, {}).changes,
              (std::vector<LineChange>{
                  {2, 1, {"200,3,4,6,1"}}, {5, 0, {"3,4,1000,1"}}, {8, 0, {"12,4"}}}));
    EXPECT_EQ(DrawnText(kLooseNode).removeNode(2).changes,
              (std::vector<LineChange>{{2, 1, {"200,2,3,4,1"}},
                                       {3, 1, {"1,2,1,1"}},
                                       {4, 1, {"2,3,1,1"}},
                                       {6, 1, {}},
                                       {12, 1, {}},
                                       {13, 1, {"31,0"}},
                                       {14, 1, {"1"}},
                                       {15, 1, {}},
                                       {16, 1, {"3,0,-5,0"}}}));
    // A blank text of three lines gives way to the whole new text.
    const DrawnEdit first = DrawnText(" \r\n\t\n").addMember({0, 0, 0}, {0, 1, 1}, {});
    ASSERT_EQ(first.changes.size(), 1U);
    EXPECT_EQ(first.changes[0].first, 1);
    EXPECT_EQ(first.changes[0].removed, 3);
}

// A frame drawn from nothing reads as not finished until it has supports.
TEST(DrawnEdit, AFrameDrawnFromNothingIsCompleteOnceSupported) {
    std::string t = applyDrawnEdit("", DrawnText("").addMember({0, 0, 0}, {0, 4, 0}, {}));
    LiveReading r = readLive(t);
    EXPECT_EQ(r.state, LiveState::Incomplete);
    EXPECT_EQ(r.message, "尚未输入约束条件：约束条件总数为 0");
    t = applyDrawnEdit(t, DrawnText(t).addMember({2}, {0, 4, 3}, {}));
    t = applyDrawnEdit(t, DrawnText(t).setSupport(1, SupportKind::Fixed));
    r = readLive(t);
    EXPECT_EQ(r.state, LiveState::Complete) << r.message;
    EXPECT_EQ(r.frame.elementCount, 2);
    EXPECT_EQ(r.frame.nodeCount, 3);
    EXPECT_EQ(r.frame.constraintCount, 3);
}

}  // namespace
}  // namespace korvel
