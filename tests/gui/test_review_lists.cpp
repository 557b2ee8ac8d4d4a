// The seven data lists: their columns, the store procedures that write a
// list row and the model together, showing one list, and the step markers.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QImage>
#include <ostream>
#include <vector>

#include "model/errors.h"
#include "test_review_fixture.h"
#include "ui/picture.h"
#include "ui/twips.h"

namespace korvel::test {
namespace {

struct ColumnCase {
    const char* name;
    int list;
    std::vector<QString> captions;
    std::vector<int> widths;  // twips
    friend void PrintTo(const ColumnCase& c, std::ostream* os) { *os << c.name; }
};

class ReviewColumnsTest : public ReviewTest, public ::testing::WithParamInterface<ColumnCase> {};

// Each case runs createColumns twice on an empty list, which checks that the columns are appended
// rather than replaced. With the title case n is 4, so 8 columns are expected, and column 5 must
// repeat caption 1 and width 1 through i % n.
TEST_P(ReviewColumnsTest, CaptionsAndWidthsAppendedInOrder) {
    const ColumnCase& c = GetParam();
    // The captions and widths vectors must have the same length n, because both are indexed by i %
    // n below.
    const int n = static_cast<int>(c.captions.size());
    QTreeWidget& view = list(c.list);
    // The list must start with no columns, or the count of 2 * n checked after the two calls would
    // be off.
    ASSERT_EQ(view.columnCount(), 0);
    w->lists().createColumns(c.list);
    w->lists().createColumns(c.list);  // a second call appends the set once more
    ASSERT_EQ(view.columnCount(), 2 * n);
    EXPECT_FALSE(view.isHeaderHidden());
    for (int i = 0; i < 2 * n; ++i) {
        EXPECT_EQ(view.headerItem()->text(i), c.captions[i % n]) << "column " << i;
        // The expected size is the twip width converted by Twips::toPx, so a width of 1000 twips
        // is compared with toPx(1000) pixels exactly.
        EXPECT_EQ(view.header()->sectionSize(i), Twips::toPx(c.widths[i % n])) << "column " << i;
    }
}

// There is one case for each list index from 0 to 6. Captions are compared exactly, including
// their leading blanks. The name lambda gives each instance a readable suffix, such as
// Review/ReviewColumnsTest.CaptionsAndWidthsAppendedInOrder/nodes.
INSTANTIATE_TEST_SUITE_P(
    Review, ReviewColumnsTest,
    ::testing::Values(
        ColumnCase{"title",
                   0,
                   {" PAGE1", "      题名", "      编号", "      时间"},
                   {1000, 2000, 2000, 2000}},
        ColumnCase{"control_data",
                   1,
                   {" PAGE2", "  弹模E", "单元总数", "结点总数", "约束条件总数", "工况"},
                   {1000, 1500, 1000, 1000, 1500, 1000}},
        ColumnCase{"members",
                   2,
                   {" PAGE3", "  始端号", "  末端号", "     面积  ", "     惯性矩"},
                   {1000, 1200, 1200, 1800, 1800}},
        ColumnCase{"nodes",
                   3,
                   {" PAGE4", " 结点号", "        X坐标", "        y坐标"},
                   {1000, 1000, 2500, 2500}},
        ColumnCase{"supports",
                   4,
                   {" PAGE5", " 结点号", "       支承类型", "       支座位移"},
                   {1000, 1000, 2500, 2500}},
        ColumnCase{"nodal_loads",
                   5,
                   {"PAGE6", "  受载结点号", "   荷载PX", "   荷载Py", "   荷载pM"},
                   {1000, 1500, 1500, 1500, 1500}},
        ColumnCase{"member_loads",
                   6,
                   {"PAGE7", "  受载单元号", "   受载类型", "   受载大小", "  距始端距离"},
                   {1000, 1500, 1500, 1500, 1500}}),
    [](const auto& info) { return std::string(info.param.name); });

// Both icons are rendered at 16 pixels and compared as images. A null first icon never matches, so
// a row that has no icon fails even when the expected icon is also null.
bool sameIcon(const QIcon& a, const QIcon& b) {
    return !a.isNull() && a.pixmap(16).toImage() == b.pixmap(16).toImage();
}

// Holds the four texts typed into a member row and the values the model must hold afterwards.
// endValue is an int because elemEndNode is compared directly, while the other three fields are
// read through .number.
struct MemberCase {
    const char* name;
    QString start, end, area, inertia;
    double startValue;
    int endValue;
    double areaValue, inertiaValue;
    friend void PrintTo(const MemberCase& c, std::ostream* os) { *os << c.name; }
};

class ReviewMemberRowTest : public ReviewTest, public ::testing::WithParamInterface<MemberCase> {};

TEST_P(ReviewMemberRowTest, ShowsTheTextsAndStoresTheValues) {
    const MemberCase& c = GetParam();
    w->lists().createColumns(2);
    // Rows are entered only after allocate has sized the model's arrays; the store refuses a row
    // outside them, as a later test shows.
    allocate(1, 2, 1, 1, 1);
    enterMember(1, c.start, c.end, c.area, c.inertia);
    ASSERT_EQ(list(2).topLevelItemCount(), 1);
    const QTreeWidgetItem& r = row(2, 1);
    EXPECT_EQ(key(r), QStringLiteral("item1"));
    // The row's text is its number with a leading blank, while its key is "item" followed by the
    // number.
    EXPECT_EQ(r.text(0), QStringLiteral(" 1"));
    EXPECT_TRUE(sameIcon(r.icon(0), w->ImageList1->icon(1)));
    // The sub-items keep the texts exactly as typed, even where the stored value differs; for
    // example, "abc" is shown while 0 is stored.
    EXPECT_EQ(subItems(r), QStringList({c.start, c.end, c.area, c.inertia}));
    const Frame& f = w->document().frame();
    EXPECT_DOUBLE_EQ(f.elemStartNode[1].number, c.startValue);
    EXPECT_EQ(f.elemEndNode[1], c.endValue);
    EXPECT_DOUBLE_EQ(f.elemArea[1].number, c.areaValue);
    EXPECT_DOUBLE_EQ(f.elemInertia[1].number, c.inertiaValue);
}

// These are the conversions traced through the cases. "102e-4" becomes 0.0102 and "1.5D2" becomes
// 150. Blanks inside " 1 2" are skipped, giving 12. "7kg" stops at the letters, giving 7, and
// "abc" gives 0. The end node rounds half to even, so 2.5 becomes 2 and 3.5 becomes 4, while the
// start node keeps 2.5. -32768 is the lowest end node accepted.
INSTANTIATE_TEST_SUITE_P(
    Review, ReviewMemberRowTest,
    ::testing::Values(
        MemberCase{"first_texts", "1", "2", "102e-4", "32240e-8", 1, 2, 0.0102, 3.224e-4},
        MemberCase{"half_rounds_to_even_down", "2.5", "2.5", "1", "1", 2.5, 2, 1, 1},
        MemberCase{"half_rounds_to_even_up", "2.5", "3.5", "1", "1", 2.5, 4, 1, 1},
        MemberCase{"letters_store_zero", "abc", "abc", "abc", "abc", 0, 0, 0, 0},
        MemberCase{"blanks_and_trailing_letters", " 1 2", "3 ", "1.5D2", "7kg", 12, 3, 150, 7},
        MemberCase{"negative_end_node_at_limit", "1", "-32768", "1", "1", 1, -32768, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReviewTest, TitleRowHoldsTheThreeTextsWithoutText) {
    w->lists().createColumns(0);
    w->T1[0]->setText(QStringLiteral("门架"));
    w->T1[1]->setText(QStringLiteral("A-1"));
    w->T1[2]->setText(QStringLiteral("2024/5/6"));
    // No allocate precedes add1 here; the test checks only the list row, not any model value.
    w->lists().add1();
    ASSERT_EQ(list(0).topLevelItemCount(), 1);
    const QTreeWidgetItem& r = row(0, 1);
    EXPECT_EQ(key(r), QStringLiteral("PAGE1"));
    EXPECT_EQ(r.text(0), QString());
    EXPECT_TRUE(sameIcon(r.icon(0), w->ImageList1->icon(1)));
    EXPECT_EQ(subItems(r), QStringList({"门架", "A-1", "2024/5/6"}));
}

TEST_F(ReviewTest, ControlRowStoresTheCountsAndLocksTheirBoxes) {
    w->lists().createColumns(1);
    const QString texts[5] = {"2.1e8", "2", "3", "4", "1"};
    for (int i = 0; i < 5; ++i) w->t2[i]->setText(texts[i]);
    // The count box is editable beforehand, so its read-only state afterwards can only come from
    // add2.
    ASSERT_FALSE(w->t2[1]->isReadOnly());
    w->lists().add2();
    const QTreeWidgetItem& r = row(1, 1);
    EXPECT_EQ(key(r), QStringLiteral("PAGE2"));
    EXPECT_EQ(r.text(0), QString());
    EXPECT_EQ(subItems(r), QStringList({"2.1e8", "2", "3", "4", "1"}));
    const Frame& f = w->document().frame();
    EXPECT_DOUBLE_EQ(f.modulusE.number, 2.1e8);
    EXPECT_EQ(f.elementCount, 2);
    EXPECT_EQ(f.nodeCount, 3);
    EXPECT_EQ(f.constraintCount, 4);
    EXPECT_DOUBLE_EQ(f.loadCaseCount.number, 1);
    // add2 locks and recolours the four count boxes, t2[1] to t2[4]. The modulus box t2[0] stays
    // editable.
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(w->t2[i]->isReadOnly());
        EXPECT_EQ(w->t2[i]->palette().color(QPalette::Base), QColor(255, 192, 255));
        EXPECT_EQ(w->t2[i]->palette().color(QPalette::Text), QColor(0, 0, 255));
    }
    EXPECT_FALSE(w->t2[0]->isReadOnly());
}

TEST_F(ReviewTest, NodeRowTenHasItsNumberAsKeyTextAndFirstSubItem) {
    w->lists().createColumns(3);
    allocate(1, 10, 1, 1, 1);
    // QString::number(10 * 1.5) gives "15", so the sub-item checked below is "15" rather than
    // "15.0".
    for (int k = 1; k <= 10; ++k) enterNode(k, QString::number(k * 1.5), QStringLiteral("-2"));
    ASSERT_EQ(list(3).topLevelItemCount(), 10);
    const QTreeWidgetItem& r = row(3, 10);
    EXPECT_EQ(key(r), QStringLiteral("item10"));
    EXPECT_EQ(r.text(0), QStringLiteral(" 10"));
    // Unlike the member row, the node row's first sub-item is the node number itself, followed by
    // the two typed coordinates.
    EXPECT_EQ(subItems(r), QStringList({"10", "15", "-2"}));
    EXPECT_EQ(w->document().frame().nodeX[10].number, 15);
    EXPECT_EQ(w->document().frame().nodeY[10].number, -2);
    // Row 9's key is checked too, to show that keys follow the row number with no fixed width or
    // padding.
    EXPECT_EQ(key(row(3, 9)), QStringLiteral("item9"));
}

// Holds a node text, a support type digit and the code expected in supportCode.
struct SupportCase {
    const char* name;
    QString node;
    int type;
    double code;
    friend void PrintTo(const SupportCase& c, std::ostream* os) { *os << c.name; }
};

class ReviewSupportRowTest : public ReviewTest,
                             public ::testing::WithParamInterface<SupportCase> {};

// The code is the node text followed by the type's digit, read as one number.
TEST_P(ReviewSupportRowTest, CodeIsNodeTextFollowedByTheType) {
    const SupportCase& c = GetParam();
    w->lists().createColumns(4);
    allocate(1, 1, 1, 1, 1);
    enterSupport(1, c.node, c.type, QStringLiteral("-0.01"));
    const QTreeWidgetItem& r = row(4, 1);
    EXPECT_EQ(key(r), QStringLiteral("item1"));
    // The type appears in the row as its digit, and the displacement text is kept as typed.
    EXPECT_EQ(subItems(r), QStringList({c.node, QString::number(c.type), "-0.01"}));
    // The code is compared with exact equality. Node "12" with type 3 must store 123, and "3 "
    // with type 2 reads as "3 2", which gives 32, the same way blanks are skipped in the member
    // rows.
    EXPECT_EQ(w->document().frame().supportCode[1].number, c.code);
    EXPECT_DOUBLE_EQ(w->document().frame().supportDisp[1].number, -0.01);
}

INSTANTIATE_TEST_SUITE_P(Review, ReviewSupportRowTest,
                         ::testing::Values(SupportCase{"node_3_type_2", "3", 2, 32},
                                           SupportCase{"node_12_type_1", "12", 1, 121},
                                           SupportCase{"node_12_type_3", "12", 3, 123},
                                           SupportCase{"trailing_blank", "3 ", 2, 32}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReviewTest, LoadRowsStoreTheirFieldsButNotTheCount) {
    w->lists().createColumns(5);
    w->lists().createColumns(6);
    allocate(1, 1, 1, 1, 1);
    // The load count boxes are given 7 and 8, so that the count assertions below can tell the box
    // texts apart from the allocated count of 1.
    w->T6[0]->setText(QStringLiteral("7"));
    w->T7[0]->setText(QStringLiteral("8"));
    // The moment text "1.5e1" stays as typed in the row but is stored as 15.
    enterNodalLoad(1, QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("-20"),
                   QStringLiteral("1.5e1"));
    enterMemberLoad(1, QStringLiteral("3"), 3, QStringLiteral("-40"), QStringLiteral("2.5"));
    EXPECT_EQ(subItems(row(5, 1)), QStringList({"2", "10", "-20", "1.5e1"}));
    EXPECT_EQ(subItems(row(6, 1)), QStringList({"3", "3", "-40", "2.5"}));
    // A member load row's text is its number with a leading blank, like a member row.
    EXPECT_EQ(row(6, 1).text(0), QStringLiteral(" 1"));
    const Frame& f = w->document().frame();
    EXPECT_EQ(f.nodalLoadNode[1].number, 2);
    EXPECT_EQ(f.nodalLoadPX[1].number, 10);
    EXPECT_EQ(f.nodalLoadPY[1].number, -20);
    EXPECT_EQ(f.nodalLoadPM[1].number, 15);
    EXPECT_EQ(f.memberLoadElem[1].number, 3);
    EXPECT_EQ(f.memberLoadType[1].number, 3);
    EXPECT_EQ(f.memberLoadValue[1].number, -40);
    EXPECT_EQ(f.memberLoadDist[1].number, 2.5);
    EXPECT_EQ(f.nodalLoadCount, 1) << "the count the rows were allocated for, not the box's";
    EXPECT_EQ(f.memberLoadCount, 1);
}

// An end node beyond 16 bits cannot be held: the store fails before the row
// is added, so the list and every member value stay as they were.
TEST_F(ReviewTest, EndNodeBeyondSixteenBitsChangesNeitherListNorModel) {
    w->lists().createColumns(2);
    allocate(1, 1, 1, 1, 1);
    // All three values fall outside the range -32768 to 32767. 40000 is above it and -32769 is
    // below it. 32767.5 rounds half to even, to 32768.
    for (const char* end : {"40000", "-32769", "32767.5"}) {
        SCOPED_TRACE(end);
        EXPECT_THROW(enterMember(1, "5", end, "1", "1"), OverflowError);
        EXPECT_EQ(list(2).topLevelItemCount(), 0);
        // The start node stays 0 even though "5" would be a valid start node, so no field is
        // written before the end node fails. Running the loop again shows that each failure leaves
        // nothing behind for the next one.
        EXPECT_EQ(w->document().frame().elemStartNode[1].number, 0);
        EXPECT_EQ(w->document().frame().elemEndNode[1], 0);
        EXPECT_EQ(w->document().frame().elemArea[1].number, 0);
    }
}

TEST_F(ReviewTest, RowOutsideTheArraysOrPastTheListEndIsNotStored) {
    // Columns are created for lists 2 to 6, so that a refused row cannot be explained by a list
    // that lacks columns.
    for (int n = 2; n <= 6; ++n) w->lists().createColumns(n);
    allocate(2, 2, 2, 2, 2);
    // Row 3 lies past the upper bound of 2 and row 0 below the first row. Neither call may throw,
    // because there is no EXPECT_THROW around them; both are simply ignored.
    enterMember(3, "1", "2", "1", "1");
    enterMember(0, "1", "2", "1", "1");
    EXPECT_EQ(list(2).topLevelItemCount(), 0);
    // The bound is still 2, so storing out of range does not grow the arrays.
    EXPECT_EQ(w->document().frame().elemStartNode.upper(), 2);
    EXPECT_EQ(w->document().frame().elemEndNode[2], 0);
    // Row 2 would stand at position 2 of an empty list, away from its number.
    enterNode(2, "5", "6");
    EXPECT_EQ(list(3).topLevelItemCount(), 0);
    EXPECT_EQ(w->document().frame().nodeX[2].number, 0);
}

TEST_F(ReviewTest, TypedRowsNeedAPickedType) {
    w->lists().createColumns(4);
    w->lists().createColumns(6);
    allocate(1, 1, 1, 1, 1);
    // A current index of -1 means nothing is picked in either type picker.
    ASSERT_EQ(w->ICombo1->currentIndex(), -1);
    ASSERT_EQ(w->ICombo2->currentIndex(), -1);
    // Even with C5 given a text, neither typed row is stored while the pickers are unset.
    w->C5->setEditText(QStringLiteral("3"));
    // store is called directly with each list's descriptor, bypassing the enter helpers.
    w->lists().store(descriptor(DataTable::Supports), 1);
    w->lists().store(descriptor(DataTable::MemberLoads), 1);
    EXPECT_EQ(list(4).topLevelItemCount(), 0);
    EXPECT_EQ(list(6).topLevelItemCount(), 0);
    EXPECT_EQ(w->document().frame().supportCode[1].number, 0);
}

TEST_F(ReviewTest, SeelistShowsExactlyTheOneList) {
    // Before each call, two other lists are made visible. For example, when before is 1, lists 1
    // and 4 are shown; when before is 4, lists 4 and 0 are shown. isHidden then catches any list
    // that was left showing.
    for (int before = 0; before < 7; ++before) {
        SCOPED_TRACE(before);
        list(before).setVisible(true);
        list((before + 3) % 7).setVisible(true);
        w->lists().seelist(4);
        for (int n = 0; n < 7; ++n) EXPECT_EQ(list(n).isHidden(), n != 4) << n;
    }
}

// headlay(n) gives marker n image 1 and marker n - 1 image 2. Other markers keep what they had:
// after headlay(3), marker 1 still holds image 1 from the first call, and marker 4 is still empty.
TEST_F(ReviewTest, HeadlayMarksTheCurrentAndTheCompletedStep) {
    auto marker = [&](int i) { return control<Picture>(w, "Imao", i).picture(); };
    ASSERT_EQ(marker(1), QString());
    w->lists().headlay(1);
    EXPECT_EQ(marker(1), w->ImageList1->path(1));
    EXPECT_EQ(marker(0), w->ImageList1->path(2));
    w->lists().headlay(3);
    EXPECT_EQ(marker(3), w->ImageList1->path(1));
    EXPECT_EQ(marker(2), w->ImageList1->path(2));
    EXPECT_EQ(marker(1), w->ImageList1->path(1));
    EXPECT_EQ(marker(4), QString());
    // This line guards the checks above: if the two images had the same path, current and
    // completed steps could not be told apart.
    EXPECT_NE(w->ImageList1->path(1), w->ImageList1->path(2));
}

}  // namespace
}  // namespace korvel::test
