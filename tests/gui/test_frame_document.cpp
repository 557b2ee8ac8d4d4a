// The document object: the model, the text and the headings changed only
// through its operations, what leaving would lose, and the signals that the
// windows follow, sent once per change.
#include <gtest/gtest.h>

#include <QTextDocument>
#include <utility>
#include <vector>

#include "model/errors.h"
#include "ui/frame_document.h"

namespace korvel {
namespace {

// Rows of the guided road, entered through the document: a new start
// empties the model, the rows entered and the saved state, but keeps the
// headings, which are the title boxes' text.
TEST(FrameDocument, NewStartEmptiesTheModelAndKeepsTheHeadings) {
    FrameDocument doc;
    doc.startModel(FrameDocument::Source::GuidedRows);
    doc.editHeading(0, "题名");
    doc.setControlData({.modulus = 2e8, .elements = 2, .nodes = 3, .constraints = 3});
    doc.setRowCount(ItemKind::Node, 3);
    doc.setRow(ItemKind::Node, 1, {0, 4});
    doc.rawDataWasSaved(QString());
    ASSERT_TRUE(doc.guidedDataEntered());
    ASSERT_EQ(doc.enteredRows(ItemKind::Node), 1);
    doc.startModel(FrameDocument::Source::None);
    EXPECT_EQ(doc.frame().nodeCount, 0);
    EXPECT_EQ(doc.frame().nodeX.upper(), 0);
    EXPECT_EQ(doc.enteredRows(ItemKind::Node), 0);
    EXPECT_FALSE(doc.guidedDataEntered());
    EXPECT_FALSE(doc.saved());
    EXPECT_EQ(doc.headings()[0], "题名");
}

// The picture of the guided road shows the rows entered, never the slots
// allocated for the rows still to come (they would be nodes at the origin).
TEST(FrameDocument, GuidedModelHoldsOnlyTheRowsEntered) {
    FrameDocument doc;
    doc.startModel(FrameDocument::Source::GuidedRows);
    doc.setRowCount(ItemKind::Node, 3);
    doc.setRow(ItemKind::Node, 1, {0, 4});
    doc.setRow(ItemKind::Node, 2, {6, 4});
    EXPECT_EQ(doc.frame().nodeCount, 3);
    EXPECT_EQ(doc.shownModel().nodeCount, 2);
    doc.setRow(ItemKind::Node, 1, {1, 4});  // a correction
    EXPECT_EQ(doc.enteredRows(ItemKind::Node), 2);
    EXPECT_THROW(doc.setRow(ItemKind::Node, 4, {0, 0}), IndexError);
}

TEST(FrameDocument, HeadingsAreSentOncePerChange) {
    FrameDocument doc;
    int headingChanges = 0, modelChanges = 0;
    QObject::connect(&doc, &FrameDocument::headingsChanged, [&] { ++headingChanges; });
    QObject::connect(&doc, &FrameDocument::modelRead, [&] { ++modelChanges; });
    doc.editHeading(1, "A-1");
    doc.editHeading(1, "A-1");
    EXPECT_EQ(headingChanges, 1);
    EXPECT_EQ(modelChanges, 0) << "an edited heading is not a stored row";
    doc.setHeadings({"题名", "A-1", "2024-01-02"});
    EXPECT_EQ(headingChanges, 2);
    EXPECT_EQ(modelChanges, 1) << "the title row was stored";
    EXPECT_EQ(doc.frame().headingTexts[2], "2024-01-02");
}

// What leaving would lose, case by case (the pane beside holds text or not).
struct UnsavedCase {
    const char* name;
    const char* text;
    bool modified, beside, report, rawSaved, guided;
    FrameDocument::UnsavedWork expected;
};

TEST(FrameDocument, KnowsTheWorkThatLeavingWouldLose) {
    using W = FrameDocument::UnsavedWork;
    const UnsavedCase cases[] = {
        {"nothing", "", false, false, false, false, false, W::Nothing},
        {"typed", "1,2", true, false, false, false, false, W::RawText},
        {"loaded_beside_its_file", "1,2", false, true, false, false, false, W::RawText},
        {"loaded_and_saved", "1,2", false, true, false, true, false, W::Nothing},
        {"typed_after_a_save", "1,2", true, true, false, true, false, W::RawText},
        {"report", "报告", false, false, true, false, false, W::Report},
        {"report_saved", "报告", false, false, true, true, false, W::Nothing},
        {"guided_rows", "", false, false, false, false, true, W::GuidedRows},
        {"guided_rows_saved", "", false, false, false, true, true, W::Nothing},
    };
    for (const UnsavedCase& c : cases) {
        SCOPED_TRACE(c.name);
        FrameDocument doc;
        doc.startModel(c.guided ? FrameDocument::Source::GuidedRows : FrameDocument::Source::None);
        if (c.guided) doc.setControlData({.elements = 1, .nodes = 2, .constraints = 3});
        doc.replaceText(QString::fromUtf8(c.text), c.modified);
        doc.besideTextChanged(c.beside);
        doc.setReport(c.report);
        if (c.rawSaved) doc.rawDataWasSaved(QStringLiteral("another text"));
        EXPECT_EQ(doc.unsavedWork(), c.expected);
    }
}

// A saved raw data text that is the pane's text is no longer typed.
TEST(FrameDocument, SavingThePaneTextEndsItsChange) {
    FrameDocument doc;
    doc.replaceText(QStringLiteral("1,2"), true);
    doc.rawDataWasSaved(QStringLiteral("1,2"));
    EXPECT_FALSE(doc.textModified());
}

// The text is edited line by line, each edit one step of its undo.
TEST(FrameDocument, EditsTheTextLineByLine) {
    FrameDocument doc;
    int replaced = 0;
    QObject::connect(&doc, &FrameDocument::textReplaced, [&] { ++replaced; });
    doc.replaceText(QStringLiteral("a\nb\nc"));
    EXPECT_EQ(replaced, 1);
    doc.replaceLine(2, QStringLiteral("B"));
    doc.insertLine(1, QStringLiteral("0"));
    doc.insertLine(5, QStringLiteral("d"));
    doc.insertLine(9, QStringLiteral("beyond"));
    EXPECT_EQ(doc.plainText(), QStringLiteral("0\na\nB\nc\nd"));
    EXPECT_TRUE(doc.textModified());
    doc.removeLine(5);
    doc.removeLine(1);
    EXPECT_EQ(doc.plainText(), QStringLiteral("a\nB\nc"));
    doc.text().undo();
    EXPECT_EQ(doc.plainText(), QStringLiteral("0\na\nB\nc"));
    EXPECT_EQ(replaced, 1) << "line edits go through the text, not in place of it";
}

TEST(FrameDocument, TellsEachChangeOnce) {
    FrameDocument doc;
    int reportChanges = 0, savedChanges = 0;
    QObject::connect(&doc, &FrameDocument::reportChanged, [&] { ++reportChanges; });
    QObject::connect(&doc, &FrameDocument::savedStateChanged, [&] { ++savedChanges; });
    doc.setReport(false);
    EXPECT_EQ(reportChanges, 0) << "no report before, none now";
    doc.setReport(true);
    doc.setReport(true);
    EXPECT_EQ(reportChanges, 1);
    EXPECT_FALSE(doc.saved());
    doc.reportWasSaved();
    EXPECT_TRUE(doc.saved());
    EXPECT_EQ(savedChanges, 1);
}

TEST(FrameDocument, KnowsHowTheLastComputationEnded) {
    FrameDocument doc;
    std::vector<std::pair<bool, QString>> ended;
    QObject::connect(
        &doc, &FrameDocument::computationEnded,
        [&](bool ok, const ErrorPlace&, const QString& reason) { ended.emplace_back(ok, reason); });
    EXPECT_EQ(doc.lastComputation(), FrameDocument::Outcome::None);
    doc.computationHasEnded(false, ErrorPlace::atNode(3), QStringLiteral("结点 3"));
    EXPECT_EQ(doc.lastComputation(), FrameDocument::Outcome::Failed);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_FALSE(ended[0].first);
    EXPECT_EQ(ended[0].second, QStringLiteral("结点 3"));
    doc.computationHasEnded(true);
    EXPECT_EQ(doc.lastComputation(), FrameDocument::Outcome::Succeeded);
    doc.startModel(FrameDocument::Source::None);
    EXPECT_EQ(doc.lastComputation(), FrameDocument::Outcome::None) << "a new model is not computed";
}

}  // namespace
}  // namespace korvel
