// The program as a user meets it: the start window with the scripted
// dialogs, and the main window that the first choice creates.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <memory>

#include "fake_dialogs.h"
#include "shell/fmodel.h"
#include "shell/frmain.h"

namespace korvel::test {

// The raw data text of a two-member frame: node 1 at (0, 0) and node 3 at
// (6, 4) fixed, a horizontal force of 10 at node 2, a distributed load of 5
// over the whole of element 2.
inline const QString kExampleText = QStringLiteral(
    "\"平面刚结构1\",\"VS-100\",\"\"\n"
    "200,2,3,6,1\n"
    "1,2,1,2\n"
    "2,3,1,2\n"
    "0,0\n"
    "0,4\n"
    "6,4\n"
    "11,0\n"
    "12,0\n"
    "13,0\n"
    "31,0\n"
    "32,0\n"
    "33,0\n"
    "1\n"
    "2,10,0,0\n"
    "1\n"
    "2,4,5,6\n");

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Chooses a mode in the start window as a user would: 0 "古典式", 1 "现代式".
    Frmain& choose(int mode);
    // The main window; the test fails if no mode has been chosen yet.
    Frmain& main();

    FakeDialogs dialogs;
    FakePrinter printer;
    std::unique_ptr<Fmodel> start;
    int programEnds = 0;
};

}  // namespace korvel::test
