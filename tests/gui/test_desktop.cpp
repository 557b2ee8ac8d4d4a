// The main window as a desktop program: Qt's own texts in Chinese, message
// boxes on their window with the reason shown, a window that grows with its
// panes, raw data files opened from the command line or dropped on the
// window, and a long report set into the hidden mirror only when read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

#include "gui_fixture.h"
#include "gui_helpers.h"
#include "shell/application.h"
#include "ui/dialogs.h"
#include "ui/mirror_pane.h"
#include "ui/twips.h"

namespace korvel::test {
namespace {

TEST(QtTranslations, StandardButtonsSpeakChinese) {
    ASSERT_TRUE(installQtTranslations()) << "qt6-translations-l10n is not installed";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
    QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
    EXPECT_NE(box.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Yes"));
}

// The real message box, looked at while it is up and then closed.
class QtMessageBox : public ProgramTest {
  protected:
    struct Seen {
        QWidget* parent = nullptr;
        QString text, informative, detailed;
    };
    Seen showAndLook(QtDialogs& qt, const QString& reason) {
        Seen seen;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            seen = {box->parentWidget(), box->text(), box->informativeText(), box->detailedText()};
            box->accept();
        });
        qt.message(QStringLiteral("数据有误，请你检查！"), QStringLiteral("计算出错："),
                   MsgIcon::Critical, MsgButtons::Ok, reason);
        return seen;
    }
};

TEST_F(QtMessageBox, ShowsTheReasonAtOnceOverItsWindow) {
    Frmain& w = choose(0);
    QtDialogs qt;
    const Seen seen = showAndLook(qt, QStringLiteral("结构可变：结点 2 的 X 方向没有足够的约束"));
    EXPECT_EQ(seen.text, QStringLiteral("数据有误，请你检查！"));
    EXPECT_EQ(seen.informative, QStringLiteral("结构可变：结点 2 的 X 方向没有足够的约束"));
    EXPECT_TRUE(seen.detailed.isEmpty()) << "nothing hidden behind a details button";
    EXPECT_EQ(seen.parent, &w) << "centred on the main window, not on the screen";
}

class DesktopTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(dir.isValid());
    }
    QString writeFile(const char* name, const QString& text) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        return path;
    }
    void drop(QWidget* target, const QString& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted()) return;
        QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
    }
    QTemporaryDir dir;
};

TEST_F(DesktopTest, FileNamedAtStartUpOpensOnTheClassicRoad) {
    const QString path = writeFile("frame.dat", kExamplePaneText);
    ASSERT_TRUE(start->openDataFile(path));
    Frmain& w = main();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(start->isVisible());
    EXPECT_EQ(w.Tsend1->toPlainText(), kExamplePaneText);
    EXPECT_EQ(w.Tsend2->toPlainText(), kExamplePaneText);
    EXPECT_EQ(w.L1->text(), QStringLiteral("数据修改区"));
    EXPECT_EQ(w.L11->text(), QStringLiteral("原文件区"));
    EXPECT_FALSE(w.Frmplan->isVisible());
    EXPECT_TRUE(dialogs.messages.empty());
    // The next open dialog starts at that file.
    EXPECT_EQ(w.sfile->request.fileName, path);
}

