// The application-wide set-up of the desktop program: its names, icon and
// font, and that hiding a window never ends it.
#pragma once

namespace korvel {

// Call once, after the QApplication is created and before any window.
void setUpApplication();

}  // namespace korvel
