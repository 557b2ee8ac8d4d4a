// The application-wide set-up of the desktop program: its names, icon and
// font, Qt's own texts in Chinese, and that hiding a window never ends it.
#pragma once

namespace korvel {

// Call once, after the QApplication is created and before any window.
void setUpApplication();

// Installs Qt's Simplified Chinese translations (the standard buttons, the
// file dialogs); returns false when they are not installed on the system.
bool installQtTranslations();

}  // namespace korvel
