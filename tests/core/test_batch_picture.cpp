// korvel-batch --picture end to end: formats, views, usage errors, and no
// file after a failed computation.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/batch_run.h"
#include "common/pdf_tools.h"

namespace {

using namespace korvel::test;

// The example model, named by KORVEL_EXAMPLES_DIR.
const std::string kExample = std::string(KORVEL_EXAMPLES_DIR) + "/frame1.dat";

// Wraps a path in single quotes for the argument string.
std::string shq(const fs::path& p) { return "'" + p.string() + "'"; }

#ifdef KORVEL_BATCH_HAS_PICTURE

// One picture per case. The file name's extension picks the format, and magic must begin within
// the first 64 bytes.
struct FormatCase {
    const char* name;
    const char* file;
    const char* view;  // nullptr for the default
    std::string magic;
};

class BatchPicture : public Batch, public testing::WithParamInterface<FormatCase> {};

TEST_P(BatchPicture, WritesTheFormatOfTheExtension) {
    const FormatCase& c = GetParam();
    const fs::path out = dir_ / c.file;
    // With a null view no --view is passed, so the default view is drawn.
    const std::string view = c.view ? std::string(" --view ") + c.view : "";
    const BatchRun with = run("--picture " + shq(out) + view + " " + shq(kExample));
    ASSERT_EQ(with.status, 0) << with.err;
    EXPECT_EQ(with.out, run(shq(kExample)).out) << "the report on stdout is unchanged";
    // A successful picture run writes nothing to stderr.
    EXPECT_TRUE(with.err.empty()) << with.err;
    const std::string bytes = slurp(out);
    EXPECT_GT(bytes.size(), 2000u);
    EXPECT_NE(bytes.find(c.magic), std::string::npos) << "magic " << c.magic;
    // find returns npos when the magic is absent, so this also fails in that case.
    EXPECT_LT(bytes.find(c.magic), 64u);
    std::set<std::string> names;
    // The folder must hold only the picture and the fixture's two capture files, so no temporary
    // file was left behind.
    for (const auto& e : fs::directory_iterator(dir_)) names.insert(e.path().filename());
    EXPECT_EQ(names, (std::set<std::string>{c.file, "stderr", "stdout"}))
        << "no temporary file left";
}

INSTANTIATE_TEST_SUITE_P(
    Formats, BatchPicture,
    testing::Values(FormatCase{"svg_default_view", "m.svg", nullptr, "<svg"},
                    FormatCase{"png_model", "model.PNG", "model", "\x89PNG\r\n"},
                    FormatCase{"png_deformed", "d.png", "deformed", "\x89PNG\r\n"},
                    FormatCase{"png_shear", "v.png", "V", "\x89PNG\r\n"},
                    FormatCase{"svg_axial", "n.svg", "N", "<svg"},
                    FormatCase{"pdf_reactions", "r.pdf", "reactions", "%PDF-"}),
    [](const auto& info) { return std::string(info.param.name); });

// The picture module is loaded from beside the program, and only for
// --picture and --sheet: the program copied alone still computes, and
// refuses a picture or a sheet with status 69 before it computes anything.
TEST_F(Batch, WithoutItsPictureModuleTheProgramComputesAndRefusesPictures) {
    // The program is copied alone into a folder of its own, with nothing beside it.
    const fs::path alone = dir_ / "bin" / "korvel-batch";
    fs::create_directories(alone.parent_path());
    fs::copy_file(KORVEL_BATCH_BIN, alone);
    // The second argument makes run start the copy instead of the built program.
    const BatchRun plain = run(shq(kExample), alone.string());
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.out, run(shq(kExample)).out);
    const BatchRun picture =
        run("--picture " + shq(dir_ / "m.svg") + " " + shq(kExample), alone.string());
    EXPECT_EQ(picture.status, 69);
    EXPECT_TRUE(picture.out.empty());
    EXPECT_NE(picture.err.find("无法载入图形模块"), std::string::npos) << picture.err;
    EXPECT_NE(picture.err.find("korvel-batch-picture.so"), std::string::npos) << picture.err;
    EXPECT_FALSE(fs::exists(dir_ / "m.svg"));
    // With -o and --sheet together, neither file may appear. This shows the refusal comes before
    // any output is written.
    const BatchRun sheet =
        run("-o " + shq(dir_ / "r.out") + " --sheet " + shq(dir_ / "s.pdf") + " " + shq(kExample),
            alone.string());
    EXPECT_EQ(sheet.status, 69);
    EXPECT_NE(sheet.err.find("无法载入图形模块"), std::string::npos) << sheet.err;
    EXPECT_FALSE(fs::exists(dir_ / "s.pdf"));
    EXPECT_FALSE(fs::exists(dir_ / "r.out"));
}

