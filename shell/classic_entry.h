// The format guide of the classic text input.
#pragma once

#include <QString>

namespace korvel {

// The column headings of every record group of the raw data text, each
// table followed by three dotted sample lines; lines joined by one line
// feed, none before the first or after the last.
QString buildFormatText();

}  // namespace korvel
