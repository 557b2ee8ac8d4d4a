/*
 * Switches a line edit between a read-only state with a fixed pink base and blue text and an
 * editable state with its default colours.
 */
#include "ui/locked_field.h"

#include <QColor>
#include <QLineEdit>
#include <QPalette>

namespace korvel {

namespace {

const QColor kLockedBase(255, 192, 255);
const QColor kLockedText(0, 0, 255);

}  // namespace

void lockField(QLineEdit* field) {
    field->setReadOnly(true);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, kLockedBase);
    palette.setColor(QPalette::Text, kLockedText);
    field->setPalette(palette);
}

void unlockField(QLineEdit* field) {
    field->setReadOnly(false);
    // An empty palette lets the widget fall back to its inherited colours, undoing both colours
    // set by lockField.
    field->setPalette(QPalette());
}

}  // namespace korvel
