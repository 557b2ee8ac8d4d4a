// The program as a user meets it: the start window with the scripted
// dialogs, and the main window that the first choice creates.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <memory>

#include "common/example_model.h"
#include "fake_dialogs.h"
#include "shell/fmodel.h"
#include "shell/frmain.h"

class QTreeWidget;

namespace korvel::test {

// The example's raw data text with LF line ends, as a pane holds it.
inline const QString kExamplePaneText = QString::fromStdString(joined(kExampleLines, "\n"));

// The report the core writes for `text`, as a pane shows it.
QString coreReport(const QString& text);

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Chooses a mode in the start window as a user would: 0 "古典式", 1 "现代式".
    Frmain& choose(int mode);
    // The main window; the test fails if no mode has been chosen yet.
    Frmain& main();
    // The data list lvListView(n) of the main window.
    QTreeWidget& list(int n);

    FakeDialogs dialogs;
    FakePrinter printer;
    std::unique_ptr<Fmodel> start;
    int programEnds = 0;
};

}  // namespace korvel::test
