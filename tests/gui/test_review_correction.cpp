// The review after the guided input: the check message, paging through the
// lists, loading a clicked row into its panel and storing the correction.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPushButton>
#include <optional>
#include <ostream>

#include "guided/guided_input.h"
#include "test_review_fixture.h"
#include "ui/picture.h"
#include "ui/twips.h"

namespace korvel::test {
namespace {

// Shared helpers over the fully entered frame from the fixture, where every list already holds its
// rows before any test starts.
class ReviewCorrectionTest : public FilledReviewTest {
  protected:
    // Index 0 of the "Comcleck" array is the previous-list button, 1 the next-list button and 2
    // "修改", the button that stores a correction; pressModify clicks index 2.
    QPushButton& comcleck(int i) { return control<QPushButton>(w, "Comcleck", i); }
    bool pageShown(int i) { return !control(w, "P", i).isHidden(); }
    // Looks at all seven panels P(0) to P(6) and gives the one shown, -1 if none is shown, or -2
    // as soon as a second one turns up. For example, with P(0) and P(3) both visible it returns
    // -2, so a test can tell "one panel" from "several".
    int shownPage() {
        std::optional<int> shown;
        for (int i = 0; i < 7; ++i) {
            if (!pageShown(i)) continue;
            if (shown) return -2;  // more than one
            shown = i;
        }
        return shown.value_or(-1);
    }
    QString title() { return w->F1->title(); }
    void pressModify() { click(w, arrayName("Comcleck", 2)); }
};

TEST_F(ReviewCorrectionTest, CheckAsksAndOpensTheReview) {
    ASSERT_TRUE(shownIn(control(w, "Cominput", 0)));
    // Recorded from inside the message callback, so it proves the input button and Commdf are
    // already hidden while the check message is up. The later checks only see the state after the
    // message is answered.
    bool hiddenDuringMessage = false;
    dialogs.onMessage = [&](const MessageCall&) {
        hiddenDuringMessage = control(w, "Cominput", 0).isHidden() && w->Commdf->isHidden();
    };
    openReview();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const MessageCall& m = dialogs.messages[0];
    EXPECT_EQ(m.prompt, QStringLiteral("请你核对各项数据"));
    EXPECT_EQ(m.title, QStringLiteral("数据核对："));
    EXPECT_EQ(m.icon, MsgIcon::Information);
    EXPECT_EQ(m.buttons, MsgButtons::Ok);
    EXPECT_TRUE(hiddenDuringMessage);
    EXPECT_TRUE(control(w, "Cominput", 0).isHidden());
    EXPECT_TRUE(shownIn(comcleck(2)));
    EXPECT_FALSE(comcleck(2).isEnabled());
    EXPECT_TRUE(shownIn(control(w, QStringLiteral("Commdf"))));
    // The review layout: tall lists, the text panes put away.
    EXPECT_TRUE(control(w, QStringLiteral("Picout")).isHidden());
    // The review layout makes the first list 2800 twips tall.
    EXPECT_EQ(Twips::height(&list(0)), 2800);
}

// Describes one click on the previous button (0) or the next button (1). It gives the list shown
// and the buttons enabled beforehand, then the list and enabled states expected after the click.
// Across the cases, "修改" stays enabled only where the shown list did not move.
struct PagingCase {
    const char* name;
    int shown;  // -1: no list shown
    GuidedStep reached;
    bool prevOn, nextOn;
    int button;
    int shownAfter;
    bool prevAfter, nextAfter, modifyAfter;
    friend void PrintTo(const PagingCase& c, std::ostream* os) { *os << c.name; }
};

class ReviewPagingTest : public ReviewCorrectionTest,
                         public ::testing::WithParamInterface<PagingCase> {};

// "修改" is enabled beforehand, to see whether the button leaves it so.
TEST_P(ReviewPagingTest, PagesWithinTheCompleteLists) {
    const PagingCase& c = GetParam();
    // The step reached bounds "next": at step Supports, a shown list 3 or 5 stays put and next
    // disables itself.
    w->guided().setStep(c.reached);
    // A `shown` of -1 matches no n, so every list is hidden; the last case expects "next" to treat
    // that as list 0 and go to list 1.
    for (int n = 0; n < 7; ++n) list(n).setVisible(n == c.shown);
    comcleck(0).setEnabled(c.prevOn);
    comcleck(1).setEnabled(c.nextOn);
    comcleck(2).setVisible(true);
    comcleck(2).setEnabled(true);
    // Panel 2 is shown beforehand so the final check can see that paging leaves the panel alone.
    w->P[2]->setVisible(true);
    click(w, arrayName("Comcleck", c.button));
    for (int n = 0; n < 7; ++n) EXPECT_EQ(!list(n).isHidden(), n == c.shownAfter) << "list " << n;
    EXPECT_EQ(comcleck(0).isEnabled(), c.prevAfter);
    EXPECT_EQ(comcleck(1).isEnabled(), c.nextAfter);
    EXPECT_EQ(comcleck(2).isEnabled(), c.modifyAfter);
    EXPECT_TRUE(pageShown(2));  // the panel stays
}

INSTANTIATE_TEST_SUITE_P(
    Review, ReviewPagingTest,
    ::testing::Values(PagingCase{"previous_at_first_list_disables_itself", 0, GuidedStep::Review,
                                 true, true, 0, 0, false, true, true},
                      PagingCase{"previous_arriving_at_first_list_stays_enabled", 1,
                                 GuidedStep::Review, true, true, 0, 0, true, true, false},
                      PagingCase{"previous_enables_next", 4, GuidedStep::Supports, true, false, 0,
                                 3, true, true, false},
                      PagingCase{"next_at_wizard_page_disables_itself", 3, GuidedStep::Supports,
                                 true, true, 1, 3, true, false, true},
                      PagingCase{"next_beyond_wizard_page_disables_itself", 5, GuidedStep::Supports,
                                 true, true, 1, 5, true, false, true},
                      PagingCase{"next_enables_previous", 2, GuidedStep::Review, false, true, 1, 3,
                                 true, true, false},
                      PagingCase{"next_at_last_list_disables_itself", 6, GuidedStep::Review, true,
                                 true, 1, 6, true, false, true},
                      PagingCase{"no_list_shown_counts_as_first", -1, GuidedStep::Review, true,
                                 true, 1, 1, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// At step Nodes the input is still under way. A row click only records which list and row were
// picked: no panel is loaded, the caption stays, and the member boxes keep the values of the third
// member typed in setup.
TEST_F(ReviewCorrectionTest, RowClickDuringInputOnlyRecordsThePick) {
    w->guided().setStep(GuidedStep::Nodes);
    w->lists().seelist(2);
    const QString caption = title();
    clickRow(2, 2);
    EXPECT_EQ(w->review().pickedList(), 2);
    EXPECT_EQ(w->review().pickedRow(), 2);
    EXPECT_EQ(shownPage(), 0);
    EXPECT_EQ(title(), caption);
    EXPECT_EQ(w->C3[0]->currentText(), QStringLiteral("2"));  // the last member typed
    EXPECT_EQ(w->C3[1]->currentText(), QStringLiteral("3"));
    EXPECT_FALSE(comcleck(2).isEnabled());
}

// `list` is the 0-based list and `position` the 1-based row. `field` is an object name such as
// "C3(0)", looked up as given.
struct ReloadCase {
    const char* name;
    int list, position;
    const char* field;  // object name
    QString text;
    friend void PrintTo(const ReloadCase& c, std::ostream* os) { *os << c.name; }
};

class ReviewReloadTest : public ReviewCorrectionTest,
                         public ::testing::WithParamInterface<ReloadCase> {};

// Every field comes back with the text it had when the row was stored.
TEST_P(ReviewReloadTest, RowComesBackIntoItsPanel) {
    const ReloadCase& c = GetParam();
    openReview();
    w->lists().seelist(c.list);
    // The field is set to "x" before the click, so a matching text afterwards can only have come
    // from the row.
    QWidget& field = control(w, QString::fromLatin1(c.field));
    if (auto* edit = qobject_cast<QLineEdit*>(&field)) {
        edit->setText(QStringLiteral("x"));
    } else {
        control<QComboBox>(w, QString::fromLatin1(c.field)).setEditText(QStringLiteral("x"));
    }
    clickRow(c.list, c.position);
    const auto* edit = qobject_cast<QLineEdit*>(&field);
    const auto* combo = qobject_cast<QComboBox*>(&field);
    // Anything that is not a line edit is read as a combo box; every field in the cases is one or
    // the other.
    EXPECT_EQ(edit != nullptr ? edit->text() : combo->currentText(), c.text);
    EXPECT_EQ(shownPage(), c.list);
    EXPECT_EQ(title(), QStringLiteral("数据修改："));
    EXPECT_TRUE(comcleck(2).isEnabled());
    EXPECT_EQ(w->review().pickedList(), c.list);
    EXPECT_EQ(w->review().pickedRow(), c.position);
}

// The "as typed" cases expect the text exactly as entered in setup, such as "102e-4" and "3 " with
// its trailing blank, not a reformatted number.
INSTANTIATE_TEST_SUITE_P(
    Review, ReviewReloadTest,
    ::testing::Values(ReloadCase{"member_start", 2, 2, "C3(0)", "2"},
                      ReloadCase{"member_end", 2, 2, "C3(1)", "1"},
                      ReloadCase{"member_area_as_typed", 2, 1, "T3(0)", "102e-4"},
                      ReloadCase{"member_inertia_as_typed", 2, 1, "T3(1)", "32240e-8"},
                      ReloadCase{"node_x", 3, 3, "T4(0)", "6"},
                      ReloadCase{"node_y", 3, 3, "T4(1)", "4"},
                      ReloadCase{"support_node_as_typed", 4, 2, "C5", "3 "},
                      ReloadCase{"support_displacement_as_typed", 4, 2, "T5", "0.5e-2"},
                      ReloadCase{"nodal_load_node", 5, 1, "C6", "2"},
                      ReloadCase{"nodal_load_px", 5, 1, "T6(1)", "10"},
                      ReloadCase{"nodal_load_py_negative", 5, 1, "T6(2)", "-20"},
                      ReloadCase{"nodal_load_pm", 5, 1, "T6(3)", "0"},
                      ReloadCase{"member_load_element", 6, 1, "C7", "2"},
                      ReloadCase{"member_load_value", 6, 1, "T7(1)", "-40"},
                      ReloadCase{"member_load_distance", 6, 1, "T7(2)", "2"}),
    [](const auto& info) { return std::string(info.param.name); });

// Paging away after a row is loaded disables "修改", so the edit in C3(1) is never stored. The panel
// and its edited text stay, and the frame keeps member 2's end node 1 from setup.
TEST_F(ReviewCorrectionTest, PageMoveDisablesModifyButKeepsThePanel) {
    openReview();
    w->lists().seelist(2);
    comcleck(0).setEnabled(true);
    comcleck(1).setEnabled(true);
    clickRow(2, 2);
    ASSERT_TRUE(comcleck(2).isEnabled());
    w->C3[1]->setEditText(QStringLiteral("3"));
    click(w, arrayName("Comcleck", 1));
    EXPECT_FALSE(comcleck(2).isEnabled());
    EXPECT_FALSE(list(3).isHidden());
    EXPECT_EQ(shownPage(), 2);
    EXPECT_EQ(w->C3[1]->currentText(), QStringLiteral("3"));
    EXPECT_EQ(title(), QStringLiteral("数据修改："));
    EXPECT_EQ(w->document().frame().elemEndNode[2], 1);
}

// The first and third rows are captured before the edit, to show that storing member 2 touches
// only its own row. The keys must stay item1 to item3 in order.
TEST_F(ReviewCorrectionTest, CorrectedMemberReplacesItsRowInPlace) {
    openReview();
    w->lists().seelist(2);
    const QStringList first = subItems(row(2, 1));
    const QStringList third = subItems(row(2, 3));
    clickRow(2, 2);
    w->C3[1]->setEditText(QStringLiteral("3"));
    pressModify();
    EXPECT_EQ(keys(2), QStringList({"item1", "item2", "item3"}));
    EXPECT_EQ(row(2, 2).text(0), QStringLiteral(" 2"));
    EXPECT_EQ(subItems(row(2, 2)), QStringList({"2", "3", "0.02", "0.0004"}));
    EXPECT_EQ(subItems(row(2, 1)), first);
    EXPECT_EQ(subItems(row(2, 3)), third);
    // Member 2's end node becomes 3, while members 1 and 3 keep the end nodes 2 and 3 they were
    // given in setup.
    EXPECT_EQ(w->document().frame().elemEndNode[2], 3);
    EXPECT_EQ(w->document().frame().elemEndNode[1], 2);
    EXPECT_EQ(w->document().frame().elemEndNode[3], 3);
    EXPECT_FALSE(comcleck(2).isEnabled());
    // Exactly one message means the correction was stored without any refusal.
    EXPECT_TRUE(dialogs.messages.size() == 1u);  // only the check's
}

// A clicked support row brings its own type back into the picker; a type
// picked after the click is the one stored.
TEST_F(ReviewCorrectionTest, SupportRowBringsItsTypeAndStoresTheTypePickedAfter) {
    openReview();
    // After setup the picker shows index 2, left by the third support entered with type 3.
    // Clicking support row 1 must move it back to that row's own type 1, which is index 0.
    ASSERT_EQ(w->ICombo1->currentIndex(), 2);
    clickRow(4, 1);
    EXPECT_EQ(w->C5->currentText(), QStringLiteral("1"));
    EXPECT_EQ(w->ICombo1->currentIndex(), 0);
    // Index 1 is type 2; the stored row shows "2" in its type column, so the type chosen after the
    // click wins.
    w->ICombo1->setCurrentIndex(1);
    pressModify();
    EXPECT_EQ(subItems(row(4, 1)), QStringList({"1", "2", "0"}));
    EXPECT_EQ(w->document().frame().supportCode[1].number, 12);
    EXPECT_EQ(keys(4), QStringList({"item1", "item2", "item3"}));
    // The neighbouring support keeps the code it was given in setup; only row 1 changes.
    EXPECT_EQ(w->document().frame().supportCode[2].number, 32);
}

TEST_F(ReviewCorrectionTest, TitleRowIsRewrittenFromItsBoxes) {
    openReview();
    // The title box is changed before the click, and the click does not overwrite it. Pressing
    // "修改" then builds the single PAGE1 row from what the boxes hold.
    w->T1[0]->setText(QStringLiteral("刚架二"));
    clickRow(0, 1);
    EXPECT_EQ(shownPage(), 0);
    EXPECT_EQ(w->T1[0]->text(), QStringLiteral("刚架二"));
    pressModify();
    ASSERT_EQ(list(0).topLevelItemCount(), 1);
    EXPECT_EQ(key(row(0, 1)), QStringLiteral("PAGE1"));
    EXPECT_EQ(subItems(row(0, 1)).value(0), QStringLiteral("刚架二"));
}

TEST_F(ReviewCorrectionTest, ControlRowTakesANewModulusAndKeepsTheCountsLocked) {
    openReview();
    clickRow(1, 1);
    EXPECT_EQ(shownPage(), 1);
    // Only the modulus is edited; boxes t2(1) to t2(4) stay read-only, so the counts and the
    // allocated arrays cannot change through this row.
    w->t2[0]->setText(QStringLiteral("3e7"));
    pressModify();
    ASSERT_EQ(list(1).topLevelItemCount(), 1);
    EXPECT_EQ(subItems(row(1, 1)), QStringList({"3e7", "3", "3", "3", "1"}));
    EXPECT_EQ(w->document().frame().modulusE.number, 3e7);
    EXPECT_EQ(w->document().frame().elementCount, 3);
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(w->t2[i]->isReadOnly()) << i;
}

// An end node that cannot be held refuses the correction with a message
// titled like the panel; the row, its values and "修改" stay as they were.
// The reason comes from storeRefusal of the guided input, or from the
// store's own conversion where that test lets the field through.
TEST_F(ReviewCorrectionTest, RefusedCorrectionChangesNothing) {
    openReview();
    clickRow(2, 2);
    const QStringList before = subItems(row(2, 2));
    w->C3[1]->setEditText(QStringLiteral("40000"));
    // Answer is set up ahead of time for the refusal message that the press is expected to raise.
    dialogs.answer(MsgAnswer::Ok);
    pressModify();
    // Message 0 is the check's; message 1 is the refusal.
    ASSERT_EQ(dialogs.messages.size(), 2u);
    const MessageCall& m = dialogs.messages[1];
    EXPECT_FALSE(m.prompt.isEmpty());
    EXPECT_EQ(m.title, QStringLiteral("数据修改："));
    EXPECT_EQ(m.icon, MsgIcon::Information);
    EXPECT_EQ(m.buttons, MsgButtons::Ok);
    EXPECT_EQ(keys(2), QStringList({"item1", "item2", "item3"}));
    EXPECT_EQ(subItems(row(2, 2)), before);
    EXPECT_EQ(w->document().frame().elemEndNode[2], 1);
    // "修改" stays enabled after a refusal, which is why the second press below can store the row
    // without another click.
    EXPECT_TRUE(comcleck(2).isEnabled());
    // Mended, the same press stores the row.
    w->C3[1]->setEditText(QStringLiteral("3"));
    pressModify();
    EXPECT_EQ(w->document().frame().elemEndNode[2], 3);
    EXPECT_EQ(subItems(row(2, 2)).value(1), QStringLiteral("3"));
}

// A row's position is 16 bits: a click beyond 32767 records nothing and makes
// sure that "修改" cannot replace the row loaded before.
TEST_F(ReviewCorrectionTest, RowBeyondSixteenBitsIsNotPicked) {
    openReview();
    clickRow(3, 2);
    ASSERT_TRUE(comcleck(2).isEnabled());
    // Setup leaves list 3 with three rows; 32765 empty fillers bring it to 32768, one past the
    // largest position a 16-bit row index can hold.
    QList<QTreeWidgetItem*> filler;
    for (int i = 0; i < 32765; ++i) filler << new QTreeWidgetItem;
    list(3).addTopLevelItems(filler);
    ASSERT_EQ(list(3).topLevelItemCount(), 32768);
    // The box is changed before the oversized click, so it still reading "99" afterwards shows the
    // click loaded nothing. The pick keeps the earlier row 2, but "修改" is disabled so that row
    // cannot be replaced.
    w->T4[0]->setText(QStringLiteral("99"));
    clickRow(3, 32768);
    EXPECT_EQ(w->review().pickedList(), 3);
    EXPECT_EQ(w->review().pickedRow(), 2);
    EXPECT_FALSE(comcleck(2).isEnabled());
    EXPECT_EQ(w->T4[0]->text(), QStringLiteral("99"));
    clickRow(3, 32767);  // the last position that can be held
    EXPECT_EQ(w->review().pickedRow(), 32767);
}

}  // namespace
}  // namespace korvel::test
