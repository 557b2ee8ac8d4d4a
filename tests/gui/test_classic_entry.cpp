// The classic text input: its set-up, the format guide, the pane toggle,
// and "输入完毕" up to the point where a computation would start.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <ostream>
#include <string>

#include "common/case_printer.h"
#include "gui_fixture.h"
#include "gui_helpers.h"
#include "shell/classic_entry.h"
#include "ui/twips.h"

namespace korvel::test {
namespace {

using test::PrintTo;

// The guide is 22 lines joined by 21 bare newlines, 542 characters in all. The checks pin the
// heading row of each table at indexes 0 to 2, 6, 10, 14 and 18, and the dotted row at 3, 7, 11,
// 15 and 19.
TEST(FormatText, TwentyTwoLinesOfFiveHundredFortyTwoCharacters) {
    const QString guide = buildFormatText();
    EXPECT_EQ(guide.size(), 542);
    EXPECT_EQ(guide.count(QLatin1Char('\n')), 21);
    EXPECT_FALSE(guide.contains(QLatin1Char('\r')));
    const QStringList lines = guide.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 22);
    EXPECT_EQ(lines[0], QStringLiteral("题名,编号,时间"));
    EXPECT_EQ(lines[1], QStringLiteral("弹模E,单元总数,结点总数,约束条件总数,工况"));
    EXPECT_EQ(lines[2], QStringLiteral("始点号,终点号,面积,惯性矩"));
    EXPECT_EQ(lines[3], QStringLiteral("  .   ,   .  , .  ,   .  "));
    EXPECT_EQ(lines[6], QStringLiteral("结点号,X坐标,y坐标"));
    EXPECT_EQ(lines[7], QStringLiteral("  .   ,  .  ,  .  "));
    EXPECT_EQ(lines[10], QStringLiteral("结点号,支承类型,支座位移"));
    EXPECT_EQ(lines[11], QStringLiteral("  .   ,    .   ,    .   "));
    EXPECT_EQ(lines[14], QStringLiteral("受载结点号,荷载PX,荷载Py,荷载pM"));
    EXPECT_EQ(lines[15], QStringLiteral("     .    ,   .  ,   .  ,   .  "));
    EXPECT_EQ(lines[18], QStringLiteral("受载单元号,受载类型,受载大小,距始端距离"));
    EXPECT_EQ(lines[19], QStringLiteral("     .    ,    .   ,    .   ,     .    "));
    // Each table's three dotted lines are alike.
    for (const int first : {3, 7, 11, 15, 19}) {
        EXPECT_EQ(lines[first + 1], lines[first]);
        EXPECT_EQ(lines[first + 2], lines[first]);
    }
}

// SetUp runs the base program set-up and then choose(0), so every test here starts with the
// classic input already set up in the main window.
class ClassicEntryTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        choose(0);
    }
    // Each accessor finds a control of the main window by its object name; the template type must
    // match the widget's class, since Tsend1 is a plain-text edit but Tsend2 and Tsend are
    // rich-text edits.
    QPlainTextEdit& tsend1() { return control<QPlainTextEdit>(&main(), QStringLiteral("Tsend1")); }
    QTextEdit& tsend2() { return control<QTextEdit>(&main(), QStringLiteral("Tsend2")); }
    QTextEdit& tsend() { return control<QTextEdit>(&main(), QStringLiteral("Tsend")); }
    QPushButton& comend() { return control<QPushButton>(&main(), QStringLiteral("Comend")); }
    QLabel& l11() { return control<QLabel>(&main(), QStringLiteral("L11")); }
    QLabel& l1() { return control<QLabel>(&main(), QStringLiteral("L1")); }
    QPushButton& comsee() { return control<QPushButton>(&main(), QStringLiteral("Comsee")); }

    // The two-pane arrangement in twips: Tsend1 is 4455 wide, L11 is shown, L1 stands at 1400 and
    // Comsee at 3400, and Comsee's tooltip reads 双屏.
    void expectTwoPanes() {
        EXPECT_EQ(Twips::width(&tsend1()), 4455);
        EXPECT_EQ(comsee().toolTip(), QStringLiteral("双屏"));
        EXPECT_TRUE(l11().isVisible());
        EXPECT_EQ(Twips::left(&l1()), 1400);
        EXPECT_EQ(Twips::left(&comsee()), 3400);
    }
    // One pane: Tsend1 widens to 8795 (8895 less 100), and L11 and Tsend2 are hidden. L1 moves
    // right by 2000 twips (1400 to 3400) and Comsee by 2400 (3400 to 5800).
    void expectOnePane() {
        EXPECT_EQ(Twips::width(&tsend1()), 8895 - 100);
        EXPECT_EQ(comsee().toolTip(), QStringLiteral("单屏"));
        EXPECT_FALSE(l11().isVisible());
        EXPECT_FALSE(tsend2().isVisible());
        EXPECT_EQ(Twips::left(&l1()), 3400);
        EXPECT_EQ(Twips::left(&comsee()), 5800);
    }
};