// The PDF's text extracts as it is printed: "一" as itself, not as the
// radical ⼀ that shares its glyph.
TEST_F(Batch, PictureOfAPdfExtractsEveryCharacterAsItself) {
    const fs::path out = dir_ / "m.pdf";
    ASSERT_EQ(run("--picture " + shq(out) + " " + shq(kExample)).status, 0);
    // The text is extracted from the PDF, and the legend must come out as the characters that were
    // printed.
    const std::string text = pdfText(out.string());
    EXPECT_NE(text.find("弯矩图 M：画在受拉一侧"), std::string::npos) << text;
    EXPECT_FALSE(hasRadical(text)) << text;
}

TEST_F(Batch, PictureOfAPngIsSixteenHundredByElevenHundred) {
    const fs::path out = dir_ / "m.png";
    ASSERT_EQ(run("--picture " + shq(out) + " " + shq(kExample)).status, 0);
    const std::string b = slurp(out);
    // At least 24 bytes are needed so that be32 at offset 20 reads inside the file.
    ASSERT_GT(b.size(), 24u);
    // Reads four bytes as an unsigned big-endian number, as PNG stores its sizes.
    auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned char>(b[at]) << 24) |
               (static_cast<unsigned char>(b[at + 1]) << 16) |
               (static_cast<unsigned char>(b[at + 2]) << 8) | static_cast<unsigned char>(b[at + 3]);
    };
    // The signature takes 8 bytes and the chunk length 4, so the first chunk's type is at offset
    // 12, with width and height at 16 and 20.
    EXPECT_EQ(b.substr(12, 4), "IHDR");
    EXPECT_EQ(be32(16), 1600);
    EXPECT_EQ(be32(20), 1100);
}

TEST_F(Batch, APictureWithoutLoadCasesShowsTheModel) {
    std::string text = korvel::test::slurp(kExample);
    // The example's header reads E, 2 members, 3 nodes, 6 constraints and 1 case. Setting the last
    // field to 0 leaves the model without load cases.
    text.replace(text.find("200,2,3,6,1"), 11, "200,2,3,6,0");
    const fs::path out = dir_ / "m.svg";
    const BatchRun r = run("--picture " + shq(out) + " " + shq(write("m.dat", text)));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(slurp(out).find("<svg"), std::string::npos);
}

#endif

struct UsageCase {
    const char* name;
    const char* args;
};

class BatchPictureUsage : public Batch, public testing::WithParamInterface<UsageCase> {};

// Usage errors fail before anything is computed or written.
TEST_P(BatchPictureUsage, IsAUsageError) {
    // The arguments come before the example's path.
    const BatchRun r = run(std::string(GetParam().args) + " " + shq(kExample));
    EXPECT_EQ(r.status, 64) << r.err;
    EXPECT_TRUE(r.out.empty());
    EXPECT_EQ(r.err.rfind("korvel-batch: ", 0), 0u) << r.err;
    // Only the fixture's stdout and stderr files may be in dir_, so nothing was written there.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2)
        << "only stdout and stderr";
}

// The cases: an unknown view, an unknown or missing extension, --view without --picture, --view
// without a name, and --picture given twice.
INSTANTIATE_TEST_SUITE_P(Cases, BatchPictureUsage,
                         testing::Values(UsageCase{"unknown_view", "--picture x.png --view torque"},
                                         UsageCase{"unknown_extension", "--picture x.bmp"},
                                         UsageCase{"no_extension", "--picture picture"},
                                         UsageCase{"view_without_picture", "--view M"},
                                         UsageCase{"view_without_name", "--picture x.svg --view"},
                                         UsageCase{"picture_twice",
                                                   "--picture a.svg --picture b.svg"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Batch, AFailedComputationDrawsNoPicture) {
    const std::string bad =
        "\"\",\"\",\"\"\r\n200,1,2,3,1\r\n1,2,1,1\r\n0,0\r\n0,0\r\n11,0\r\n12,0\r\n13,"
        "0\r\n0\r\n0\r\n";
    const fs::path in = write("bad.dat", bad);
    const BatchRun without = run(shq(in));
    // A run without --picture gives the stderr that this run must repeat.
    const BatchRun r = run("--picture " + shq(dir_ / "x.svg") + " " + shq(in));
#ifdef KORVEL_BATCH_HAS_PICTURE
    // The computation fails with status 1 and the same message as without --picture.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, without.err);
#else
    EXPECT_EQ(r.status, 64) << "a build without Qt has no pictures";
#endif
    // In both builds no picture file may exist afterwards.
    EXPECT_FALSE(fs::exists(dir_ / "x.svg"));
}

}  // namespace
