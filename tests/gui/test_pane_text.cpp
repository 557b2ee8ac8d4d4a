// The report and raw data texts as the panes take them: UTF-8 with CR LF
// line ends becomes UTF-16 with LF, every other byte as the UTF-8 decoder
// reads it (a byte order mark stays, wherever it is).
#include <gtest/gtest.h>

#include <QStringDecoder>
#include <string>
#include <vector>

#include "report/report.h"
#include "shell/computation.h"
#include "ui/pane_text.h"

namespace korvel {
namespace {

struct PaneCase {
    const char* name;
    std::vector<std::string> lines;
    friend void PrintTo(const PaneCase& c, std::ostream* os) { *os << c.name; }
};

// The decoder's text with each CR LF as LF; a byte order mark is a
// character of the text like any other.
QString expected(const std::string& text) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    QString decoded = decoder(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    return decoded.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

class PaneTextTest : public ::testing::TestWithParam<PaneCase> {};

TEST_P(PaneTextTest, IsTheDecodedTextWithLfLineEnds) {
    Report report;
    for (const std::string& line : GetParam().lines) report.display(line);
    const std::string text = report.text();
    EXPECT_EQ(paneText(report), expected(text));
    EXPECT_EQ(paneText(text), expected(text));
    // Shifted by one byte, so every line end meets every place in a word.
    for (std::size_t shift = 1; shift < 8; ++shift) {
        const std::string shifted = std::string(shift, 'x') + text;
        EXPECT_EQ(paneText(shifted), expected(shifted)) << "shift " << shift;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pane, PaneTextTest,
    ::testing::Values(
        PaneCase{"empty", {}},
        PaneCase{"ascii_lines", {"  1  0.000000E+00  1.234567E-03", "", "end of the report"}},
        PaneCase{"chinese",
                 {"\xE8\xAE\xA1\xE7\xAE\x97\xE4\xB9\xA6 load case 1",
                  "\xE8\x8D\xB7\xE8\xBD\xBD\xE6\x83\x85\xE5\x86\xB5"}},
        PaneCase{"lone_cr_kept", {"a\rb", "\r", "twelve chars\r"}},
        PaneCase{"outside_the_basic_plane", {"\xF0\x9F\x98\x80 x \xF0\xA0\x80\x80"}},
        PaneCase{"invalid_bytes",
                 {"a\xFF"
                  "b",
                  "\xE8\xAE", "\xC0\x80 overlong", "\x80\x80"}},
        PaneCase{"byte_order_mark",
                 {"\xEF\xBB\xBF"
                  "heading"}},
        PaneCase{"line_longer_than_a_chunk", {std::string(Report::kChunkBytes + 3, 'z'), "x"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PaneText, ALargeReportInManyChunks) {
    Report report;
    const std::string line = "   123   4.567890E+01  -2.000000E-03   \xE5\x8F\x8D\xE5\x8A\x9B";
    for (int i = 0; i < 40000; ++i) report.display(line + std::to_string(i));
    ASSERT_GT(report.chunks().size(), 1U);
    EXPECT_EQ(paneText(report), expected(report.text()));
}

}  // namespace
}  // namespace korvel
