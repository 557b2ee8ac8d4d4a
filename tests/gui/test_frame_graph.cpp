// The picture window "结构图": opened from the tools menu, one instance and
// not modal; each view drawn by the shared painting routine; kept in step
// with the model read, the file loaded and the computation, never showing
// results of an earlier model; the mechanism marked; zoom, pan, export and
// printing.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <optional>

#include "analysis/driver.h"
#include "graph/failure_motion.h"
#include "graph/frmgraph.h"
#include "graph/picgraph.h"
#include "gui_fixture.h"
#include "gui_helpers.h"
#include "guided_road.h"
#include "model/errors.h"
#include "picture/frame_painter.h"
#include "picture/world_map.h"
#include "rawdata/raw_reader.h"
#include "report/report.h"
#include "results/frame_results.h"
#include "shell/printer.h"

namespace korvel::test {
namespace {

// kExampleText with the loads doubled: the same frame, other results.
QString doubledLoads() {
    QString text = kExampleText;
    text.replace(QStringLiteral("2,10,0,0"), QStringLiteral("2,20,0,0"));
    text.replace(QStringLiteral("2,4,5,6"), QStringLiteral("2,4,10,6"));
    return text;
}

// The two members pinned at node 1 only: the frame turns about node 1.
QString mechanismText() {
    return QStringLiteral(
        "\"可变\",\"M\",\"\"\n200,2,3,2,1\n1,2,1,2\n2,3,1,2\n0,0\n0,4\n6,4\n11,0\n12,0\n"
        "1\n2,10,0,0\n0\n");
}

// Node 3 belongs to no member and no support.
QString loneNodeText() {
    return QStringLiteral(
        "\"孤立\",\"L\",\"\"\n200,1,3,3,1\n1,2,1,2\n0,0\n0,4\n6,4\n11,0\n12,0\n13,0\n"
        "1\n2,10,0,0\n0\n");
}

// What the picture of `text` must be, computed apart from the window: the
// results, or the model with the motion of a failed computation.
PictureInput expectedInput(const QString& text) {
    Frame f;
    giandata(f, text.toStdString());
    Report report;
    PictureInput in;
    try {
        runAnalysis(f, report);
        in.results = computeResults(f);
    } catch (const KorvelError& e) {
        in.results = modelResults(f);
        in.mechanism = failureMotion(f, e.place());
    }
    return in;
}

QImage painted(const PictureInput& in, View v, QSize size, const ViewTransform& t = {}) {
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    paintFrame(p, QRectF(QPointF(0, 0), QSizeF(size)), in, v, t);
    p.end();
    return image;
}

class GraphTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        choose(0);
    }

