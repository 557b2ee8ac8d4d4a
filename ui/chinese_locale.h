// The locale of every date and number the program shows: Chinese, whatever
// the system's locale, as every text of the program is.
#pragma once

#include <QLocale>

namespace korvel {

inline QLocale chineseLocale() { return QLocale(QLocale::Chinese, QLocale::China); }

}  // namespace korvel
