// The window's report sink: the document built beside the computation holds
// exactly what filling the pane with the whole text held, the text kept
// aside reads back as the pane text and as the report's UTF-8, and a report
// that is dropped or too long ends as the window's report always did.
#include <gtest/gtest.h>

#include <QPlainTextDocumentLayout>
#include <QPointer>
#include <QTextBlock>
#include <QTextDocument>
#include <QThread>
#include <string>
#include <vector>

#include "model/errors.h"
#include "report/report.h"
#include "shell/pane_report.h"
#include "ui/fonts.h"
#include "ui/pane_text.h"
#include "ui/raw_text_edit.h"

namespace korvel {
namespace {

struct ReportCase {
    const char* name;
    std::vector<std::string> lines;
    friend void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }
};

std::vector<std::string> manyLines(int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        lines.push_back("   " + std::to_string(i) + "   4.567890E+01  \xE5\x8F\x8D\xE5\x8A\x9B");
    }
    return lines;
}

class PaneReportTest : public ::testing::TestWithParam<ReportCase> {};

TEST_P(PaneReportTest, HoldsWhatSettingTheWholeTextHeld) {
    Report report;
    PaneReport pane(paneFont());
    for (const std::string& line : GetParam().lines) {
        report.display(line);
        pane.display(line);
    }
    EXPECT_EQ(pane.lineCount(), report.lineCount());
    const PaneReport::Shown shown = pane.finish([] {});
    ASSERT_NE(shown.document, nullptr);
    QTextDocument whole;
    whole.setPlainText(paneText(report));
    EXPECT_EQ(shown.document->blockCount(), whole.blockCount());
    EXPECT_EQ(shown.document->toPlainText(), whole.toPlainText());
    EXPECT_EQ(shown.text.pane(), paneText(report));
    std::string utf8;
    for (const std::string& piece : shown.text.utf8()) utf8 += piece;
    EXPECT_EQ(utf8, report.text());
    EXPECT_EQ(pane.lineCount(), 0U) << "the sink is empty afterwards";
}

INSTANTIATE_TEST_SUITE_P(
    Reports, PaneReportTest,
    ::testing::Values(ReportCase{"empty", {}},
                      ReportCase{"short", {"  1  0.000000E+00", "", "\xE8\xAE\xA1\xE7\xAE\x97"}},
                      ReportCase{"lone_cr", {"a\rb", "\r"}},
                      ReportCase{"line_longer_than_a_block",
                                 {std::string(PaneReport::kBlockBytes + 3, 'z'), "x"}},
                      ReportCase{"many_blocks", manyLines(60000)}),
    [](const auto& info) { return std::string(info.param.name); });

// The pane can take the document: it lives on the calling thread, has the
// plain-text layout, the font given and the undo stack of a fresh pane.
TEST(PaneReport, TheDocumentIsReadyForThePane) {
    QFont font = paneFont();
    font.setPointSize(17);
    PaneReport pane(font);
    for (const std::string& line : manyLines(30000)) pane.display(line);
    const PaneReport::Shown shown = pane.finish([] {});
    EXPECT_EQ(shown.document->thread(), QThread::currentThread());
    EXPECT_NE(qobject_cast<QPlainTextDocumentLayout*>(shown.document->documentLayout()), nullptr);
    EXPECT_EQ(shown.document->defaultFont(), font);
    EXPECT_TRUE(shown.document->isUndoRedoEnabled());
    EXPECT_FALSE(shown.document->isUndoAvailable());
}

// A failed computation drops the report: the second thread stops, and the
// sink starts again empty.
TEST(PaneReport, DiscardDropsWhatWasWrittenAndStartsAgain) {
    PaneReport pane(paneFont());
    for (const std::string& line : manyLines(40000)) pane.display(line);
    pane.discard();
    EXPECT_EQ(pane.lineCount(), 0U);
    pane.display("after");
    const PaneReport::Shown shown = pane.finish([] {});
    EXPECT_EQ(shown.document->toPlainText(), QStringLiteral("after\n"));
    {
        PaneReport dropped(paneFont());
        for (const std::string& line : manyLines(40000)) dropped.display(line);
    }  // destroyed while its thread may still work: no hang, no crash
}

TEST(PaneReport, AReportTooLongFailsAsTheWindowsReportDid) {
    PaneReport pane(paneFont(), 100);
    pane.display(std::string(40, 'a'));
    try {
        pane.display(std::string(80, 'b'));
        FAIL() << "no error";
    } catch (const ReportTooLargeError& e) {
        EXPECT_EQ(std::string(e.what()), "计算书超过 100 字节的上限（第 2 行）");
    }
}

TEST(PaneReport, WaitingCallsBackUntilTheDocumentIsDone) {
    PaneReport pane(paneFont());
    for (const std::string& line : manyLines(100000)) pane.display(line);
    int calls = 0;
    const PaneReport::Shown shown = pane.finish([&calls] { ++calls; });
    EXPECT_GE(calls, 1);
    EXPECT_EQ(shown.document->blockCount(), 100001);
}

// Blocks handed over one after another while the second thread turns the
// ones before into text: every block arrives once, whole and in order. Under
// ThreadSanitizer (the tsan preset) this is also the test of the queue's
// lock: the computation's thread adds to the queue while the second thread
// takes from it.
TEST(PaneReport, BlocksHandedOverWhileTheThreadWorksArriveWholeAndInOrder) {
    constexpr int kBlocks = 12;
    const int lineCount =
        kBlocks * static_cast<int>(PaneReport::kBlockBytes / 4096) + 7;  // a last partial block
    PaneReport pane(paneFont());
    QString expected;
    for (int i = 0; i < lineCount; ++i) {
        std::string line = "  " + std::to_string(i) + " ";
        line.resize(4094, static_cast<char>('a' + i % 26));
        pane.display(line);
        expected += QString::fromStdString(line) + QLatin1Char('\n');
    }
    const PaneReport::Shown shown = pane.finish([] {});
    ASSERT_NE(shown.document, nullptr);
    EXPECT_EQ(shown.document->blockCount(), lineCount + 1);
    EXPECT_TRUE(shown.document->toPlainText() == expected) << "lost, doubled or reordered blocks";
    EXPECT_TRUE(shown.document->findBlockByNumber(lineCount - 1)
                    .text()
                    .startsWith(QStringLiteral("  %1 ").arg(lineCount - 1)));
}

// Each report's document replaces the one before, which goes.
TEST(RawTextEditDocument, AReplacedDocumentIsDeleted) {
    RawTextEdit edit;
    QPointer<QTextDocument> first = edit.document();
    auto document = std::make_unique<QTextDocument>();
    document->setDocumentLayout(new QPlainTextDocumentLayout(document.get()));
    document->setPlainText(QStringLiteral("one\ntwo"));
    QPointer<QTextDocument> second = document.get();
    edit.setDocumentOfLines(std::move(document), 2);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("one\ntwo"));
    auto third = std::make_unique<QTextDocument>();
    third->setDocumentLayout(new QPlainTextDocumentLayout(third.get()));
    edit.setDocumentOfLines(std::move(third), 1);
    EXPECT_TRUE(second.isNull());
    edit.setPlainText(QStringLiteral("typed"));
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("typed"));
}

}  // namespace
}  // namespace korvel
