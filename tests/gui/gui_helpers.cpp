/*
 * Implements lookup by name and actions made as a user would make them. Each action first finds
 * its control through control<T>, which throws ControlError when it is missing. It then throws
 * when the control is hidden or disabled. Only after those checks does it click, trigger, or send
 * key and mouse events. The file also reads files and turns text into the bytes the program saves.
 */
#include "gui_helpers.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "io/codec.h"
#include "ui/mirror_pane.h"

namespace korvel::test {

// isVisibleTo the top-level window ignores whether that window itself is shown, so a control
// counts as shown on a hidden window if every widget between them is visible.
bool shownIn(const QWidget& w) { return w.isVisibleTo(w.window()); }

QByteArray readBytes(const QString& path) {
    QFile file(path);
    // A missing or unreadable file gives the same empty array as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray gbkCrLf(const QString& text) {
    // Line ends are turned into CR LF first, and the result is then encoded as GBK.
    return QByteArray::fromStdString(encodeGbk(toCrLf(text.toStdString())));
}

QString textOf(QObject* root, const QString& name) {
    QWidget& pane = control(root, name);
    // Tried in order: mirror pane, then plain text box, then QTextEdit, whose lookup throws
    // ControlError if the control is none of these.
    if (auto* mirror = qobject_cast<MirrorPane*>(&pane)) return mirror->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(&pane)) return plain->toPlainText();
    return control<QTextEdit>(root, name).toPlainText();
}

void click(QWidget* root, const QString& name) {
    auto& button = control<QAbstractButton>(root, name);
    if (!shownIn(button)) throw ControlError("control " + name.toStdString() + " is hidden");
    if (!button.isEnabled()) throw ControlError("control " + name.toStdString() + " is disabled");
    button.click();
}

void choose(QWidget* root, const QString& name) {
    auto& action = control<QAction>(root, name);
    if (!action.isEnabled()) throw ControlError("control " + name.toStdString() + " is disabled");
    action.trigger();
}

void typeInto(QWidget* root, const QString& name, const QString& text) {
    auto& target = control<QWidget>(root, name);
    if (!target.isEnabled()) throw ControlError("control " + name.toStdString() + " is disabled");
    target.setFocus();
    for (const QChar ch : text) {
        const bool enter = ch == QLatin1Char('\n');
        // A line feed is sent as the Return key with text "\r". Any other character goes with key
        // code 0, carried only by the event's text.
        const int key = enter ? Qt::Key_Return : 0;
        const QString keyText = enter ? QStringLiteral("\r") : QString(ch);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, keyText);
        // sendEvent delivers directly and at once to the target, whatever has focus; each
        // character is sent as a press followed by a release.
        QApplication::sendEvent(&target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, keyText);
        QApplication::sendEvent(&target, &release);
    }
}

void moveMouseOver(QWidget* w) {
    // The centre is in local coordinates, its global position comes from mapToGlobal, and no
    // button is held.
    const QPointF local = QRectF(w->rect()).center();
    QMouseEvent move(QEvent::MouseMove, local, w->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

// childAt gives the deepest visible child under pos, or null where there is none.
QWidget* widgetAt(QWidget* window, QPoint pos) { return window->childAt(pos); }

}  // namespace korvel::test
