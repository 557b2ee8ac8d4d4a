// The document object: the window's flags reset with the model, and the
// signals that the windows follow, sent once per change.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ui/frame_document.h"

namespace korvel {
namespace {

TEST(FrameDocument, ResetAllEmptiesTheWindowFlagsWithTheModel) {
    EditedFrame f;
    f.elementCount = 3;
    f.nodeX.allocate(4);
    f.rawDataSaved = true;
    f.activeListKey = "z1";
    f.dataValid = 1;
    f.entryCounters[2] = 5;
    f.supportNodeText.allocate(2);
    f.headingTexts[0] = "题名";
    resetAll(f);
    EXPECT_EQ(f.elementCount, 0);
    EXPECT_EQ(f.nodeX.upper(), 0);
    EXPECT_FALSE(f.rawDataSaved);
    EXPECT_EQ(f.activeListKey, "");
    EXPECT_EQ(f.dataValid, 0);
    EXPECT_EQ(f.entryCounters[2], 0);
    EXPECT_EQ(f.supportNodeText.upper(), 0);
    EXPECT_EQ(f.headingTexts[0], "题名") << "the heading texts belong to the title boxes";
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
    doc.modelWasRead();
    EXPECT_EQ(doc.lastComputation(), FrameDocument::Outcome::None) << "a new model is not computed";
}

}  // namespace
}  // namespace korvel
