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

}  // namespace korvel::test
