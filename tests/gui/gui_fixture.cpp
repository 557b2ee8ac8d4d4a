#include "gui_fixture.h"

#include "gui_helpers.h"

namespace korvel::test {

void ProgramTest::SetUp() {
    start = std::make_unique<Fmodel>(dialogs, printer);
    start->setProgramEnd([this] { ++programEnds; });
    start->show();
}

void ProgramTest::TearDown() { start.reset(); }

Frmain& ProgramTest::choose(int mode) {
    click(start.get(), arrayName("Comfs", mode));
    return main();
}

Frmain& ProgramTest::main() {
    if (start->mainWindow() == nullptr) throw ControlError("the main window does not exist");
    return *start->mainWindow();
}

}  // namespace korvel::test
