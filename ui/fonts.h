// Fonts that show Chinese: a CJK sans serif for the controls and a CJK
// fixed-pitch face for the text panes, in which a Chinese character takes
// exactly two columns so that the report's columns line up.
#pragma once

#include <QFont>

namespace korvel {

QFont uiFont();
QFont paneFont();
QFont bannerFont();

}  // namespace korvel
