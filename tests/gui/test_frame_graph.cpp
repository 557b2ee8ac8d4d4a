// The picture window "结构图": opened from the tools menu, one instance and
// not modal; each view drawn by the shared painting routine; kept in step
// with the model read, the file loaded, the guided road and the
// computation, never showing results of an earlier model; the mechanism
// marked.
#include "graph_fixture.h"
#include "guided_road.h"

namespace korvel::test {
namespace {

// The menu item, its caption, its shortcut and its place are checked before the window first
// opens, so they hold without a window.
TEST_F(GraphTest, MenuItemOpensOneNonModalResizableWindow) {
    QAction& item = control<QAction>(&main(), QStringLiteral("mnugraph"));
    EXPECT_EQ(item.text(), QStringLiteral("结构图形(&G)"));
    EXPECT_EQ(item.shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    // constLast() is the final action of the tools menu, so any item added after this one fails
    // the test.
    EXPECT_EQ(main().mnutool->actions().constLast(), &item) << "at the end of 工具(&T)";

    openWindow();
    Frmgraph& window = graph();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isWindow());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("结构图"));
    EXPECT_EQ(window.windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Equal minimum and maximum sizes would fix the window's size, and resize(700, 500) below
    // would then not take effect.
    EXPECT_NE(window.minimumSize(), window.maximumSize()) << "resizable";
    window.resize(700, 500);
    EXPECT_EQ(window.size(), QSize(700, 500));
    const QStringList captions = {"结构", "变形", "弯矩图", "剪力图", "轴力图", "支座反力"};
    // Button i carries the caption of view i, so this order is the same as the button order that
    // arrayName("Optview", i) relies on elsewhere.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(viewButton(i).text(), captions[i]);
    EXPECT_EQ(control<QPushButton>(&window, QStringLiteral("Comexport")).text(),
              QStringLiteral("导出…"));
    EXPECT_EQ(control<QPushButton>(&window, QStringLiteral("Comprint")).text(),
              QStringLiteral("打印"));
    EXPECT_EQ(control<QPushButton>(&window, QStringLiteral("Comfit")).text(),
              QStringLiteral("适合窗口"));

    // Closing only hides the window: the next open must return the same object, and there must
    // still be exactly one Frmgraph child of the main window.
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
    // kModelOnly enables only the first view button; the five result views stay off until a
    // computation succeeds.
    EXPECT_EQ(enabledViews(), kModelOnly) << "nothing read yet";
    EXPECT_EQ(note(), QStringLiteral("尚未读入模型。"));

    // With MsgAnswer::No the text is read but not computed, so the model exists but has no
    // results.
    computeTyped(kExamplePaneText, MsgAnswer::No);
    EXPECT_EQ(enabledViews(), kModelOnly) << "read, not computed";
    EXPECT_TRUE(note().contains(QStringLiteral("须在计算成功后查看"))) << note().toStdString();
    EXPECT_EQ(viewButton(1).toolTip(), QStringLiteral("需先计算成功"));
    // Clicking a disabled button sends no clicked signal, so the view stays at View::Model.
    viewButton(2).click();
    EXPECT_EQ(graph().view(), View::Model) << "a disabled view cannot be chosen";
    PictureInput model;
    // The expected picture is built from the same text parsed by giandata alone, with no analysis
    // run, so it matches the read but not computed state.
    model.results = modelResults([] {
        Frame f;
        giandata(f, kExamplePaneText.toStdString());
        return f;
    }());
    expectPicture(model, View::Model);
}

class GraphViewTest : public GraphTest, public ::testing::WithParamInterface<View> {};

TEST_P(GraphViewTest, EachViewIsThePaintingOfTheResults) {
    computeTyped(kExamplePaneText);
    openWindow();
    EXPECT_EQ(enabledViews(), kAllViews);
    // The View value cast to int is used as the button index, so the enum order must follow the
    // button order.
    click(&graph(), arrayName("Optview", static_cast<int>(GetParam())));
    expectPicture(expectedInput(kExamplePaneText), GetParam());
}

std::string viewName(const ::testing::TestParamInfo<View>& info) {
    // The array is indexed by the enum value, so its six names must follow the order of the first
    // six View values.
    static const char* const kNames[] = {"model", "deformed", "M", "V", "N", "reactions"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Views, GraphViewTest,
                         ::testing::Values(View::Model, View::Deformed, View::Moment, View::Shear,
                                           View::Axial, View::Reactions),
                         viewName);

TEST_F(GraphTest, SecondComputationRedrawsTheOpenView) {
    openWindow();
    computeTyped(kExamplePaneText);
    click(&graph(), arrayName("Optview", 2));
    // The moment view is captured before the second computation so the test can show that the
    // redraw changed the image.
    const QImage first = shown();
    computeTyped(doubledLoads());
    expectPicture(expectedInput(doubledLoads()), View::Moment);
    // If the loads are doubled but the picture stays the same, the open view was not repainted.
    EXPECT_FALSE(shown() == first);
}

TEST_F(GraphTest, NoResultsOfAnEarlierModelAfterANewOne) {
    openWindow();
    computeTyped(kExamplePaneText);
    click(&graph(), arrayName("Optview", 2));

    // A failed computation of another model: its model, no results.
    QString faulty = kExamplePaneText;
    // Changing one row of the example text makes the computation fail. The window must then show
    // the new model rather than the moment view of the earlier one.
    faulty.replace(QStringLiteral("6,4\n11,0"), QStringLiteral("0,4\n11,0"));
    computeTyped(faulty, MsgAnswer::Yes, true);
    EXPECT_EQ(enabledViews(), kModelOnly);
    EXPECT_TRUE(note().startsWith(QStringLiteral("计算失败，没有结果："))) << note().toStdString();
    // A failure that is not a mechanism sets no motion.
    EXPECT_FALSE(graph().content().input.mechanism);
    PictureInput model;
    // Only the results field of the faulty text's expected input is copied, so the expected
    // picture is the model view with nothing computed.
    model.results = expectedInput(faulty).results;
    expectPicture(model, View::Model);

    // A loaded file: its model, read for the picture alone.
    computeTyped(kExamplePaneText);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("lone.dat"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(loneNodeText().toUtf8());
    out.close();
    // Loading the file goes through the main window's file handling, so it is the load alone that
    // must reset the picture to the file's single-member model.
    ASSERT_TRUE(main().files().loadDataFile(file));
    EXPECT_EQ(enabledViews(), kModelOnly);
    EXPECT_TRUE(note().startsWith(QStringLiteral("置入文件中的模型"))) << note().toStdString();
    EXPECT_EQ(graph().content().input.results.model.members.size(), 1u);

    // A new start on the classic road: the model is empty again.
    computeTyped(kExamplePaneText);
    // The menu-level choose is written out in full because the fixture's own choose(int) takes an
    // index.
    korvel::test::choose(&main(), QStringLiteral("mnucomput"));
    dialogs.answer(MsgAnswer::No);  // the unsaved report is not kept
    choose(0);
    EXPECT_EQ(enabledViews(), kModelOnly);
    EXPECT_TRUE(graph().content().input.results.model.nodes.empty());
}

TEST_F(GraphTest, UnreadableTextShowsNoModel) {
    openWindow();
    computeTyped(kExamplePaneText);
    dialogs.answer(MsgAnswer::Ok);
    // The text "abc" stands where a number is expected, so reading fails, the format message
    // appears, and the earlier model is cleared.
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
    // direction runs from 1 to 3 within the node's three entries. The motion index is 3 * node - 3
    // + direction, so node 3 with direction 3 gives index 9.
    int direction;
};

class GraphMechanismTest : public GraphTest, public ::testing::WithParamInterface<MechanismCase> {};

// The node and direction marked are those the reason names; the deformed
// view alone of the result views shows the motion.
TEST_P(GraphMechanismTest, FailureMarksTheNodeAndShowsTheMotion) {
    const MechanismCase& c = GetParam();
    openWindow();
    computeTyped(kExamplePaneText);
    computeTyped(c.text(), MsgAnswer::Yes, true);
    // The failure dialog's reason must name the same node that the picture marks.
    const QString reason = dialogs.messages.back().reason;
    const QString place = QStringLiteral("结点 %1 的").arg(c.node);
    EXPECT_TRUE(reason.contains(place)) << reason.toStdString();

    const std::optional<MechanismMotion>& m = graph().content().input.mechanism;
    ASSERT_TRUE(m);
    EXPECT_EQ(m->node, c.node);
    EXPECT_EQ(m->direction, c.direction);
    EXPECT_DOUBLE_EQ(m->motion.at(static_cast<std::size_t>(3 * c.node - 3 + c.direction)), 1.0);
    // Only the model and deformed views stay enabled. The force and reaction views have nothing to
    // show for a mechanism.
    EXPECT_EQ(enabledViews(), (std::vector<bool>{true, true, false, false, false, false}));
    EXPECT_TRUE(note().contains(QStringLiteral("可变体系的运动"))) << note().toStdString();
    EXPECT_TRUE(note().contains(QStringLiteral("结点 %1").arg(c.node)));

    const PictureInput expected = expectedInput(c.text());
    expectPicture(expected, View::Model);
    PictureInput unmarked = expected;
    unmarked.mechanism.reset();
    // The same view painted without the mechanism must differ from what is shown; otherwise the
    // node would not be marked.
    EXPECT_FALSE(shown() == painted(unmarked, View::Model, drawing().size()))
        << "the node is marked";
    click(&graph(), arrayName("Optview", 1));
    expectPicture(expected, View::Deformed);

    // Mended, the frame computes: the motion is gone with the failure.
    computeTyped(kExamplePaneText);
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

class GraphGuidedTest : public GuidedTest {
  protected:
    // The guided road has its own fixture, so the picture window is found by object name under w.
    Frmgraph& graph() { return control<Frmgraph>(w, QStringLiteral("Frmgraph")); }
};

TEST_F(GraphGuidedTest, EachStoredRowIsDrawn) {
    // After four steps of the road the stored nodes and members are already drawn, but no supports
    // are entered yet.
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
    // The Yes answer is queued before Commdf is clicked, so the computation question is answered
    // when it appears.
    dialogs.answer(MsgAnswer::Yes);
    click(w, QStringLiteral("Commdf"));
    // The reference results come from the raw data rebuilt from the text in w->T1[2], computed
    // apart from the window.
    const PictureInput expected = expectedInput(firstTextsRawData(w->T1[2]->text()));
    const FrameResults& shown = graph().content().input.results;
    ASSERT_TRUE(shown.computed);
    ASSERT_EQ(shown.reactions.size(), expected.results.reactions.size());
    for (std::size_t i = 0; i < shown.reactions.size(); ++i)
        EXPECT_EQ(shown.reactions[i].value, expected.results.reactions[i].value);
}

}  // namespace
}  // namespace korvel::test