    // Puts `text` into Tsend1, presses "输入完毕" and answers the question
    // `answer`; `failing`: the computation's error message is expected too.
    void computeTyped(const QString& text, MsgAnswer answer = MsgAnswer::Yes,
                      bool failing = false) {
        main().Tsend1->setPlainText(text);
        dialogs.answer(answer);
        if (failing) dialogs.answer(MsgAnswer::Ok);
        click(&main(), QStringLiteral("Comend"));
    }
    void openWindow() {
        korvel::test::choose(&main(), QStringLiteral("mnugraph"));
        QApplication::processEvents();
    }
    Frmgraph& graph() { return control<Frmgraph>(&main(), QStringLiteral("Frmgraph")); }
    QWidget& drawing() { return control(&graph(), QStringLiteral("Picgraph")); }
    QRadioButton& viewButton(int i) { return control<QRadioButton>(&graph(), "Optview", i); }
    std::vector<bool> enabledViews() {
        std::vector<bool> out;
        for (int i = 0; i < 6; ++i) out.push_back(viewButton(i).isEnabled());
        return out;
    }
    QString note() { return control<QLabel>(&graph(), QStringLiteral("Labstate")).text(); }
    QImage shown() { return drawing().grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The drawing must be what the painting routine paints for `in`.
    void expectPicture(const PictureInput& in, View v) {
        EXPECT_EQ(graph().view(), v);
        EXPECT_TRUE(viewButton(static_cast<int>(v)).isChecked());
        EXPECT_TRUE(shown() == painted(in, v, drawing().size()))
            << "the drawing differs from the painting of view " << static_cast<int>(v);
    }
};

const std::vector<bool> kModelOnly = {true, false, false, false, false, false};
const std::vector<bool> kAllViews(6, true);

TEST_F(GraphTest, MenuItemOpensOneNonModalResizableWindow) {
    QAction& item = control<QAction>(&main(), QStringLiteral("mnugraph"));
    EXPECT_EQ(item.text(), QStringLiteral("结构图形(&G)"));
    EXPECT_EQ(item.shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    EXPECT_EQ(main().mnutool->actions().constLast(), &item) << "at the end of 工具(&T)";

    openWindow();
    Frmgraph& window = graph();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isWindow());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("结构图"));
    EXPECT_EQ(window.windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_NE(window.minimumSize(), window.maximumSize()) << "resizable";
    window.resize(700, 500);
    EXPECT_EQ(window.size(), QSize(700, 500));
    const QStringList captions = {"结构", "变形", "弯矩图", "剪力图", "轴力图", "支座反力"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(viewButton(i).text(), captions[i]);
    EXPECT_EQ(control<QPushButton>(&window, QStringLiteral("Comexport")).text(),
              QStringLiteral("导出…"));
    EXPECT_EQ(control<QPushButton>(&window, QStringLiteral("Comprint")).text(),
              QStringLiteral("打印"));
    EXPECT_EQ(control<QPushButton>(&window, QStringLiteral("Comfit")).text(),
              QStringLiteral("适合窗口"));

    window.close();
    openWindow();
    EXPECT_EQ(&graph(), &window) << "shown again, not created anew";
    EXPECT_EQ(main().findChildren<Frmgraph*>().size(), 1);
    // The main window goes on taking input beside it.
    typeInto(&main(), QStringLiteral("Tsend1"), QStringLiteral("1"));
    EXPECT_EQ(main().Tsend1->toPlainText(), QStringLiteral("1"));
}

TEST_F(GraphTest, ResultViewsWaitForASuccessfulComputation) {
    openWindow();
    EXPECT_EQ(enabledViews(), kModelOnly) << "nothing read yet";
    EXPECT_EQ(note(), QStringLiteral("尚未读入模型。"));

    computeTyped(kExampleText, MsgAnswer::No);
    EXPECT_EQ(enabledViews(), kModelOnly) << "read, not computed";
    EXPECT_TRUE(note().contains(QStringLiteral("须在计算成功后查看"))) << note().toStdString();
    EXPECT_EQ(viewButton(1).toolTip(), QStringLiteral("需先计算成功"));
    viewButton(2).click();
    EXPECT_EQ(graph().view(), View::Model) << "a disabled view cannot be chosen";
    PictureInput model;
    model.results = modelResults([] {
        Frame f;
        giandata(f, kExampleText.toStdString());
        return f;
    }());
    expectPicture(model, View::Model);
}

class GraphViewTest : public GraphTest, public ::testing::WithParamInterface<View> {};

TEST_P(GraphViewTest, EachViewIsThePaintingOfTheResults) {
    computeTyped(kExampleText);
    openWindow();
    EXPECT_EQ(enabledViews(), kAllViews);
    click(&graph(), arrayName("Optview", static_cast<int>(GetParam())));
    expectPicture(expectedInput(kExampleText), GetParam());
}

std::string viewName(const ::testing::TestParamInfo<View>& info) {
    static const char* const kNames[] = {"model", "deformed", "M", "V", "N", "reactions"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Views, GraphViewTest,
                         ::testing::Values(View::Model, View::Deformed, View::Moment, View::Shear,
                                           View::Axial, View::Reactions),
                         viewName);

TEST_F(GraphTest, SecondComputationRedrawsTheOpenView) {
    openWindow();
    computeTyped(kExampleText);
    click(&graph(), arrayName("Optview", 2));
    const QImage first = shown();
    computeTyped(doubledLoads());
    expectPicture(expectedInput(doubledLoads()), View::Moment);
    EXPECT_FALSE(shown() == first);
}

TEST_F(GraphTest, NoResultsOfAnEarlierModelAfterANewOne) {
    openWindow();
    computeTyped(kExampleText);
    click(&graph(), arrayName("Optview", 2));

    // A failed computation of another model: its model, no results.
    QString faulty = kExampleText;
    faulty.replace(QStringLiteral("6,4\n11,0"), QStringLiteral("0,4\n11,0"));
    computeTyped(faulty, MsgAnswer::Yes, true);
    EXPECT_EQ(enabledViews(), kModelOnly);
    EXPECT_TRUE(note().startsWith(QStringLiteral("计算失败，没有结果："))) << note().toStdString();
    EXPECT_FALSE(graph().content().input.mechanism);
    PictureInput model;
    model.results = expectedInput(faulty).results;
    expectPicture(model, View::Model);

    // A loaded file: its model, read for the picture alone.
    computeTyped(kExampleText);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("lone.dat"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(loneNodeText().toUtf8());
    out.close();
    ASSERT_TRUE(main().loadDataFile(file));
    EXPECT_EQ(enabledViews(), kModelOnly);
    EXPECT_TRUE(note().startsWith(QStringLiteral("置入文件中的模型"))) << note().toStdString();
    EXPECT_EQ(graph().content().input.results.model.members.size(), 1u);

    // A new start on the classic road: the model is empty again.
    computeTyped(kExampleText);
    korvel::test::choose(&main(), QStringLiteral("mnucomput"));
    choose(0);
    EXPECT_EQ(enabledViews(), kModelOnly);
    EXPECT_TRUE(graph().content().input.results.model.nodes.empty());
}

TEST_F(GraphTest, UnreadableTextShowsNoModel) {
    openWindow();
    computeTyped(kExampleText);
    dialogs.answer(MsgAnswer::Ok);
    main().Tsend1->setPlainText(QStringLiteral("\"x\",\"y\",\"\"\n200,abc"));
    click(&main(), QStringLiteral("Comend"));
    EXPECT_EQ(dialogs.messages.back().prompt, QStringLiteral("数据格式有误，请你检查！"));
    EXPECT_EQ(enabledViews(), kModelOnly);
    EXPECT_TRUE(note().startsWith(QStringLiteral("原始数据未能读入："))) << note().toStdString();
    EXPECT_TRUE(graph().content().input.results.model.nodes.empty());
}

struct MechanismCase {
    const char* name;
    QString (*text)();
    long node;
    int direction;
};

class GraphMechanismTest : public GraphTest, public ::testing::WithParamInterface<MechanismCase> {};

// The node and direction marked are those the reason names; the deformed
// view alone of the result views shows the motion.
TEST_P(GraphMechanismTest, FailureMarksTheNodeAndShowsTheMotion) {
    const MechanismCase& c = GetParam();
    openWindow();
    computeTyped(kExampleText);
    computeTyped(c.text(), MsgAnswer::Yes, true);
    const QString reason = dialogs.messages.back().reason;
    const QString place = QStringLiteral("结点 %1 的").arg(c.node);
    EXPECT_TRUE(reason.contains(place)) << reason.toStdString();

    const std::optional<MechanismMotion>& m = graph().content().input.mechanism;
    ASSERT_TRUE(m);
    EXPECT_EQ(m->node, c.node);
    EXPECT_EQ(m->direction, c.direction);
    EXPECT_DOUBLE_EQ(m->motion.at(static_cast<std::size_t>(3 * c.node - 3 + c.direction)), 1.0);
    EXPECT_EQ(enabledViews(), (std::vector<bool>{true, true, false, false, false, false}));
    EXPECT_TRUE(note().contains(QStringLiteral("可变体系的运动"))) << note().toStdString();
    EXPECT_TRUE(note().contains(QStringLiteral("结点 %1").arg(c.node)));

    const PictureInput expected = expectedInput(c.text());
    expectPicture(expected, View::Model);
    PictureInput unmarked = expected;
    unmarked.mechanism.reset();
    EXPECT_FALSE(shown() == painted(unmarked, View::Model, drawing().size()))
        << "the node is marked";
    click(&graph(), arrayName("Optview", 1));
    expectPicture(expected, View::Deformed);

    // Mended, the frame computes: the motion is gone with the failure.
    computeTyped(kExampleText);
    EXPECT_FALSE(graph().content().input.mechanism);
    EXPECT_EQ(enabledViews(), kAllViews);
}

INSTANTIATE_TEST_SUITE_P(Failures, GraphMechanismTest,
                         ::testing::Values(MechanismCase{"turns_about_a_pin", mechanismText, 3, 3},
                                           MechanismCase{"node_held_by_nothing", loneNodeText, 3,
                                                         1}),
                         [](const ::testing::TestParamInfo<MechanismCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(GraphTest, WheelZoomsAboutThePointerDragMovesFitRestores) {
    computeTyped(kExampleText);
    openWindow();
    QWidget& pic = drawing();
    const auto& transform = [&]() -> const ViewTransform& {
        return static_cast<Picgraph&>(pic).transform();
    };
    const FrameModel& model = graph().content().input.results.model;
    const QRectF area = frameArea(QRectF(pic.rect()));
    const QPointF node2 = WorldMap(model, area, transform()).toDevice(0, 4);

    QWheelEvent wheel(node2, pic.mapToGlobal(node2), QPoint(), QPoint(0, 240), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&pic, &wheel);
    EXPECT_NEAR(transform().zoom, 1.5625, 1e-9) << "two notches";
    const QPointF after = WorldMap(model, area, transform()).toDevice(0, 4);
    EXPECT_NEAR(after.x(), node2.x(), 1e-6);
    EXPECT_NEAR(after.y(), node2.y(), 1e-6);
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
    EXPECT_EQ(transform().pan - panBefore, QPointF(30, -20));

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
    computeTyped(kExampleText);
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
    EXPECT_EQ(call.request.fileName, QStringLiteral("弯矩图.png"));
    for (const char* pattern : {"*.png", "*.svg", "*.pdf"})
        EXPECT_TRUE(call.request.filter.contains(QLatin1String(pattern)));
    const QString written = QFileInfo(file).suffix().isEmpty() ? file + ".png" : file;
    QFile in(written);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << written.toStdString();
    EXPECT_TRUE(in.readAll().contains(GetParam().magic));
    EXPECT_EQ(dialogs.messages.size(), 1u) << "only the question before the computation";
}

INSTANTIATE_TEST_SUITE_P(
    Formats, GraphExportTest,
    ::testing::Values(ExportCase{"png", "m.png", QByteArray("\x89PNG\r\n\x1a\n", 8)},
                      ExportCase{"svg", "m.svg", QByteArray("<svg")},
                      ExportCase{"pdf", "m.PDF", QByteArray("%PDF-")},
                      ExportCase{"no_extension_is_png", "m", QByteArray("\x89PNG", 4)}),
    [](const ::testing::TestParamInfo<ExportCase>& info) { return std::string(info.param.name); });

TEST_F(GraphTest, ExportRefusesAnUnknownExtensionAndCancelWritesNothing) {
    openWindow();
    QTemporaryDir dir;
    dialogs.answerFile(QString());
    click(&graph(), QStringLiteral("Comexport"));
    EXPECT_TRUE(dialogs.messages.empty());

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
    computeTyped(kExampleText);
    openWindow();
    click(&graph(), arrayName("Optview", 5));

    printer.acceptPrintDialog = false;
    click(&graph(), QStringLiteral("Comprint"));
    EXPECT_EQ(printer.printDialogs, 1);
    EXPECT_TRUE(printer.printedPages.empty()) << "cancelled in the print dialog";

    printer.acceptPrintDialog = true;
    click(&graph(), QStringLiteral("Comprint"));
    ASSERT_EQ(printer.printedPages.size(), 1u);
    const QImage& page = printer.printedPages[0];
    EXPECT_TRUE(page == painted(expectedInput(kExampleText), View::Reactions, page.size()));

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
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(path);
    QtPrinter printer(&pdf);
    QRectF painted;
    QString error;
    ASSERT_TRUE(printer.printPage(
        [&](QPainter& p, const QRectF& page) {
            painted = page;
            paintFrame(p, page, expectedInput(kExampleText), View::Moment);
        },
        error))
        << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    EXPECT_GT(painted.width(), 1000) << "the printer's own resolution";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
}

class GraphGuidedTest : public GuidedTest {
  protected:
    Frmgraph& graph() { return control<Frmgraph>(w, QStringLiteral("Frmgraph")); }
};

TEST_F(GraphGuidedTest, EachStoredRowIsDrawn) {
    walkTo(4);
    const FrameModel& entered = graph().content().input.results.model;
    EXPECT_EQ(entered.nodes.size(), 3u);
    EXPECT_EQ(entered.members.size(), 2u);
    EXPECT_TRUE(entered.supports.empty()) << "not entered yet";
    EXPECT_TRUE(graph().content().note.startsWith(QStringLiteral("模型已读入，尚未计算")));
}

TEST_F(GraphGuidedTest, ComputationAtTheEndOfTheRoadGivesTheResults) {
    walkTo(8);
    EXPECT_EQ(graph().content().input.results.model.supports.size(), 3u);
    EXPECT_FALSE(graph().content().input.results.computed);
    dialogs.answer(MsgAnswer::Yes);
    click(w, QStringLiteral("Commdf"));
    const PictureInput expected = expectedInput(firstTextsRawData(w->T1[2]->text()));
    const FrameResults& shown = graph().content().input.results;
    ASSERT_TRUE(shown.computed);
    ASSERT_EQ(shown.reactions.size(), expected.results.reactions.size());
    for (std::size_t i = 0; i < shown.reactions.size(); ++i)
        EXPECT_EQ(shown.reactions[i].value, expected.results.reactions[i].value);
}

}  // namespace
}  // namespace korvel::test
