// Building the main window's own controls: the text panel Picout, the
// banner and the menu bar. The guided panel is built in frmplan_build.cpp.
#pragma once

#include <QColor>

#include "ui/controls.h"

class QMenuBar;
class QWidget;

namespace korvel {

// The background of the window and of its panels.
inline const QColor kPanelColor(255, 224, 192);

// Fills `w` with `color` as its background.
void setBackground(QWidget* w, const QColor& color);
void setTextColor(QWidget* w, const QColor& color);

void buildPicout(QWidget* window, PicoutControls& c);
QLabel* buildBanner(QWidget* window);
void buildMenus(QMenuBar* bar, MenuControls& c);

}  // namespace korvel
