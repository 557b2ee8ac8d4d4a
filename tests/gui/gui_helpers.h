// Finding and driving controls by name as a user would. A missing, hidden
// or disabled control fails the test with its name instead of crashing.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QByteArray>
#include <QString>
#include <QWidget>
#include <stdexcept>
#include <string>

#include "ui/control_names.h"

namespace korvel::test {

class ControlError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The control named `name` under `root` (root itself included).
template <class T = QWidget>
T& control(QObject* root, const QString& name) {
    if (root->objectName() == name) {
        if (auto* self = qobject_cast<T*>(root)) return *self;
    }
    T* found = root->findChild<T*>(name);
    if (found == nullptr) {
        throw ControlError("control " + name.toStdString() + " does not exist");
    }
    return *found;
}

// An element of a control array: control<QPushButton>(w, "Cominput", 1).
template <class T = QWidget>
T& control(QObject* root, const char* name, int index) {
    return control<T>(root, arrayName(name, index));
}

// Whether the user could see the control if its window were shown.
bool shownIn(const QWidget& w);

// Clicks a button as a user would; it must be visible and enabled.
void click(QWidget* root, const QString& name);
// Chooses a menu item; it must be enabled.
void choose(QWidget* root, const QString& name);
// Types `text` key by key into the focused control `name` (a line feed is Return).
void typeInto(QWidget* root, const QString& name, const QString& text);
// Moves the mouse over `w` (a move event at its centre).
void moveMouseOver(QWidget* w);

// The text of the pane `name` as the program reads it: a plain or rich text
// box, or the report's mirror Tsend (filled first, as printing reads it).
QString textOf(QObject* root, const QString& name);

// The bytes of a file, empty when it cannot be read.
QByteArray readBytes(const QString& path);
// `text` as the program saves it: GBK with CR LF line ends.
QByteArray gbkCrLf(const QString& text);

// The widget the user sees at `pos` (in `window`'s coordinates).
QWidget* widgetAt(QWidget* window, QPoint pos);

}  // namespace korvel::test