// A pipe or a device named on the command line would block the program
// in its reading: it is refused as an unreadable file is.
TEST_F(DesktopTest, UnreadableFileNamedAtStartUpSaysWhyAndKeepsTheStartWindow) {
    const QString fifo = dir.filePath(QStringLiteral("pipe.dat"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& path : {dir.filePath(QStringLiteral("missing.dat")), fifo,
                                QStringLiteral("/dev/zero"), QStringLiteral("/proc/self/status")}) {
        dialogs.answer(MsgAnswer::Ok);
        EXPECT_FALSE(start->openDataFile(path));
        ASSERT_FALSE(dialogs.messages.empty());
        const MessageCall& m = dialogs.messages.back();
        EXPECT_TRUE(m.prompt.startsWith(QStringLiteral("数据文件未能置入")));
        EXPECT_TRUE(m.reason.contains(path)) << m.reason.toStdString();
        EXPECT_TRUE(start->isVisible());
        EXPECT_FALSE(main().isVisible());
    }
    EXPECT_EQ(dialogs.messages.size(), 4u);
}

TEST_F(DesktopTest, DroppedDataFileLoadsAsTheMenuCommandDoes) {
    Frmain& w = choose(0);
    typeInto(&w, QStringLiteral("Tsend1"), QStringLiteral("typed"));
    const QString path = writeFile("dropped.dat", kExamplePaneText);
    drop(w.Tsend1->viewport(), path);
    EXPECT_EQ(w.Tsend1->toPlainText(), kExamplePaneText) << "loaded, not its name inserted";
    EXPECT_EQ(w.L11->text(), QStringLiteral("原文件区"));

    // Another kind of file, and a .dat file that cannot be read, change nothing.
    drop(&w, writeFile("notes.txt", QStringLiteral("x")));
    EXPECT_EQ(w.Tsend1->toPlainText(), kExamplePaneText);
    const QString gone = writeFile("gone.dat", QStringLiteral("x"));
    QFile::remove(gone);
    dialogs.answer(MsgAnswer::Ok);
    drop(&w, gone);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(w.Tsend1->toPlainText(), kExamplePaneText);
}

TEST_F(DesktopTest, PanesAndListsGrowWithTheWindow) {
    Frmain& w = choose(0);
    const int paneWidth = w.Tsend1->width();
    const int paneHeight = w.Tsend1->height();
    const int listWidth = w.lvListView[0]->width();
    w.resize(w.width() + 400, w.height() + 200);
    QApplication::processEvents();
    EXPECT_EQ(w.Tsend1->width(), paneWidth + 200) << "two panes share the extra width";
    EXPECT_EQ(w.Tsend1->height(), paneHeight + 200);
    EXPECT_EQ(w.Tsend2->x() + w.Tsend2->width(),
              w.Picout->width() - (Twips::toPx(8895) - Twips::toPx(4680 + 4215)));
    EXPECT_EQ(w.lvListView[0]->width(), listWidth + 400);
    // The geometry in twips reads as the program set it, so the pane
    // toggle still tells one pane from two.
    EXPECT_EQ(Twips::width(w.Tsend1), 4455);
    click(&w, QStringLiteral("Comsee"));
    EXPECT_EQ(Twips::width(w.Tsend1), 8795);
    EXPECT_EQ(w.Tsend1->width(), Twips::toPx(8795) + 400) << "one pane takes all of it";
    click(&w, QStringLiteral("Comsee"));
    EXPECT_EQ(Twips::width(w.Tsend1), 4455);

    // Back at the start size every control stands where it started.
    w.resize(w.width() - 400, w.height() - 200);
    QApplication::processEvents();
    EXPECT_EQ(w.Tsend1->width(), paneWidth);
    EXPECT_EQ(w.Tsend1->height(), paneHeight);
}

TEST_F(DesktopTest, LayoutsStillSetTheirSizes) {
    Frmain& w = choose(1);
    w.resize(w.width() + 300, w.height());
    w.mlayout();
    EXPECT_EQ(Twips::windowHeight(&w), 8500);
    EXPECT_EQ(Twips::height(w.lvListView[0]), 2800);
    w.baselayout();
    EXPECT_EQ(Twips::windowHeight(&w), 8500) << "a shown window keeps its height";
    EXPECT_EQ(Twips::height(w.lvListView[3]), 1100);
    EXPECT_EQ(Twips::top(w.Picleck), 240);
    EXPECT_EQ(w.lvListView[0]->width(), Twips::toPx(7000) + 300);
}

TEST_F(DesktopTest, ReportReachesTheMirrorOnlyWhenRead) {
    Frmain& w = choose(0);
    typeInto(&w, QStringLiteral("Tsend1"), kExamplePaneText);
    dialogs.answer(MsgAnswer::Yes);
    click(&w, QStringLiteral("Comend"));
    const QString report = w.Tsend1->toPlainText();
    ASSERT_TRUE(report.contains(QStringLiteral("结果输出")));
    EXPECT_TRUE(w.mirror()->hasPendingText());
    (void)w.grab();  // paints every pane, the covered Tsend too
    EXPECT_TRUE(w.Tsend->document()->isEmpty()) << "not filled while nobody can see it";
    // Printing reads Tsend: it prints the report.
    ::korvel::test::choose(&w, QStringLiteral("mnuprint"));
    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_EQ(printer.printed[0], report + QLatin1Char('\n'));
    EXPECT_EQ(w.Tsend->toPlainText(), report);
    EXPECT_FALSE(w.mirror()->hasPendingText());
}

TEST_F(DesktopTest, MirrorIsFilledOnceItCanBeSeen) {
    Frmain& w = choose(0);
    typeInto(&w, QStringLiteral("Tsend1"), kExamplePaneText);
    dialogs.answer(MsgAnswer::Yes);
    click(&w, QStringLiteral("Comend"));
    click(&w, QStringLiteral("Comsee"));  // two panes: Tsend2 covers Tsend
    (void)w.grab();
    EXPECT_TRUE(w.mirror()->hasPendingText());
    w.Tsend2->setVisible(false);
    (void)w.grab();
    EXPECT_FALSE(w.mirror()->hasPendingText());
    EXPECT_EQ(w.Tsend->toPlainText(), w.Tsend1->toPlainText());
}

TEST_F(DesktopTest, TextSetIntoTheMirrorReplacesAKeptReport) {
    Frmain& w = choose(0);
    w.mirror()->setPendingText(QStringLiteral("report"));
    w.Tsend->setPlainText(QStringLiteral("raw"));
    EXPECT_EQ(w.mirror()->text(), QStringLiteral("raw"));
    // Emptying the box drops a kept report as well.
    w.mirror()->setPendingText(QStringLiteral("report"));
    w.Tsend->setPlainText(QString());
    EXPECT_TRUE(w.mirror()->text().isEmpty());
}

}  // namespace
}  // namespace korvel::test
