#pragma once

#include <QString>

namespace korvel::test {

// Computes the example frame on the classic road and saves a picture of the
// main window in the results state as `path` (PNG). Returns the exit status.
int saveResultsScreenshot(const QString& path);

// Saves pictures of every window into `dir`: start.png, classic.png,
// classic_guide.png, about.png, guided_p0.png ... guided_p6.png (the seven
// panels of the guided road), review.png, review_row.png and results.png.
// Returns the exit status.
int saveAllScreenshots(const QString& dir);

// Saves pictures of the whole screen into `dir`, Qt's texts in Chinese:
// error_reason.png (a computation error with its reason, the faulty line
// marked behind it), maximized_report.png (the maximized main window with a
// report) and file_dialog.png (the open dialog). Run under a window manager.
int saveDesktopScreenshots(const QString& dir);

}  // namespace korvel::test
