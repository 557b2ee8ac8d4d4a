// The raw data writer: the normalized written form, and texts that must
// survive a write and a read.
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include "common/case_printer.h"
#include "common/frame_builder.h"
#include "common/scratch_env.h"
#include "io/atomic_file.h"
#include "io/codec.h"
#include "model/errors.h"
#include "model/frame.h"
#include "rawdata/raw_reader.h"
#include "rawdata/raw_writer.h"

namespace korvel {
namespace {

using test::PrintTo;

using test::ScratchEnvTest;

// One element, two nodes, one constraint, no loads.
void smallFrame(Frame& f) {
    // The values test number formatting in the written form: 2.1e8 comes out as 210000000, 1.5e-5
    // as 1.5E-05, and 1/3 with 15 significant digits as 0.333333333333333.
    f = test::FrameBuilder(2.1e8)
            .node(0, 0)
            .node(-20.0, 1.0 / 3.0)
            .element(1, 2, 0.0102, 1.5e-5)
            .support(11, -0.25)
            .build();
    // The empty middle heading must still be written as its own quoted field, "", between the
    // other two.
    f.headingTexts = {"题名", "", "2024-01-02"};
}

// Each test starts with a fresh scratch environment and an empty frame f, which smallFrame or a
// read then fills.
class RawWriter : public ScratchEnvTest {
  protected:
    Frame f;
};

TEST_F(RawWriter, ExampleReadAndWrittenAgainIsTheSameBytes) {
    const std::string bytes = readWholeFile(KORVEL_TEST_DATA_DIR "/example.dat");
    ASSERT_FALSE(bytes.empty());
    resetAll(f);
    // The file's bytes are decoded before parsing, and the written text is encoded back to GBK
    // below, so the last comparison is byte for byte.
    giandata(f, decodeText(bytes));
    const std::string shown = S_DataTO2(f);
    EXPECT_EQ(shown, rawDataText(f));
    EXPECT_EQ(encodeGbk(shown), bytes);
    // A successful S_DataTO2 leaves no scratch file behind, although ScratchFailureIsAFileError
    // shows that it goes through the scratch folder.
    EXPECT_FALSE(scratchExists());
}

TEST_F(RawWriter, WritesTheNormalizedForm) {
    smallFrame(f);
    // Every line ends in CRLF, the last one too, and the two closing lines hold 0 because the
    // frame has no loads.
    EXPECT_EQ(rawDataText(f),
              "\"题名\",\"\",\"2024-01-02\"\r\n"
              "210000000,1,2,1,1\r\n"
              "1,2,0.0102,1.5E-05\r\n"
              "0,0\r\n"
              "-20,0.333333333333333\r\n"
              "11,-0.25\r\n"
              "0\r\n"
              "0\r\n");
}

TEST_F(RawWriter, ValueKeptAsTextIsWrittenInQuotesAndReadBack) {
    smallFrame(f);
    f.nodeX[1] = Value::fromText("abc", "第 5 行第 1 个字段（X坐标）");
    f.modulusE = Value::fromText("E?", "第 2 行第 1 个字段（弹模E）");
    const std::string text = rawDataText(f);
    EXPECT_NE(text.find("\r\n\"E?\",1,2,1,1\r\n"), std::string::npos) << text;
    // The arrays count from 1: nodeX[1] is the first node, at (0, 0), so its row becomes "abc",0.
    EXPECT_NE(text.find("\r\n\"abc\",0\r\n"), std::string::npos) << text;
    Frame back;
    resetAll(back);
    giandata(back, text);
    ASSERT_TRUE(back.nodeX[1].isText());
    EXPECT_EQ(back.nodeX[1].text(), "abc");
    EXPECT_EQ(back.modulusE.text(), "E?");
    // Writing the frame that was read back gives the same text, so quoted values survive a full
    // round trip.
    EXPECT_EQ(rawDataText(back), text);
}

struct HeadingCase {
    const char* name;
    std::string heading;
};
class HeadingRoundTrip : public RawWriter, public testing::WithParamInterface<HeadingCase> {};
TEST_P(HeadingRoundTrip, SurvivesWriteAndRead) {
    smallFrame(f);
    // The fixed last heading shows that quoting in the first two did not swallow or shift the
    // field after them.
    f.headingTexts = {GetParam().heading, GetParam().heading, "end"};
    Frame back;
    resetAll(back);
    giandata(back, S_DataTO2(f));
    EXPECT_EQ(back.headingTexts[0], GetParam().heading);
    EXPECT_EQ(back.headingTexts[1], GetParam().heading);
    EXPECT_EQ(back.headingTexts[2], "end");
    // The element row must still read correctly after the heading line, whatever the heading held.
    EXPECT_EQ(back.elemArea[1].num(), 0.0102);
}
INSTANTIATE_TEST_SUITE_P(Cases, HeadingRoundTrip,
                         testing::Values(HeadingCase{"comma", "刚架,第一种"},
                                         HeadingCase{"quoted_word", "say \"hi\" now"},
                                         HeadingCase{"ends_with_quote", "5\""},
                                         HeadingCase{"starts_with_quote", "\"x"},
                                         HeadingCase{"quote_then_blank_then_text", "a\" b"},
                                         HeadingCase{"blanks_kept", "  two  "},
                                         HeadingCase{"empty", ""},
                                         HeadingCase{"outside_gbk", "\xF0\x9F\x98\x80 frame"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RawWriter, LineBreakInAHeadingIsWrittenAsABlank) {
    smallFrame(f);
    f.headingTexts[0] = "a\r\nb";
    // CR and LF each become a blank, so a\r\nb turns into "a  b". The eight characters end at the
    // opening quote of the second heading.
    EXPECT_EQ(rawDataText(f).substr(0, 8), "\"a  b\",\"");
}

TEST_F(RawWriter, ScratchFailureIsAFileError) {
    smallFrame(f);
    // A folder already at the scratch place, with group access added, makes S_DataTO2 throw
    // FileError instead of writing.
    ASSERT_EQ(::mkdir(folder().c_str(), 0700), 0);
    ASSERT_EQ(::chmod(folder().c_str(), 0770), 0);
    EXPECT_THROW(S_DataTO2(f), FileError);
}

}  // namespace
}  // namespace korvel
