// The picture window's zoom and pan, its export to PNG, SVG and PDF through
// the save dialog, and its printing through the printer interface.
#include "common/pdf_tools.h"
#include "graph_fixture.h"

namespace korvel::test {
namespace {

TEST_F(GraphTest, WheelZoomsAboutThePointerDragMovesFitRestores) {
    computeTyped(kExamplePaneText);
    openWindow();
    QWidget& pic = drawing();
    // The lambda reads the transform anew on each call, because zoom and pan change between the
    // checks.
    const auto& transform = [&]() -> const ViewTransform& {
        return static_cast<Picgraph&>(pic).transform();
    };
    const FrameModel& model = graph().content().input.results.model;
    const QRectF area = frameArea(QRectF(pic.rect()));
    // The device position of node (0, 4) before zooming is kept, so the test can check that
    // zooming about the pointer leaves that point fixed.
    const QPointF node2 = WorldMap(model, area, transform()).toDevice(0, 4);

    // An angle delta of 240 is two notches of 120. A zoom of 1.5625 is 1.25 squared, so each notch
    // scales by 1.25.
    QWheelEvent wheel(node2, pic.mapToGlobal(node2), QPoint(), QPoint(0, 240), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&pic, &wheel);
    EXPECT_NEAR(transform().zoom, 1.5625, 1e-9) << "two notches";
    const QPointF after = WorldMap(model, area, transform()).toDevice(0, 4);
    EXPECT_NEAR(after.x(), node2.x(), 1e-6);
    EXPECT_NEAR(after.y(), node2.y(), 1e-6);
    // The picture is repainted with the new transform, not only its numbers changed.
    EXPECT_TRUE(shown() == painted(graph().content().input, View::Model, pic.size(), transform()));

    const QPointF from(100, 100), to(130, 80);
    QMouseEvent press(QEvent::MouseButtonPress, from, pic.mapToGlobal(from), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent move(QEvent::MouseMove, to, pic.mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, to, pic.mapToGlobal(to), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    const QPointF panBefore = transform().pan;
    for (QMouseEvent* e : {&press, &move, &release}) QApplication::sendEvent(&pic, e);
    // The drag from (100, 100) to (130, 80) must move the pan by exactly (30, -20).
    EXPECT_EQ(transform().pan - panBefore, QPointF(30, -20));

    // Comfit resets the zoom to 1 and clears the pan, undoing both the wheel and the drag.
    click(&graph(), QStringLiteral("Comfit"));
    EXPECT_EQ(transform().zoom, 1.0);
    EXPECT_EQ(transform().pan, QPointF());
}

struct ExportCase {
    const char* name;
    const char* file;
    QByteArray magic;
};

class GraphExportTest : public GraphTest, public ::testing::WithParamInterface<ExportCase> {};

TEST_P(GraphExportTest, ExportWritesTheChosenFormat) {
    computeTyped(kExamplePaneText);
    openWindow();
    click(&graph(), arrayName("Optview", 2));
    QTemporaryDir dir;
    const QString file = dir.filePath(QString::fromUtf8(GetParam().file));
    dialogs.answerFile(file);
    click(&graph(), QStringLiteral("Comexport"));

    ASSERT_EQ(dialogs.files.size(), 1u);
    const FileCall& call = dialogs.files[0];
    EXPECT_TRUE(call.save);
    EXPECT_EQ(call.request.title, QStringLiteral("导出结构图"));
    // The suggested file name comes from the current view's caption, because the moment view was
    // chosen above.
    EXPECT_EQ(call.request.fileName, QStringLiteral("弯矩图.png"));
    for (const char* pattern : {"*.png", "*.svg", "*.pdf"})
        EXPECT_TRUE(call.request.filter.contains(QLatin1String(pattern)));
    // A name with no suffix is written with ".png" appended, so the check must read that file.
    const QString written = QFileInfo(file).suffix().isEmpty() ? file + ".png" : file;
    QFile in(written);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << written.toStdString();
    // The file is checked for its format's marker. The "m.PDF" case shows the suffix is matched
    // without regard to case.
    EXPECT_TRUE(in.readAll().contains(GetParam().magic));
    // Any other message here would be an export error.
    EXPECT_EQ(dialogs.messages.size(), 1u) << "only the question before the computation";
}

INSTANTIATE_TEST_SUITE_P(
    Formats, GraphExportTest,
    ::testing::Values(ExportCase{"png", "m.png", QByteArray("\x89PNG\r\n\x1a\n", 8)},
                      ExportCase{"svg", "m.svg", QByteArray("<svg")},
                      ExportCase{"pdf", "m.PDF", QByteArray("%PDF-")},
                      ExportCase{"no_extension_is_png", "m", QByteArray("\x89PNG", 4)}),
    [](const ::testing::TestParamInfo<ExportCase>& info) { return std::string(info.param.name); });

// The exported PDF is a page the picture fits, landscape only for a frame
// wider than high, and its text reads as it is printed.
TEST_F(GraphTest, ExportedPdfFitsItsPageAndExtractsAsPrinted) {
    openWindow();
    QTemporaryDir dir;
    // The wide frame must give a landscape page and the tall column a portrait one.
    for (const bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "frame" : "column");
        computeTyped(wide ? kExamplePaneText : columnText());
        click(&graph(), arrayName("Optview", 2));
        const std::string file = dir.filePath(wide ? "frame.pdf" : "column.pdf").toStdString();
        dialogs.answerFile(QString::fromStdString(file));
        click(&graph(), QStringLiteral("Comexport"));
        const std::vector<PdfPageSize> pages = pdfPageSizes(file);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].width > pages[0].height, wide);
        // The rightmost word on page 1 must lie within the page width, so the picture is not cut
        // off at the right edge.
        EXPECT_LE(pdfRightmostWord(file, 1, 1), pages[0].width);
        const std::string text = pdfText(file);
        EXPECT_NE(text.find("受拉一侧"), std::string::npos) << text;
        EXPECT_FALSE(hasRadical(text)) << text;
    }
}

TEST_F(GraphTest, ExportRefusesAnUnknownExtensionAndCancelWritesNothing) {
    openWindow();
    QTemporaryDir dir;
    // An empty file name is what a cancelled save dialog returns. Nothing is written and no
    // message is shown.
    dialogs.answerFile(QString());
    click(&graph(), QStringLiteral("Comexport"));
    EXPECT_TRUE(dialogs.messages.empty());

    // A suffix other than png, svg or pdf is refused with a message, and no file is created.
    const QString file = dir.filePath(QStringLiteral("m.jpg"));
    dialogs.answer(MsgAnswer::Ok);
    dialogs.answerFile(file);
    click(&graph(), QStringLiteral("Comexport"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].prompt, QStringLiteral("未能导出结构图。"));
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("结构图"));
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(GraphTest, PrintPaintsTheViewOnAPage) {
    computeTyped(kExamplePaneText);
    openWindow();
    click(&graph(), arrayName("Optview", 5));

    // The printer interface records how many dialogs it showed and which pages it printed, so a
    // cancel leaves one dialog and no pages.
    printer.acceptPrintDialog = false;
    click(&graph(), QStringLiteral("Comprint"));
    EXPECT_EQ(printer.printDialogs, 1);
    EXPECT_TRUE(printer.printedPages.empty()) << "cancelled in the print dialog";

    printer.acceptPrintDialog = true;
    click(&graph(), QStringLiteral("Comprint"));
    ASSERT_EQ(printer.printedPages.size(), 1u);
    const QImage& page = printer.printedPages[0];
    EXPECT_GT(page.width(), page.height()) << "a frame wider than high, on a landscape page";
    // The printed page must be exactly the reactions view painted at the page's size, for the
    // expected results.
    EXPECT_TRUE(page == painted(expectedInput(kExamplePaneText), View::Reactions, page.size()));

    // failWith makes the print fail. The message must show the printer's own error text as the
    // reason.
    printer.failWith = QStringLiteral("纸用完了");
    dialogs.answer(MsgAnswer::Ok);
    click(&graph(), QStringLiteral("Comprint"));
    EXPECT_EQ(dialogs.messages.back().prompt, QStringLiteral("未能打印。"));
    EXPECT_EQ(dialogs.messages.back().reason, QStringLiteral("纸用完了"));
}

// The program's printer paints the page onto its QPrinter: here a PDF file.
TEST(GraphPrintPdf, PageIsPaintedIntoThePrintersViewport) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.pdf"));
    // At high resolution the page rectangle is in printer pixels, which is why its width is
    // expected to exceed 1000.
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(path);
    QtPrinter printer(&pdf);
    QRectF painted;
    QString error;
    ASSERT_TRUE(printer.printPage(
        [&](QPainter& p, const QRectF& page) {
            painted = page;
            paintFrame(p, page, expectedInput(kExamplePaneText), View::Moment);
        },
        QPageLayout::Landscape, error))
        << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    EXPECT_GT(painted.width(), 1000) << "the printer's own resolution";
    EXPECT_GT(painted.width(), painted.height()) << "on a landscape page";
    // The landscape layout applies only to this page. The QPrinter goes back to its own portrait
    // orientation after the job.
    EXPECT_EQ(pdf.pageLayout().orientation(), QPageLayout::Portrait)
        << "the printer's own orientation is kept for the next job";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Only the first five bytes are read, to check that the printer wrote a PDF.
    EXPECT_TRUE(file.read(5) == "%PDF-");
}

}  // namespace
}  // namespace korvel::test
