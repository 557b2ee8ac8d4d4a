// Count fields that are fixed once stored are shown locked.
#pragma once

class QLineEdit;

namespace korvel {

// A field the user may no longer change: read-only, text blue on pink.
void lockField(QLineEdit* field);
// Editable again, in the system's window colours.
void unlockField(QLineEdit* field);

}  // namespace korvel
