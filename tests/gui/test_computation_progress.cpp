// The progress dialog of a long computation: it says which load case is
// solved and then that the report is shown, and a short computation shows
// nothing new.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QStringList>

#include "gui_fixture.h"
#include "gui_helpers.h"
#include "shell/computation_progress.h"

namespace korvel::test {
namespace {

// Records every text the progress dialog showed while it existed.
class ProgressWatch : public QObject {
  public:
    ProgressWatch() { qApp->installEventFilter(this); }
    ~ProgressWatch() override { qApp->removeEventFilter(this); }
    QStringList labels;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QProgressDialog*>(watched);
        if (dialog != nullptr && dialog->objectName() == QStringLiteral("Progcompute") &&
            dialog->isVisible() && !labels.contains(dialog->labelText())) {
            labels << dialog->labelText();
        }
        return QObject::eventFilter(watched, event);
    }
};

class ProgressTest : public ProgramTest {
  protected:
    void TearDown() override {
        ComputationProgress::delayMs = 500;
        ProgramTest::TearDown();
    }
    void computeExample() {
        choose(0);
        main().Tsend1->setPlainText(kExamplePaneText);
        dialogs.answer(MsgAnswer::Yes);
        control<QPushButton>(&main(), QStringLiteral("Comend")).click();
    }
};

TEST_F(ProgressTest, AShortComputationShowsNothingNew) {
    ProgressWatch watch;
    computeExample();
    ASSERT_TRUE(main().hasReport());
    EXPECT_TRUE(watch.labels.isEmpty()) << watch.labels.join(QLatin1Char('|')).toStdString();
}

TEST_F(ProgressTest, ALongOneTellsTheLoadCaseThenTheReportAndCloses) {
    ComputationProgress::delayMs = 0;
    ProgressWatch watch;
    computeExample();
    ASSERT_TRUE(main().hasReport());
    EXPECT_EQ(watch.labels, (QStringList{QStringLiteral("正在计算：荷载情况 1 / 1"),
                                         QStringLiteral("正在显示计算书…")}));
    EXPECT_EQ(main().findChild<QProgressDialog*>(QStringLiteral("Progcompute")), nullptr)
        << "closed when the computation ended";
}

}  // namespace
}  // namespace korvel::test
