// The guided road as a user walks it: "现代式" in the start window, then
// fields typed, pictures picked and "确定" / "下一个" clicked by name.
#pragma once

#include <QString>

#include "gui_fixture.h"

class QComboBox;
class QTreeWidget;

namespace korvel::test {

class GuidedTest : public ProgramTest {
  protected:
    void SetUp() override;

    // Replaces the text of the field `name` ("T3(0)", "C5") by typing it.
    void fill(const QString& name, const QString& text);
    // Picks the picture at `position` (from 1) of ICombo1 or ICombo2.
    void pick(const QString& combo, int position);
    // "确定" (Cominput(0)) and "下一个" (Cominput(1)).
    void confirm();
    void next();
    // The question of a count or of the control data answered `answer`.
    void confirmControlData(MsgAnswer answer = MsgAnswer::Yes);
    void confirmLoadCount(const QString& button, const QString& count,
                          MsgAnswer answer = MsgAnswer::Yes);

    // Walks to the panel of the given step, entering the first texts on the
    // way: 1 control data, 2 members, 3 nodes, 4 supports, 6 nodal loads,
    // 7 member loads, 8 review.
    void walkTo(int step);

    QString caption();
    QComboBox& combo(const QString& name);
    bool shown(const QString& name);
    // The last message box, which the test expects to exist.
    const MessageCall& lastMessage();

    Frmain* w = nullptr;
};

// The raw data text of the model that walkTo(8) enters, with `date` as its
// third heading.
QString firstTextsRawData(const QString& date);

}  // namespace korvel::test
