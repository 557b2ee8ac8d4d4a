/*
 * The guided road is driven through its named controls. SetUp chooses the second mode and keeps
 * its main window in w for every helper. Fields are emptied and then retyped key by key. Pictures
 * are chosen by setting the combo's index and emitting its activation. Each question box is
 * answered by queuing an answer on the fake dialogs just before the click that raises it. walkTo
 * replays the first texts panel by panel and returns as soon as the requested step is reached.
 */
#include "guided_road.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTreeWidget>

#include "gui_helpers.h"

namespace korvel::test {

void GuidedTest::SetUp() {
    ProgramTest::SetUp();
    w = &choose(1);
}

void GuidedTest::fill(const QString& name, const QString& text) {
    QWidget& field = control(w, name);
    if (auto* line = qobject_cast<QLineEdit*>(&field)) {
        // Selecting all and deleting empties a line edit, or an editable combo's line edit, so the
        // typed text replaces the old value instead of being appended to it.
        line->selectAll();
        line->del();
    } else if (auto* box = qobject_cast<QComboBox*>(&field)) {
        box->lineEdit()->selectAll();
        box->lineEdit()->del();
    }
    typeInto(w, name, text);
}

void GuidedTest::pick(const QString& name, int position) {
    QComboBox& box = combo(name);
    if (!shownIn(box)) throw ControlError("control " + name.toStdString() + " is hidden");
    // The position counts from 1 and the index from 0, so position 2 selects index 1.
    // setCurrentIndex does not emit activated, so it is emitted here as a user's choice would emit
    // it.
    box.setCurrentIndex(position - 1);
    Q_EMIT box.activated(position - 1);
}

void GuidedTest::confirm() { click(w, arrayName("Cominput", 0)); }
void GuidedTest::next() { click(w, arrayName("Cominput", 1)); }

void GuidedTest::confirmControlData(MsgAnswer answer) {
    // The answer must be queued before the click, because the click is what raises the question.
    dialogs.answer(answer);
    confirm();
}

void GuidedTest::confirmLoadCount(const QString& button, const QString& count, MsgAnswer answer) {
    // Comyes2 takes its count from T6(0); any other button takes it from T7(0).
    fill(button == QStringLiteral("Comyes2") ? arrayName("T6", 0) : arrayName("T7", 0), count);
    dialogs.answer(answer);
    click(w, button);
}

// The frame of the first texts: members 1-2 and 2-3 with the first area and
// inertia, nodes (0,0), (0,4), (6,4) as the node sketch shows them, node 1
// fixed by three support rows, the first nodal-load row at node 3 and the
// first member-load row as a horizontal force on member 1.
void GuidedTest::walkTo(int step) {
    confirm();  // title
    if (step <= 1) return;
    confirmControlData();
    if (step <= 2) return;
    next();
    // The second member row joins nodes 2 and 3.
    fill(arrayName("C3", 0), QStringLiteral("2"));
    fill(arrayName("C3", 1), QStringLiteral("3"));
    next();
    confirm();
    if (step <= 3) return;
    const char* coordinates[3][2] = {{"0", "0"}, {"0", "4"}, {"6", "4"}};
    for (const auto& xy : coordinates) {
        fill(arrayName("T4", 0), QString::fromLatin1(xy[0]));
        fill(arrayName("T4", 1), QString::fromLatin1(xy[1]));
        next();
    }
    confirm();
    if (step <= 4) return;
    // Types 1 to 3 are picked, one per support row at node 1.
    for (int type = 1; type <= 3; ++type) {
        pick(QStringLiteral("ICombo1"), type);
        next();
    }
    confirm();
    // There is no stop of its own for step 5: asking for 5 or for 6 both end here, after the
    // supports are confirmed.
    if (step <= 6) return;
    confirmLoadCount(QStringLiteral("Comyes2"), QStringLiteral("1"));
    fill(QStringLiteral("C6"), QStringLiteral("3"));
    next();
    confirm();
    if (step <= 7) return;
    confirmLoadCount(QStringLiteral("Comyes1"), QStringLiteral("1"));
    pick(QStringLiteral("ICombo2"), 1);
    next();
    // Queued for the check question that the final confirm raises.
    dialogs.answer(MsgAnswer::Ok);  // "请你核对各项数据"
    confirm();
}

QString GuidedTest::caption() { return control<QGroupBox>(w, QStringLiteral("F1")).title(); }

QComboBox& GuidedTest::combo(const QString& name) { return control<QComboBox>(w, name); }

bool GuidedTest::shown(const QString& name) { return shownIn(control(w, name)); }

const MessageCall& GuidedTest::lastMessage() {
    // Throws rather than calling back() on an empty list.
    if (dialogs.messages.empty()) throw ControlError("no message box came up");
    return dialogs.messages.back();
}

// Only %1 varies; it takes `date`, and the rest of the text is fixed.
QString firstTextsRawData(const QString& date) {
    return QStringLiteral(
               "\"平面刚结构1\",\"VS-100\",\"%1\"\n"
               "2.1e8,2,3,3,1\n"
               "1,2,102e-4,32240e-8\n"
               "2,3,102e-4,32240e-8\n"
               "0,0\n0,4\n6,4\n"
               "11,0\n12,0\n13,0\n"
               "1\n3,0,-20,0\n"
               "1\n1,1,-40,2\n")
        .arg(date);
}

}  // namespace korvel::test
