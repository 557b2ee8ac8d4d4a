// What the user typed survives every failure of the classic road, and the
// failure leads to its line: the raw data text is back in Tsend1 with the
// cursor on the faulty field and the line highlighted, "输入完毕" enabled,
// and the reason shown under the message.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>

#include "common/case_printer.h"
#include "gui_fixture.h"
#include "gui_helpers.h"
#include "shell/computation.h"
#include "ui/raw_text_edit.h"

namespace korvel::test {
namespace {

using test::PrintTo;

// The example text with line `line` (from 1) replaced, or with extra lines.
QString exampleWith(int line, const QString& replacement) {
    QStringList lines = kExamplePaneText.split(QLatin1Char('\n'));
    lines[line - 1] = replacement;
    return lines.join(QLatin1Char('\n'));
}

struct ErrorPath {
    const char* name;
    QString text;
    const char* prompt;  // the fixed message
    int line;            // the line the cursor lands on
    int column;          // the cursor's column in that line
};

class ClassicErrorPath : public ProgramTest, public ::testing::WithParamInterface<ErrorPath> {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        choose(0);
    }
    RawTextEdit& tsend1() { return control<RawTextEdit>(&main(), QStringLiteral("Tsend1")); }
};

TEST_P(ClassicErrorPath, KeepsTheTextAndLandsOnTheFault) {
    const ErrorPath& c = GetParam();
    typeInto(&main(), QStringLiteral("Tsend1"), c.text);
    const bool readingFails =
        QString::fromUtf8(c.prompt) == QStringLiteral("数据格式有误，请你检查！");
    if (!readingFails) dialogs.answer(MsgAnswer::Yes);  // a text that reads is computed
    dialogs.answer(MsgAnswer::Ok);
    int lineAtTheMessage = 0;
    dialogs.onMessage = [&](const MessageCall& m) {
        if (m.title == QStringLiteral("计算出错：")) lineAtTheMessage = tsend1().faultLine();
    };
    click(&main(), QStringLiteral("Comend"));

    const MessageCall& error = dialogs.messages.back();
    EXPECT_EQ(error.prompt, QString::fromUtf8(c.prompt));
    EXPECT_EQ(error.title, QStringLiteral("计算出错："));
    EXPECT_FALSE(error.reason.isEmpty());
    EXPECT_EQ(lineAtTheMessage, c.line) << "the line is marked while the reason is read";

    EXPECT_EQ(tsend1().toPlainText(), c.text) << "nothing typed is lost";
    EXPECT_FALSE(tsend1().isReadOnly());
    EXPECT_TRUE(control(&main(), QStringLiteral("Comend")).isEnabled());
    if (!readingFails) {
        EXPECT_TRUE(textOf(&main(), QStringLiteral("Tsend")).isEmpty()) << "no report stays behind";
    }
    EXPECT_EQ(tsend1().textCursor().blockNumber() + 1, c.line);
    EXPECT_EQ(tsend1().textCursor().positionInBlock(), c.column);
    ASSERT_EQ(tsend1().extraSelections().size(), 1);
    EXPECT_EQ(tsend1().extraSelections()[0].cursor.blockNumber() + 1, c.line);

    // Editing clears the mark; one correction and one click compute again.
    tsend1().setPlainText(kExamplePaneText);
    EXPECT_TRUE(tsend1().extraSelections().isEmpty());
    const std::size_t before = dialogs.messages.size();
    dialogs.answer(MsgAnswer::Yes);
    click(&main(), QStringLiteral("Comend"));
    ASSERT_EQ(dialogs.messages.size(), before + 1) << "only the question: computed";
    EXPECT_TRUE(textOf(&main(), QStringLiteral("Tsend1")).contains(QStringLiteral("结果输出")));
}

const char* const kFormat = "数据格式有误，请你检查！";
const char* const kData = "数据有误，请你检查！";

INSTANTIATE_TEST_SUITE_P(
    Faults, ClassicErrorPath,
    ::testing::Values(
        ErrorPath{"count_not_a_number", exampleWith(2, QStringLiteral("200,2,x,6,1")), kFormat, 2,
                  6},
        ErrorPath{"end_node_beyond_16_bits", exampleWith(4, QStringLiteral("2,40000,1,2")), kFormat,
                  4, 2},
        ErrorPath{"value_that_is_no_number", exampleWith(7, QStringLiteral("6,4m")), kData, 7, 2},
        ErrorPath{"element_of_zero_length", exampleWith(4, QStringLiteral("2,2,1,2")), kData, 4, 0},
        ErrorPath{"node_held_by_nothing",
                  QString(kExamplePaneText)
                      .replace(QStringLiteral("200,2,3,6,1"), QStringLiteral("200,2,4,6,1"))
                      .replace(QStringLiteral("6,4\n"), QStringLiteral("6,4\n10,0\n")),
                  kData, 8, 0},
        ErrorPath{"member_load_on_a_missing_element", exampleWith(17, QStringLiteral("7,4,5,6")),
                  kData, 17, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramTest, RawDataPaneShowsLineNumbers) {
    Frmain& w = choose(0);
    auto& pane = control<QPlainTextEdit>(&w, QStringLiteral("Tsend1"));
    auto* raw = qobject_cast<RawTextEdit*>(&pane);
    ASSERT_NE(raw, nullptr);
    auto& numbers = control(&pane, QStringLiteral("lineNumbers"));
    EXPECT_GT(raw->lineNumberWidth(), 0);
    EXPECT_EQ(numbers.width(), raw->lineNumberWidth());
    EXPECT_GE(pane.viewport()->x(), raw->lineNumberWidth()) << "the text starts beside them";
    const int narrow = raw->lineNumberWidth();
    QString many;
    for (int i = 0; i < 1200; ++i) many += QStringLiteral("0,0\n");
    pane.setPlainText(many);
    EXPECT_GT(raw->lineNumberWidth(), narrow) << "room for four digits";
}

// A computation that fails on the guided road leaves every row in its
// list and Tsend1 empty: the guided road's work lives in the lists.
TEST_F(ProgramTest, FailedGuidedComputationMarksNothing) {
    Frmain& w = choose(0);
    w.Tsend1->setPlainText(QStringLiteral("1,2"));
    ErrorPlace place;
    place.element = 1;
    dialogs.answer(MsgAnswer::Ok);
    w.computation().showComputationError(QStringLiteral("单元 1 长度为零"), place);
    EXPECT_TRUE(w.Tsend1->toPlainText().isEmpty()) << "no classic text to give back";
    EXPECT_EQ(w.rawPane()->faultLine(), 0);
}

}  // namespace
}  // namespace korvel::test
