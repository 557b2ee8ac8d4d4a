// korvel-batch --sheet end to end, read back with poppler's tools: the
// pages and their sizes, the title page and the figures with their
// legends, every report line as text, embedded fonts, and no file after a
// failed computation.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "common/batch_run.h"
#include "common/pdf_tools.h"

namespace {

using namespace korvel::test;

// The example model, named by KORVEL_EXAMPLES_DIR.
const std::string kExample = std::string(KORVEL_EXAMPLES_DIR) + "/frame1.dat";

#ifdef KORVEL_BATCH_HAS_PICTURE

// The example's sheet, written once for the suite, and its report.
class ExampleSheet : public testing::Test {
  protected:
    // The program is run through std::system with stdout redirected to a file; stderr is not
    // captured. status_ keeps the raw return of std::system, which is 0 only when the shell exited
    // with 0.
    static void SetUpTestSuite() {
        dir_ = fs::temp_directory_path() / ("korvel-sheet-test-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        const fs::path out = dir_ / "stdout";
        const std::string cmd = std::string("'") + KORVEL_BATCH_BIN + "' --sheet '" +
                                sheet().string() + "' '" + kExample + "' >'" + out.string() + "'";
        status_ = std::system(cmd.c_str());
        // The report is read even when the run failed; each test asserts status_ first where it
        // needs the sheet.
        report_ = slurp(out);
    }
    // The whole folder is removed after the suite's last test.
    static void TearDownTestSuite() { fs::remove_all(dir_); }
    static fs::path sheet() { return dir_ / "sheet.pdf"; }

    static inline fs::path dir_;
    // This stays −1 until the setup has run.
    static inline int status_ = -1;
    static inline std::string report_;
};

// The sheet has at least five pages. The first four are portrait A4, 595 by 842 pt: the title page
// and three figure pages. The report follows on landscape pages. Each page's footer must give its
// number and the total.
TEST_F(ExampleSheet, TitlePageAndThreeFigurePagesStandThenTheReportLies) {
    ASSERT_EQ(status_, 0);
    const std::vector<PdfPageSize> pages = pdfPageSizes(sheet());
    ASSERT_GE(pages.size(), 5u);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const bool portrait = i < 4;
        EXPECT_NEAR(pages[i].width, portrait ? 595 : 842, 1) << "page " << i + 1;
        EXPECT_NEAR(pages[i].height, portrait ? 842 : 595, 1) << "page " << i + 1;
        // The extraction may drop the narrow blanks between Chinese characters.
        const std::string foot =
            "第" + std::to_string(i + 1) + "页共" + std::to_string(pages.size()) + "页";
        std::string text = pdfText(sheet(), static_cast<int>(i + 1), static_cast<int>(i + 1));
        // Spaces are removed from both sides of the comparison, so a dropped or added blank does
        // not matter.
        std::erase(text, ' ');
        EXPECT_NE(text.find(foot), std::string::npos) << foot;
    }
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
    // Only the sheet and the stdout capture may be in the folder.
    EXPECT_EQ(names.size(), 2u) << "the sheet and stdout, no temporary file";
}

// The report's lines, each found as a line of text in the report's pages,
// in the report's order; blanks count as one, as a text extraction sees
// columns.
TEST_F(ExampleSheet, EveryReportLineIsTextInItsOrder) {
    const std::vector<std::string> text = textLines(pdfText(sheet(), 5));
    std::size_t at = 0, found = 0, lines = 0;
    for (const std::string& line : textLines(report_)) {
        const std::string want = squeezed(line);
        // Blank report lines are skipped and not counted.
        if (want.empty()) continue;
        ++lines;
        while (at < text.size() && squeezed(text[at]) != want) ++at;
        if (at == text.size()) {
            ADD_FAILURE() << "report line not found in its place: " << line;
            break;
        }
        ++found, ++at;
    }
    EXPECT_EQ(found, lines);
    // The report must have more than 40 nonblank lines, so a nearly empty one cannot pass.
    EXPECT_GT(lines, 40u);
}

// The widest line reaches nearly to the right margin (15 mm, 42.5 pt) of a
// landscape page and never past it.
TEST_F(ExampleSheet, TheReportIsSetAsLargeAsTheWidestLineAllows) {
    const int pages = static_cast<int>(pdfPageSizes(sheet()).size());
    // This is the rightmost word over all report pages, from page 5 to the last.
    const double right = pdfRightmostWord(sheet(), 5, pages);
    // The right margin lies at 842 − 42.5 = 799.5 pt, plus 0.5 pt of tolerance.
    EXPECT_LE(right, 842 - 42.5 + 0.5);
    // The widest line must fill at least 90 % of the 757 pt between the margins: 42.5 + 0.9 · 757
    // = 723.8 pt.
    EXPECT_GE(right, 42.5 + 0.9 * (842 - 85));
}

TEST_F(ExampleSheet, EveryFontIsEmbedded) {
    const std::vector<std::string> fonts = pdfFonts(sheet());
    ASSERT_FALSE(fonts.empty());
    for (const std::string& font : fonts) {
        // In a pdffonts row the "emb" column must read yes; the two columns after it may read
        // either.
        EXPECT_TRUE(std::regex_search(font, std::regex(R"(\s(yes)\s+(yes|no)\s+(yes|no)\s)")))
            << font;
    }
}

// Text expected on one page once its blanks are squeezed.
struct PageText {
    const char* name;
    int page;
    const char* text;
};

class ExampleSheetText : public ExampleSheet, public testing::WithParamInterface<PageText> {};

TEST_P(ExampleSheetText, StandsOnItsPage) {
    const PageText& c = GetParam();
    const std::string text = pdfText(sheet(), c.page, c.page);
    std::string squeezedText;
    // The lines are squeezed one by one and joined with newlines, so each expected text must lie
    // within a single line.
    for (const std::string& line : textLines(text)) squeezedText += squeezed(line) + "\n";
    EXPECT_NE(squeezedText.find(c.text), std::string::npos) << squeezedText;
}

// Page 1 holds the title and model, pages 2 to 4 the figures and the balance, and page 5 the
// report's heading.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExampleSheetText,
    testing::Values(
        PageText{"heading", 1, "平面刚架静力计算书"}, PageText{"title", 1, "题名 平面刚结构1"},
        PageText{"number", 1, "编号 VS-100"}, PageText{"program", 1, "计算程序 KORVEL 1."},
        PageText{"model_legend", 1, "结构：结点号、(单元号)、支座和荷载"},
        PageText{"summary", 1, "弹模E 单元总数 结点总数 约束条件总数 荷载情况 结点荷载 非结点荷载"},
        PageText{"summary_values", 1, "200 2 3 6 1 1 1"},
        PageText{"conventions", 1, "约定：局部 x 由始端指向末端"},
        PageText{"running_header", 2, "题名：平面刚结构1 编号：VS-100"},
        PageText{"deformed_legend", 2, "变形图（灰线为原结构），变形放大系数："},
        PageText{"moment_legend", 2, "弯矩图 M：画在受拉一侧，不标正负号"},
        PageText{"moment_value", 2, "26.553"},
        PageText{"shear_legend", 3, "剪力图 V：正值画在局部 +y 一侧"},
        PageText{"axial_legend", 3, "轴力图 N：正值（拉力）画在局部 +y 一侧"},
        PageText{"reactions_legend", 4, "支座反力：支座对结构的作用力，力矩以逆时针为正"},
        PageText{"balance", 4, "平衡校核：ΣX = 0.000，ΣY = 0.000，ΣM = 0.000"},
        PageText{"report_heading", 5, "九、计算书正文"}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the form of the date and time is checked, not its value.
TEST_F(ExampleSheet, TheTitleBlockTellsTheTimeOfTheComputation) {
    EXPECT_TRUE(std::regex_search(pdfText(sheet(), 1, 1),
                                  std::regex(R"(计算时间\s+\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")));
}

// A PDF reader reads every sheet and picture of the test models, a
// 20-storey frame's among them, without a complaint (a diagram's stroke
// of no length once left an empty path in them).
TEST_F(Batch, SheetsAndPicturesReadWithoutAComplaint) {
    // A generated frame joins the example and two test models, so a large model is drawn too.
    const fs::path generated = dir_ / "frame20x3.dat";
    const std::string generate = "sh '" + std::string(KORVEL_EXAMPLES_DIR) +
                                 "/../tools/gen_frame.sh' 20 3 >'" + generated.string() + "'";
    // The generator script must exit with 0 before any model is drawn.
    ASSERT_EQ(std::system(generate.c_str()), 0);
    const std::string data = KORVEL_TEST_DATA_DIR;
    for (const std::string& model :
         {kExample, data + "/example.dat", data + "/two_bay_settlement.dat", generated.string()}) {
        // The same sheet and picture files are overwritten for each model and view.
        const std::string sheet = (dir_ / "sheet.pdf").string();
        ASSERT_EQ(run("--sheet '" + sheet + "' '" + model + "'").status, 0) << model;
        // An empty string means the reader had no complaint about the file.
        EXPECT_EQ(pdfComplaints(sheet), "") << model;
        // Every view is drawn as a PDF picture for each model.
        for (const char* view : {"model", "deformed", "M", "V", "N", "reactions"}) {
            const std::string picture = (dir_ / "picture.pdf").string();
            ASSERT_EQ(run("--picture '" + picture + "' --view " + view + " '" + model + "'").status,
                      0);
            EXPECT_EQ(pdfComplaints(picture), "") << model << ", " << view;
        }
    }
}

TEST_F(Batch, AFailedComputationWritesNoSheetAndKeepsTheOldOne) {
    const std::string bad =
        "\"\",\"\",\"\"\r\n200,1,2,3,1\r\n1,2,1,1\r\n0,0\r\n0,0\r\n11,0\r\n12,0\r\n13,"
        "0\r\n0\r\n0\r\n";
    const fs::path in = write("bad.dat", bad);
    const fs::path old = write("old.pdf", "an older sheet");
    const BatchRun without = run("'" + in.string() + "'");
    const BatchRun r = run("--sheet '" + old.string() + "' '" + in.string() + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, without.err);
    EXPECT_EQ(slurp(old), "an older sheet");
    // Four entries mean no temporary file was left beside the old sheet.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 4)
        << "bad.dat, old.pdf, stdout and stderr only";
}

TEST_F(Batch, ASheetThatCannotBeWrittenExitsWith73) {
    const BatchRun r =
        run("--sheet '" + (dir_ / "missing" / "x.pdf").string() + "' '" + kExample + "'");
    // The parent folder does not exist, so the sheet cannot be created. The status must be 73, and
    // the message must name the path.
    EXPECT_EQ(r.status, 73);
    EXPECT_NE(r.err.find("missing/x.pdf"), std::string::npos) << r.err;
}

#endif

TEST_F(Batch, SheetWithoutAFileNameIsAUsageError) {
    // --sheet is the last argument and has no file name. The input comes before it here.
    const BatchRun r = run("'" + kExample + "' --sheet");
    EXPECT_EQ(r.status, 64) << r.err;
    EXPECT_TRUE(r.out.empty());
}

}  // namespace