// After set-up the guide is both in Tsend and in the classic state's formatText. Both input panes
// are empty, Tsend2 is hidden and Comend is enabled.
TEST_F(ClassicEntryTest, SetupShowsTheGuideBesideAnEmptyPane) {
    EXPECT_TRUE(main().isVisible());
    EXPECT_FALSE(start->isVisible());
    EXPECT_FALSE(control(&main(), QStringLiteral("Frmplan")).isVisible());
    EXPECT_TRUE(control(&main(), QStringLiteral("Picout")).isVisible());
    EXPECT_TRUE(tsend1().toPlainText().isEmpty());
    EXPECT_TRUE(tsend2().toPlainText().isEmpty());
    EXPECT_FALSE(tsend2().isVisible());
    EXPECT_EQ(tsend().toPlainText(), buildFormatText());
    EXPECT_EQ(main().classic().formatText, buildFormatText());
    EXPECT_TRUE(tsend().isVisible());
    EXPECT_EQ(l11().text(), QStringLiteral("输入格式"));
    EXPECT_EQ(l1().text(), QStringLiteral("数据输入"));
    expectTwoPanes();
    EXPECT_TRUE(comend().isEnabled());
    // No layout is applied: the window keeps its size from the creation.
    EXPECT_EQ(main().centralWidget()->height(), Twips::toPx(7335));
}

// Coming back to two panes through the toggle differs from set-up: Tsend2 is now shown and holds
// the guide, where set-up showed the guide in Tsend with Tsend2 hidden.
TEST_F(ClassicEntryTest, FirstToggleGivesOnePaneSecondGivesTheGuideInTsend2) {
    click(&main(), QStringLiteral("Comsee"));
    expectOnePane();
    click(&main(), QStringLiteral("Comsee"));
    expectTwoPanes();
    EXPECT_TRUE(tsend2().isVisible());
    EXPECT_EQ(tsend2().toPlainText(), buildFormatText());
}

// Pane toggle from a given width of Tsend1 and caption of L11.
struct Toggle {
    // Becomes the test's name through the instantiation's name generator.
    const char* name;
    int width;           // twips of Tsend1 before the click
    const char* l11;     // caption of L11
    bool guideBuilt;     // whether classicsetup has built the guide
    bool twoAfter;       // the arrangement after the click
    // "guide" also works as a marker, meaning the text built by buildFormatText; both markers are
    // resolved in the test body.
    const char* tsend2;  // text of Tsend2 after the click ("*" = unchanged)
};

// Builds its own Frmain over fakes, without the program fixture, so Comsee_Click can run on a
// window that classicsetup never touched.
class ToggleTest : public ::testing::TestWithParam<Toggle> {
  protected:
    FakeDialogs dialogs;
    FakePrinter printer;
    Frmain w{dialogs, printer};
};

// Only the width before the click chooses the arrangement: 4455 twips or less turns into one pane,
// wider turns into two. When two panes result, L11's caption and whether the guide was built
// decide what Tsend2 shows.
TEST_P(ToggleTest, FlipsByTheWidthOfTsend1) {
    const Toggle& t = GetParam();
    // Without this call formatText is never filled, which is why the last case expects an empty
    // Tsend2.
    if (t.guideBuilt) w.classic().classicsetup();
    auto& tsend1 = control<QPlainTextEdit>(&w, QStringLiteral("Tsend1"));
    auto& tsend2 = control<QTextEdit>(&w, QStringLiteral("Tsend2"));
    Twips::setWidth(&tsend1, t.width);
    control<QLabel>(&w, QStringLiteral("L11")).setText(QString::fromUtf8(t.l11));
    // Known text, so the "*" cases can tell that the click left Tsend2 alone.
    tsend2.setPlainText(QStringLiteral("1,2\n3,4"));
    w.classic().Comsee_Click();
    // Tsend1 is exactly 4455 twips wide only in the two-pane arrangement; one pane gives 8795.
    const bool two = Twips::width(&tsend1) == 4455;
    EXPECT_EQ(two, t.twoAfter);
    EXPECT_EQ(tsend2.isVisibleTo(&w), t.twoAfter);
    // Resolves the markers: "*" means the text set above, "guide" means buildFormatText(), and
    // anything else is taken literally.
    const QString expected = std::string(t.tsend2) == "*"       ? QStringLiteral("1,2\n3,4")
                             : std::string(t.tsend2) == "guide" ? buildFormatText()
                                                                : QString::fromUtf8(t.tsend2);
    EXPECT_EQ(tsend2.toPlainText(), expected);
}

