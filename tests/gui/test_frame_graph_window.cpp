// The picture window beside the main window: how long the outcome of
// "输入完毕" stays in it while the live reading of the text goes on.
#include <QTest>

#include "graph_fixture.h"
#include "shell/live_typing.h"

namespace korvel::test {
namespace {

struct OutcomeCase {
    const char* name;
    QString (*text)();
    bool failing;      // the computation fails
    const char* note;  // Labstate begins with this
    std::vector<bool> views;
};

QString zeroLengthText() {
    QString text = kExamplePaneText;
    text.replace(QStringLiteral("6,4\n11,0"), QStringLiteral("0,4\n11,0"));
    return text;
}
QString exampleText() { return kExamplePaneText; }

class GraphOutcomeTest : public GraphTest, public ::testing::WithParamInterface<OutcomeCase> {};

// The text given back to Tsend1 after a failure is the text read: the live
// reading leaves the picture alone until the user edits it.
TEST_P(GraphOutcomeTest, StaysUntilTheTextIsEdited) {
    const OutcomeCase& c = GetParam();
    openWindow();
    computeTyped(c.text(), MsgAnswer::Yes, c.failing);
    const QString outcome = note();
    ASSERT_TRUE(outcome.startsWith(QString::fromUtf8(c.note))) << outcome.toStdString();
    QTest::qWait(LiveTyping::kPauseMs + 200);
    EXPECT_EQ(note(), outcome);
    EXPECT_EQ(enabledViews(), c.views);
    if (!c.failing) return;  // the report in the pane is no raw data text
    EXPECT_FALSE(main().graphWindow().content().input.results.model.nodes.empty());

    main().Tsend1->moveCursor(QTextCursor::End);
    main().Tsend1->insertPlainText(QStringLiteral("\n"));
    QTest::qWait(LiveTyping::kPauseMs + 200);
    EXPECT_TRUE(note().startsWith(QStringLiteral("正在输入"))) << note().toStdString();
    EXPECT_EQ(enabledViews(), kModelOnly);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, GraphOutcomeTest,
    ::testing::Values(OutcomeCase{"mechanism",
                                  mechanismText,
                                  true,
                                  "计算失败：结构可变（结点 3",
                                  {true, true, false, false, false, false}},
                      OutcomeCase{"zero_length_member", zeroLengthText, true,
                                  "计算失败，没有结果：", kModelOnly},
                      OutcomeCase{"computed", exampleText, false, "计算成功", kAllViews}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

// A text that cannot be read stays marked as such while it is unchanged,
// though "输入完毕" was pressed before the pause of the typing ended.
TEST_F(GraphTest, AnUnreadableTextStaysUnreadUntilEdited) {
    openWindow();
    dialogs.answer(MsgAnswer::Ok);
    main().Tsend1->setPlainText(QStringLiteral("\"x\",\"y\",\"\"\n200,abc"));
    click(&main(), QStringLiteral("Comend"));
    ASSERT_TRUE(note().startsWith(QStringLiteral("原始数据未能读入："))) << note().toStdString();
    QTest::qWait(LiveTyping::kPauseMs + 200);
    EXPECT_TRUE(note().startsWith(QStringLiteral("原始数据未能读入："))) << note().toStdString();
}

}  // namespace
}  // namespace korvel::test
