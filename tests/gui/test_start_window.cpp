// The start window, the guided set-up, the shell's menu commands and the
// about box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QThread>
#include <QToolButton>
#include <QTreeWidget>
#include <cstdlib>

#include "gui_fixture.h"
#include "gui_helpers.h"
#include "shell/calculator.h"
#include "shell/frmabout.h"
#include "ui/picture.h"
#include "ui/twips.h"

namespace korvel::test {
namespace {

// The hint label reads an indented mode name, a run of 31 spaces, then the mode's description; L2
// is compared with these exactly, so the spacing counts as much as the words.
const QString kClassicText = QStringLiteral("      古典式：") + QString(31, QLatin1Char(' ')) +
                             QStringLiteral("即原始数据文本输入方式");
const QString kGuidedText = QStringLiteral("      现代式：") + QString(31, QLatin1Char(' ')) +
                            QStringLiteral("即原始数据可视化，引导输入方式");

using StartWindowTest = ProgramTest;

TEST_F(StartWindowTest, StartState) {
    EXPECT_EQ(start->windowTitle(),
              QString(21, QLatin1Char(' ')) + QStringLiteral("欢迎使用本软件"));
    // Sizes are set in twips and turned into pixels by Twips::toPx, so the expectation goes
    // through the same conversion and its rounding.
    EXPECT_EQ(start->width(), Twips::toPx(5730));
    EXPECT_EQ(start->height(), Twips::toPx(4050));
    EXPECT_EQ(control<QGroupBox>(start.get(), QStringLiteral("Frame1")).title(),
              QStringLiteral("数据输入方式："));
    // The third argument picks one element of the Comfs control array: index 0 is the classic
    // choice, index 1 the guided one.
    auto& classic = control<QToolButton>(start.get(), "Comfs", 0);
    auto& guided = control<QToolButton>(start.get(), "Comfs", 1);
    EXPECT_EQ(classic.text(), QStringLiteral("古典式"));
    EXPECT_EQ(guided.text(), QStringLiteral("现代式"));
    EXPECT_EQ(classic.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_GT(guided.x(), classic.x()) << "现代式 stands right of 古典式";
    EXPECT_EQ(control<QLabel>(start.get(), QStringLiteral("L2")).text(), kClassicText);
    EXPECT_EQ(control<QLabel>(start.get(), QStringLiteral("Label1")).text(),
              QStringLiteral("预览"));
    // Both previews visible in one rectangle; the classic one on top is seen.
    auto& i1 = control(start.get(), QStringLiteral("I1"));
    auto& i2 = control(start.get(), QStringLiteral("I2"));
    EXPECT_TRUE(i1.isVisible());
    EXPECT_TRUE(i2.isVisible());
    EXPECT_EQ(i1.geometry(), i2.geometry());
    // childAt returns the topmost child at a point, so getting i2 at the shared centre shows i2 is
    // stacked above i1 while both stay visible.
    EXPECT_EQ(i1.parentWidget()->childAt(i1.geometry().center()), &i2);
    // Nothing has been chosen yet, so no main window may exist.
    EXPECT_EQ(start->mainWindow(), nullptr) << "the main window is created on first use";
}

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
  public:
    // Returning false lets every event, paints included, still reach the watched widget; the
    // filter only counts.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints[watched];
        return false;
    }
    // Keyed by the watched object; value() gives 0 for a widget that was never painted, which the
    // test below relies on.
    QHash<QObject*, int> paints;
};

// The guided preview lies whole under the classic one at start: only the
// one seen is drawn (each preview is a picture of some cost to draw).
TEST(StartWindowPreview, OnlyThePreviewSeenIsDrawnAtStart) {
    // Built directly with fake dialogs and printer instead of through the fixture, so only this
    // window is shown and painted.
    FakeDialogs dialogs;
    FakePrinter printer;
    Fmodel window(dialogs, printer);
    PaintCounter counter;
    QWidget& i1 = control(&window, QStringLiteral("I1"));
    QWidget& i2 = control(&window, QStringLiteral("I2"));
    // The filters go on before show() so that the very first paints are counted too.
    i1.installEventFilter(&counter);
    i2.installEventFilter(&counter);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Lets the paint events queued after exposure run before they are counted.
    QTest::qWait(50);
    EXPECT_GE(counter.paints.value(&i2), 1);
    // i1 lies wholly under i2, and the test expects it to get no paint event at all.
    EXPECT_EQ(counter.paints.value(&i1), 0);
}

TEST_F(StartWindowTest, MovingOverAChoiceChangesOnlyThePreview) {
    // Pointing at the guided button swaps the previews and the hint label; pointing back at the
    // classic one restores the start state.
    moveMouseOver(&control(start.get(), "Comfs", 1));
    EXPECT_TRUE(control(start.get(), QStringLiteral("I1")).isVisible());
    EXPECT_FALSE(control(start.get(), QStringLiteral("I2")).isVisible());
    EXPECT_EQ(control<QLabel>(start.get(), QStringLiteral("L2")).text(), kGuidedText);
    // The button under the mouse takes the input focus of its window.
    EXPECT_EQ(start->focusWidget(), &control(start.get(), "Comfs", 1));
    moveMouseOver(&control(start.get(), "Comfs", 0));
    EXPECT_FALSE(control(start.get(), QStringLiteral("I1")).isVisible());
    EXPECT_TRUE(control(start.get(), QStringLiteral("I2")).isVisible());
    EXPECT_EQ(control<QLabel>(start.get(), QStringLiteral("L2")).text(), kClassicText);
    EXPECT_EQ(start->focusWidget(), &control(start.get(), "Comfs", 0));
    // Hovering alone never starts a mode or hides the start window.
    EXPECT_EQ(start->mainWindow(), nullptr) << "no mode was started";
    EXPECT_TRUE(start->isVisible());
}

TEST_F(StartWindowTest, GuidedChoiceSetsTheGuidedPanelUp) {
    Frmain& w = choose(1);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(start->isVisible());
    EXPECT_TRUE(control(&w, QStringLiteral("Frmplan")).isVisible());
    EXPECT_FALSE(control(&w, QStringLiteral("Picout")).isVisible());
    // Heights and tops are compared in twips, read back through Twips from the pixel geometry.
    EXPECT_EQ(Twips::windowHeight(&w), 8000);
    EXPECT_EQ(Twips::top(&control(&w, QStringLiteral("Frmplan"))), 960);
    // Only the first step marker carries a picture; the other seven are blank.
    EXPECT_EQ(control<Picture>(&w, "Imao", 0).picture(), QStringLiteral(":/marker_current.svg"));
    for (int i = 1; i < 8; ++i) EXPECT_TRUE(control<Picture>(&w, "Imao", i).picture().isEmpty());
    auto& supports = control<QComboBox>(&w, QStringLiteral("ICombo1"));
    auto& loads = control<QComboBox>(&w, QStringLiteral("ICombo2"));
    // ASSERT rather than EXPECT, so the loops below never ask for an item past the end.
    ASSERT_EQ(supports.count(), 3);
    ASSERT_EQ(loads.count(), 4);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(supports.itemText(i).isEmpty());
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(loads.itemText(i).isEmpty());
    // The items exist but are blank, and none of them is selected.
    EXPECT_EQ(supports.currentIndex(), -1);
    // isVisibleTo asks whether the button would show within w, independent of the visibility of
    // w's own ancestors.
    EXPECT_FALSE(control<QPushButton>(&w, "Comcleck", 2).isVisibleTo(&w));
    for (int i = 0; i < 7; ++i) {
        auto& list = control<QTreeWidget>(&w, "lvListView", i);
        // Of the seven lists only the first is shown, and every one starts with no columns and no
        // rows.
        EXPECT_EQ(list.isVisibleTo(&w), i == 0);
        EXPECT_EQ(list.topLevelItemCount(), 0);
        EXPECT_EQ(list.columnCount(), 0);
    }
    // The date in its Chinese form, whatever the system's locale.
    const QString today = control<QLineEdit>(&w, "T1", 2).text();
    EXPECT_EQ(today, QLocale(QLocale::Chinese, QLocale::China)
                         .toString(QDate::currentDate(), QLocale::ShortFormat));
    // A Chinese short date holds digits and separators only; a Latin letter would mean another
    // locale's month names slipped in.
    EXPECT_FALSE(today.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
        << today.toStdString();
    EXPECT_EQ(control<QLabel>(&w, QStringLiteral("L1")).text(), QStringLiteral("数据输入"));
    EXPECT_TRUE(control<QLineEdit>(&w, "t2", 4).isReadOnly());
    EXPECT_EQ(control<QComboBox>(&w, QStringLiteral("C5")).currentText(), QStringLiteral("1"));
}

// Marks t2(1..4) read-only and fills C3(0), then runs the guided set-up again on the same window
// to see what it resets.
TEST_F(StartWindowTest, GuidedSetupUnlocksTheCountsButNotTheLoadCases) {
    Frmain& w = choose(1);
    // t2 and C3 are indexed as their control arrays are, so w.t2[4] is the same box as control
    // "t2", 4.
    for (int i = 1; i <= 4; ++i) w.t2[i]->setReadOnly(true);
    w.C3[0]->addItems({QStringLiteral("1"), QStringLiteral("2")});
    choose(1);
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(w.t2[i]->isReadOnly()) << "t2(" << i << ")";
    EXPECT_TRUE(w.t2[4]->isReadOnly());
    EXPECT_EQ(w.C3[0]->count(), 0);
    EXPECT_EQ(w.C3[0]->currentText(), QStringLiteral("1")) << "the typed text stays";
}

// Inside a fixture test the member choose(mode) hides the free choose(widget, name) in unqualified
// lookup, so menu commands are reached through the fully qualified name throughout this file.
TEST_F(StartWindowTest, NewComputationHidesTheMainWindowAndShowsTheStartWindow) {
    Frmain& w = choose(0);
    typeInto(&w, QStringLiteral("Tsend1"), QStringLiteral("12,3"));
    ::korvel::test::choose(&w, QStringLiteral("mnucomput"));
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(start->isVisible());
    EXPECT_EQ(w.Tsend1->toPlainText(), QStringLiteral("12,3")) << "nothing is reset";
    dialogs.answer(MsgAnswer::No);  // the typed text is not kept
    Frmain& again = choose(0);
    // choose() reuses the one main window instead of building a second.
    EXPECT_EQ(&again, &w) << "the main window exists once";
    EXPECT_TRUE(w.Tsend1->toPlainText().isEmpty()) << "the next choice sets the mode up";
}

// The main window first shows in the middle of the screen the start window
// is on, wholly on it; the base layout of the guided road puts it at the
// top of that screen.
struct FirstChoice {
    // Used only as the suffix of the instantiated test name.
    const char* name;
    // The index handed to choose(): 0 classic, 1 guided.
    int mode;
};

class FirstShow : public ProgramTest, public ::testing::WithParamInterface<FirstChoice> {};

TEST_P(FirstShow, MainWindowIsCentredOnTheStartWindowsScreen) {
    const bool guided = GetParam().mode == 1;
    Frmain& w = choose(GetParam().mode);
    // Lets the window system apply the placement before the frame geometry is read.
    QCoreApplication::processEvents();
    const QRect area = start->screen()->availableGeometry();
    const QRect outer = w.frameGeometry();
    EXPECT_EQ(w.screen(), start->screen());
    EXPECT_TRUE(area.contains(outer)) << "wholly on the screen";
    // Allows a pixel for rounding: an area 1920 wide with a frame 1001 wide cannot be centred to
    // the exact pixel.
    EXPECT_LE(std::abs(outer.center().x() - area.center().x()), 1);
    if (guided) {
        // The guided layout is flush with the top of the available area, not centred vertically.
        EXPECT_EQ(outer.top(), area.top());
        EXPECT_EQ(Twips::windowTop(&w), 0);
        EXPECT_EQ(Twips::windowHeight(&w), 8000);
    } else {
        EXPECT_LE(std::abs(outer.center().y() - area.center().y()), 1);
    }
}

// The lambda names the instances StartWindow/FirstShow.classic and StartWindow/FirstShow.guided.
INSTANTIATE_TEST_SUITE_P(StartWindow, FirstShow,
                         ::testing::Values(FirstChoice{"classic", 0}, FirstChoice{"guided", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A window set higher than its screen is cut to the screen.
TEST_F(StartWindowTest, WindowHigherThanTheScreenStaysOnIt) {
    Frmain& w = choose(1);
    const QRect area = w.screen()->availableGeometry();
    // The height is changed while hidden so that fitting the window to the screen happens on the
    // next show.
    w.hide();
    // 3000 twips more than the available area can hold.
    Twips::setWindowHeight(&w, Twips::fromPx(area.height()) + 3000);
    w.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(area.contains(w.frameGeometry()));
    // The frame is cut to the area's exact height, not merely moved back onto the screen.
    EXPECT_EQ(w.frameGeometry().height(), area.height());
}

// A window the user moved and made lower keeps its place and size when
// "新的计算" and a new choice show it again: only a layout moves it.
TEST_F(StartWindowTest, ShownAgainWhereTheUserLeftIt) {
    // Guided first, then classic; the second pass reuses the window the first pass left hidden
    // through the menu command at its end.
    for (const int first : {1, 0}) {
        Frmain& w = choose(first);
        if (first == 0) {
            // In classic mode the pane is filled and Comend clicked with a Yes queued, leaving a
            // report that the later No discards.
            typeInto(&w, QStringLiteral("Tsend1"), kExamplePaneText);
            dialogs.answer(MsgAnswer::Yes);
            click(&w, QStringLiteral("Comend"));
        }
        QCoreApplication::processEvents();
        // The guided set-up placed it at the top before it first showed.
        if (first == 1) {
            ASSERT_EQ(Twips::windowTop(&w), 0) << "the base layout";
        }
        // Stands for a user's move and resize; the choices below must leave this geometry alone.
        w.move(40, 120);
        w.resize(w.width(), w.height() - 30);
        const QRect placed = w.frameGeometry();
        ::korvel::test::choose(&w, QStringLiteral("mnucomput"));
        if (first == 0) dialogs.answer(MsgAnswer::No);  // the unsaved report is not kept
        // The window is shown again through the classic choice whatever the first choice was.
        choose(0);
        QCoreApplication::processEvents();
        EXPECT_EQ(w.frameGeometry(), placed) << "first choice " << first;
        ::korvel::test::choose(&w, QStringLiteral("mnucomput"));
    }
}

// The busy pointer of the whole program while a choice sets its mode up.
class PointerAtShow : public QObject {
  public:
    // Records at the moment of showing whether any override cursor is still set; the base
    // eventFilter returns false, so the show goes on.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            busyAtShow = QGuiApplication::overrideCursor() != nullptr;
        return QObject::eventFilter(watched, event);
    }
    // Starts true so the check afterwards fails if no Show event ever arrives.
    bool busyAtShow = true;
};

TEST_F(StartWindowTest, BusyPointerWhileTheChoiceSetsItsModeUp) {
    // Each pass first types into Tsend1 in classic mode, so the following set-up has text to empty
    // and emits textChanged.
    for (const int mode : {0, 1}) {
        Frmain& w = choose(0);
        typeInto(&w, QStringLiteral("Tsend1"), QStringLiteral("1"));
        ::korvel::test::choose(&w, QStringLiteral("mnucomput"));
        // Both set-ups empty Tsend1.
        bool busyInSetup = false;
        // textChanged fires while the set-up empties Tsend1, so the slot samples the override
        // cursor in the middle of the set-up.
        const QMetaObject::Connection watch =
            QObject::connect(w.Tsend1, &QPlainTextEdit::textChanged, [&] {
                const QCursor* pointer = QGuiApplication::overrideCursor();
                busyInSetup = pointer != nullptr && pointer->shape() == Qt::WaitCursor;
            });
        PointerAtShow atShow;
        w.installEventFilter(&atShow);
        dialogs.answer(MsgAnswer::No);  // the typed text is not kept
        choose(mode);
        // The filter and the connection are dropped before the pass ends, since both refer to
        // locals of this pass.
        w.removeEventFilter(&atShow);
        QObject::disconnect(watch);
        EXPECT_TRUE(busyInSetup) << "mode " << mode;
        EXPECT_FALSE(atShow.busyAtShow)
            << "the default pointer is back before the main window shows";
        // Every override cursor the set-up pushed has been popped again.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        ::korvel::test::choose(&w, QStringLiteral("mnucomput"));
    }
}

TEST_F(StartWindowTest, ClosingTheStartWindowWhileTheMainWindowIsHiddenEndsTheProgram) {
    Frmain& w = choose(0);
    ::korvel::test::choose(&w, QStringLiteral("mnucomput"));
    start->close();
    // programEnds is kept by the fixture; closing the start window must end the program even
    // though the main window merely hides.
    EXPECT_EQ(programEnds, 1);
}

TEST_F(StartWindowTest, ExitAndClosingTheMainWindowEndTheProgram) {
    Frmain& w = choose(0);
    ::korvel::test::choose(&w, QStringLiteral("mnuabout"));
    ::korvel::test::choose(&w, QStringLiteral("mnuexit"));
    EXPECT_EQ(programEnds, 1);
    EXPECT_FALSE(w.aboutBox()->isVisible()) << "the about box closes with the program";
    w.show();
    w.close();
    // Closing the main window is a second, separate way to end, so the count reaches 2.
    EXPECT_EQ(programEnds, 2);
}

TEST_F(StartWindowTest, AboutBoxIsShownHiddenAndShownAgainAsOneWindow) {
    Frmain& w = choose(0);
    // The about box is created only when first asked for.
    EXPECT_EQ(w.aboutBox(), nullptr);
    ::korvel::test::choose(&w, QStringLiteral("mnuabout"));
    Frmabout* box = w.aboutBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(box->windowTitle(), QString(15, QLatin1Char(' ')) + QStringLiteral("KORVEL"));
    EXPECT_EQ(box->width(), Twips::toPx(4455));
    EXPECT_EQ(box->height(), Twips::toPx(3000));
    EXPECT_EQ(box->Label1->text(),
              QStringLiteral("    衷心感谢你使用本软件，有不完善之处请你多包涵！"));
    EXPECT_TRUE(box->Label2->text().startsWith(QStringLiteral("欢迎来信：")));
    EXPECT_TRUE(box->Label3->text().startsWith(QStringLiteral("--")));
    EXPECT_EQ(box->Label5->text(), QStringLiteral("2001.3.1"));
    EXPECT_EQ(box->Label4->text(), QStringLiteral("关闭"));

    // The event is built at the label's centre with its matching global position from mapToGlobal.
    const QPointF centre = QRectF(box->Label4->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, box->Label4->mapToGlobal(centre),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, box->Label4->mapToGlobal(centre),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers at once, so the box's visibility can be checked straight after the
    // release.
    QApplication::sendEvent(box->Label4, &press);
    QApplication::sendEvent(box->Label4, &release);
    EXPECT_FALSE(box->isVisible());

    ::korvel::test::choose(&w, QStringLiteral("mnuabout"));
    EXPECT_EQ(w.aboutBox(), box);
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Counts top-level about boxes to show that the second command showed the same box instead of
    // building another.
    int boxes = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        boxes += qobject_cast<Frmabout*>(top) != nullptr;
    EXPECT_EQ(boxes, 1);
}

// A click is a press and a release on "关闭": dragging off it before the
// release leaves the box shown.
TEST_F(StartWindowTest, CloseLabelHidesOnlyOnAClick) {
    Frmain& w = choose(0);
    ::korvel::test::choose(&w, QStringLiteral("mnuabout"));
    QLabel* close = w.aboutBox()->Label4;
    // A press carries LeftButton in its buttons; a release carries NoButton, as buttons holds the
    // state after the event.
    const auto button = [&](QEvent::Type type, QPointF at) {
        QMouseEvent event(type, at, close->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(close, &event);
    };
    const QPointF centre = QRectF(close->rect()).center();
    button(QEvent::MouseButtonPress, centre);
    // One label width left of the centre is off the label: a label 40 wide has its centre at x 20,
    // so the release lands at x -20.
    button(QEvent::MouseButtonRelease, centre - QPointF(close->width(), 0));
    EXPECT_TRUE(w.aboutBox()->isVisible());
    button(QEvent::MouseButtonPress, centre);
    button(QEvent::MouseButtonRelease, centre);
    EXPECT_FALSE(w.aboutBox()->isVisible());
}

TEST_F(StartWindowTest, CloseLabelHighlightsUnderTheMouse) {
    Frmain& w = choose(0);
    ::korvel::test::choose(&w, QStringLiteral("mnuabout"));
    Frmabout& box = *w.aboutBox();
    // Pairs the label's text colour with its background colour.
    const auto colours = [&] {
        const QPalette p = box.Label4->palette();
        return std::pair{p.color(QPalette::WindowText), p.color(QPalette::Window)};
    };
    EXPECT_EQ(colours().second, QColor(255, 255, 192));
    EXPECT_EQ(colours().first, box.palette().color(QPalette::WindowText));
    moveMouseOver(box.Label4);
    // Under the mouse the label turns purple on light cyan.
    EXPECT_EQ(colours(), std::pair(QColor(128, 0, 128), QColor(192, 255, 255)));
    moveMouseOver(box.Picture1);
    // Leaving the label for Picture1 gives green text on the yellow background, not the box's text
    // colour it began with.
    EXPECT_EQ(colours(), std::pair(QColor(0, 128, 0), QColor(255, 255, 192)));
}

class CalculatorTest : public ProgramTest {
  protected:
    // PATH is saved before each test and restored after, since these tests rewrite it for the
    // whole process.
    void SetUp() override {
        ProgramTest::SetUp();
        savedPath = qgetenv("PATH");
    }
    void TearDown() override {
        qputenv("PATH", savedPath);
        ProgramTest::TearDown();
    }
    QByteArray savedPath;
    // Each test gets a fresh directory, removed when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(CalculatorTest, NoCalculatorOnThePathGivesAClearMessage) {
    ASSERT_TRUE(dir.isValid());
    // PATH then holds only the empty directory, so no calculator program can be found.
    qputenv("PATH", dir.path().toLocal8Bit());
    Frmain& w = choose(0);
    // The answer is queued before the menu command raises its message.
    dialogs.answer(MsgAnswer::Ok);
    ::korvel::test::choose(&w, QStringLiteral("mnucalc"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].prompt,
              QStringLiteral("没有找到计算器程序。\n请安装以下任一程序：gnome-calculator、kcalc、"
                             "galculator、mate-calc、qalculate-gtk、xcalc。"));
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("计算器"));
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Information);
    EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::Ok);
}

// A stand-in calculator on PATH records that it was started.
TEST_F(CalculatorTest, FirstCalculatorOnThePathIsStartedDetached) {
    ASSERT_TRUE(dir.isValid());
    const QString marker = dir.filePath(QStringLiteral("started"));
    for (const char* name : {"galculator", "xcalc"}) {
        QFile script(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // Written aside and renamed, so the test never reads a half-written file.
        script.write("#!/bin/sh\necho ");
        script.write(name);
        // The script writes its own name and its argument count to a .part file and renames that
        // to the marker once written.
        script.write(" \"$#\" > '" + marker.toLocal8Bit() + ".part' && mv '" +
                     marker.toLocal8Bit() + ".part' '" + marker.toLocal8Bit() + "'\n");
        script.close();
        // Owner-executable, so a PATH search can run the script.
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                              QFileDevice::ExeOwner);
    }
    // The temporary directory comes first, with the system directories after it.
    qputenv("PATH", dir.path().toLocal8Bit() + ":/usr/bin:/bin");
    if (!Calculator::find().startsWith(dir.path()))
        GTEST_SKIP() << "a real calculator is installed";
    Frmain& w = choose(0);
    ::korvel::test::choose(&w, QStringLiteral("mnucalc"));
    EXPECT_TRUE(dialogs.messages.empty());
    // The calculator is started detached with no handle to wait on, so the test polls for the
    // marker for up to 10 seconds in 20 ms steps.
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(marker) && waited.elapsed() < 10000) QThread::msleep(20);
    QFile result(marker);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly)) << "the calculator was not started";
    // "galculator 0" means galculator was started with no arguments ($# is 0).
    EXPECT_EQ(result.readAll().trimmed(), QByteArray("galculator 0"));
}

}  // namespace
}  // namespace korvel::test
