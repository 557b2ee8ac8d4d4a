/*
 * Routes Return and Enter typed in the guided input's fields to a button. The constructor installs
 * this object as event filter on each listed field, and also on the line edit of an editable combo
 * box. eventFilter maps a key's target back to its field and asks buttonFor which usable button to
 * click. A key for which no button is usable goes on to the field unchanged.
 */
#include "guided/enter_key.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "ui/controls.h"

namespace korvel {

namespace {

// A button counts only while it is neither hidden nor disabled, so Enter never clicks a button the
// user could not click.
bool usable(const QPushButton* button) { return !button->isHidden() && button->isEnabled(); }

}  // namespace

EnterKey::EnterKey(FrmplanControls& controls, QObject* parent) : QObject(parent), c_(controls) {
    for (QLineEdit* field : c_.T1) watch(field);
    for (QLineEdit* field : c_.t2) watch(field);
    for (QComboBox* field : c_.C3) watch(field);
    for (QLineEdit* field : c_.T3) watch(field);
    for (QLineEdit* field : c_.T4) watch(field);
    for (QLineEdit* field : c_.T6) watch(field);
    for (QLineEdit* field : c_.T7) watch(field);
    for (QWidget* field : {static_cast<QWidget*>(c_.C5), static_cast<QWidget*>(c_.ICombo1),
                           static_cast<QWidget*>(c_.T5), static_cast<QWidget*>(c_.C6),
                           static_cast<QWidget*>(c_.C7), static_cast<QWidget*>(c_.ICombo2)}) {
        watch(field);
    }
}

// An editable combo box passes its keys on to its line edit, which may
// also have the focus itself.
void EnterKey::watch(QWidget* field) {
    field->installEventFilter(this);
    if (auto* combo = qobject_cast<QComboBox*>(field); combo != nullptr && combo->lineEdit()) {
        combo->lineEdit()->installEventFilter(this);
    }
}

QPushButton* EnterKey::buttonFor(const QObject* field) const {
    // The count fields T6[0] and T7[0] are tried first, so Enter there confirms the count while
    // its own button is usable. Otherwise Cominput[1] is tried before Cominput[0], so when both
    // are usable the row button wins.
    if (field == c_.T6[0] && usable(c_.Comyes2)) return c_.Comyes2;
    if (field == c_.T7[0] && usable(c_.Comyes1)) return c_.Comyes1;
    if (usable(c_.Cominput[1])) return c_.Cominput[1];
    if (usable(c_.Cominput[0])) return c_.Cominput[0];
    return nullptr;
}

bool EnterKey::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    const QObject* field = watched;
    // Keys typed into an editable combo box arrive at its line edit. Mapping them back to the
    // combo box makes buttonFor see the field that was watched.
    if (auto* line = qobject_cast<QLineEdit*>(watched)) {
        if (auto* combo = qobject_cast<QComboBox*>(line->parentWidget())) field = combo;
    }
    QPushButton* button = buttonFor(field);
    if (button == nullptr) return false;
    // Returning true consumes the key, so the field itself never receives this Enter.
    button->click();
    return true;
}

}  // namespace korvel