// The widths 4455 and 4456 pin the boundary. At 8795 the caption decides: 输入格式 puts the guide into
// Tsend2, while 原文件区 keeps the text Tsend2 already held.
INSTANTIATE_TEST_SUITE_P(
    Widths, ToggleTest,
    ::testing::Values(
        Toggle{"width_4455_counts_as_two_panes", 4455, "输入格式", true, false, "*"},
        Toggle{"width_4456_counts_as_one_pane", 4456, "输入格式", true, true, "guide"},
        Toggle{"narrower_than_4455_is_two_panes", 3000, "输入格式", true, false, "*"},
        Toggle{"guide_caption_replaces_tsend2", 8795, "输入格式", true, true, "guide"},
        Toggle{"original_file_caption_keeps_tsend2", 8795, "原文件区", true, true, "*"},
        Toggle{"guide_never_built_empties_tsend2", 8795, "输入格式", false, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The cursor starts where the user types, also when the classic input is
// chosen again after a report; the guide itself cannot be typed into.
TEST_F(ClassicEntryTest, FocusStartsInTheInputPaneAndTheGuideIsReadOnly) {
    EXPECT_EQ(main().focusWidget(), &tsend1());
    EXPECT_TRUE(tsend().isReadOnly());
    EXPECT_FALSE(tsend1().isReadOnly());
    // Focus is moved to a title box first, so the final check shows that choosing the classic
    // input puts the cursor back.
    main().C3[0]->setFocus();
    ::korvel::test::choose(&main(), QStringLiteral("mnucomput"));
    // Qualified because the fixture's choose(int) hides the free choose that takes a window and a
    // name.
    ProgramTest::choose(0);
    EXPECT_EQ(main().focusWidget(), &tsend1());
}

struct GuidePaneCase {
    const char* name;
    bool typedAndRead;  // text typed and read by "输入完毕" before the toggles
    int toggles;        // clicks on Comsee afterwards
    bool readOnly;      // Tsend2 after them
    // Prints only the name, so a failing case is shown by its name and not as raw bytes.
    friend void PrintTo(const GuidePaneCase& c, std::ostream* os) { *os << c.name; }
};

class GuidePaneTest : public ClassicEntryTest,
                      public ::testing::WithParamInterface<GuidePaneCase> {};

// Tsend2 is read-only exactly while it shows the guide.
TEST_P(GuidePaneTest, Tsend2IsReadOnlyOnlyWhileItShowsTheGuide) {
    const GuidePaneCase& c = GetParam();
    // Reading 1,2 fails as a format error (answered Ok), but Tsend2 has already received a copy of
    // the typed text.
    if (c.typedAndRead) {
        typeInto(&main(), QStringLiteral("Tsend1"), QStringLiteral("1,2"));
        dialogs.answer(MsgAnswer::Ok);  // "数据格式有误"
        click(&main(), QStringLiteral("Comend"));
        ASSERT_EQ(tsend2().toPlainText(), QStringLiteral("1,2"));
    }
    // Two clicks go to one pane and back to two, and going back to two panes writes the guide into
    // Tsend2.
    for (int i = 0; i < c.toggles; ++i) click(&main(), QStringLiteral("Comsee"));
    EXPECT_EQ(tsend2().isReadOnly(), c.readOnly);
    // Read-only must hold exactly when Tsend2's text equals the guide.
    EXPECT_EQ(tsend2().toPlainText() == main().classic().formatText, c.readOnly);
}

// Without toggles Tsend2 stays editable, whether empty or holding the copy. Two toggles make it
// read-only, even over the copy.
INSTANTIATE_TEST_SUITE_P(Classic, GuidePaneTest,
                         ::testing::Values(GuidePaneCase{"after_setup", false, 0, false},
                                           GuidePaneCase{"guide_shown_by_toggle", false, 2, true},
                                           GuidePaneCase{"typed_text_copied", true, 0, false},
                                           GuidePaneCase{"guide_over_the_copy", true, 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Read-only follows the text: any other text set into Tsend2, here placed directly on the widget,
// makes it editable again.
TEST_F(ClassicEntryTest, OtherTextOverTheGuideIsEditableAgain) {
    click(&main(), QStringLiteral("Comsee"));
    click(&main(), QStringLiteral("Comsee"));
    ASSERT_TRUE(tsend2().isReadOnly());
    main().Tsend2->setPlainText(QStringLiteral("\"原文件\""));
    EXPECT_FALSE(tsend2().isReadOnly());
}

TEST_F(ClassicEntryTest, TypingEnablesComend) {
    // Disabled by hand first, so the check shows that the typing enabled it and not the set-up.
    comend().setEnabled(false);
    typeInto(&main(), QStringLiteral("Tsend1"), QStringLiteral("1"));
    EXPECT_EQ(tsend1().toPlainText(), QStringLiteral("1"));
    EXPECT_TRUE(comend().isEnabled());
}

// An empty Tsend1 ends in one Critical Ok message and no start question. The document's source
// stays None and Comend stays enabled for a retry.
TEST_F(ClassicEntryTest, EmptyTextFailsAsAFormatErrorAndComputesNothing) {
    dialogs.answer(MsgAnswer::Ok);
    click(&main(), QStringLiteral("Comend"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const MessageCall& m = dialogs.messages[0];
    EXPECT_EQ(m.prompt, QStringLiteral("数据格式有误，请你检查！"));
    EXPECT_EQ(m.title, QStringLiteral("计算出错："));
    EXPECT_EQ(m.icon, MsgIcon::Critical);
    EXPECT_EQ(m.buttons, MsgButtons::Ok);
    EXPECT_FALSE(m.reason.isEmpty());
    EXPECT_EQ(main().document().source(), FrameDocument::Source::None);
    EXPECT_TRUE(comend().isEnabled());
}

TEST_F(ClassicEntryTest, OneFieldTooFewFailsAsAFormatError) {
    // The last member-load row lacks its distance.
    QString text = kExamplePaneText;
    text.replace(QStringLiteral("2,4,5,6\n"), QStringLiteral("2,4,5\n"));
    typeInto(&main(), QStringLiteral("Tsend1"), text);
    dialogs.answer(MsgAnswer::Ok);
    click(&main(), QStringLiteral("Comend"));
    ASSERT_EQ(dialogs.messages.size(), 1u) << "no computation may be asked for";
    EXPECT_EQ(dialogs.messages[0].prompt, QStringLiteral("数据格式有误，请你检查！"));
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("计算出错："));
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::Ok);
    EXPECT_FALSE(dialogs.messages[0].reason.isEmpty());
    EXPECT_EQ(main().document().source(), FrameDocument::Source::None);
    // The typed text stays for correction, Tsend2 holds a copy.
    EXPECT_EQ(tsend1().toPlainText(), text);
    EXPECT_EQ(tsend2().toPlainText(), text);
    EXPECT_TRUE(comend().isEnabled());
    // A failed read leaves the two-pane arrangement as it was.
    expectTwoPanes();
}

// Answering No to the start question still leaves the text read: the source is RawText and the
// heading fields are copied into T1. Comend stays enabled so the computation can be asked for
// again.
TEST_F(ClassicEntryTest, NoToTheQuestionComputesNothingAndEnablesComend) {
    typeInto(&main(), QStringLiteral("Tsend1"), kExamplePaneText);
    dialogs.answer(MsgAnswer::No);
    click(&main(), QStringLiteral("Comend"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const MessageCall& m = dialogs.messages[0];
    EXPECT_EQ(m.prompt, QStringLiteral("核对完毕，开始计算？"));
    EXPECT_EQ(m.title, QStringLiteral("开始计算"));
    EXPECT_EQ(m.icon, MsgIcon::Information);
    EXPECT_EQ(m.buttons, MsgButtons::YesNo);
    EXPECT_EQ(main().document().source(), FrameDocument::Source::RawText);
    EXPECT_EQ(tsend1().toPlainText(), kExamplePaneText);
    EXPECT_EQ(tsend().toPlainText(), kExamplePaneText) << "the reader's copy stays in Tsend";
    EXPECT_TRUE(comend().isEnabled());
    expectTwoPanes();
    // The heading texts read from the text stand in the title boxes.
    EXPECT_EQ(main().T1[0]->text(), QStringLiteral("平面刚结构1"));
    EXPECT_EQ(main().T1[1]->text(), QStringLiteral("VS-100"));
    // The third heading field of the example is empty, so T1[2] stays empty.
    EXPECT_EQ(main().T1[2]->text(), QString());
}

}  // namespace
}  // namespace korvel::test
