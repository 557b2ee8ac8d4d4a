/*
 * Each test gets a fresh start window built on the fake dialogs and printer, which counts how
 * often the program ends; the main window is reached only after a mode is chosen, and coreReport
 * gets the core's report directly, without any window.
 */
#include "gui_fixture.h"

#include <QTreeWidget>

#include "analysis/driver.h"
#include "gui_helpers.h"
#include "rawdata/raw_reader.h"
#include "report/report.h"
#include "shell/computation.h"
#include "ui/pane_text.h"

namespace korvel::test {

void ProgramTest::SetUp() {
    start = std::make_unique<Fmodel>(dialogs, printer);
    // Each call of the end callback adds one to programEnds, so a test can check how many times
    // the program tried to end.
    start->setProgramEnd([this] { ++programEnds; });
    start->show();
}

void ProgramTest::TearDown() { start.reset(); }

Frmain& ProgramTest::choose(int mode) {
    click(start.get(), arrayName("Comfs", mode));
    return main();
}

Frmain& ProgramTest::main() {
    // Throws ControlError when no mode has been chosen yet, instead of dereferencing a null main
    // window.
    if (start->mainWindow() == nullptr) throw ControlError("the main window does not exist");
    return *start->mainWindow();
}

QTreeWidget& ProgramTest::list(int n) { return control<QTreeWidget>(&main(), "lvListView", n); }

// Parses the text into a Frame, runs the analysis and renders the report as pane text, so a test
// can compare a pane with it.
QString coreReport(const QString& text) {
    Frame f;
    giandata(f, text.toStdString());
    Report report;
    runAnalysis(f, report);
    return paneText(report);
}

}  // namespace korvel::test
