// Building the guided input panel Frmplan: the step list, the input frame
// F1 with the seven pages P(0)..P(6), and the list frame F2, every control
// in its state at the window's creation.
#pragma once

#include "ui/controls.h"

class QWidget;

namespace korvel {

void buildFrmplan(QWidget* window, FrmplanControls& c);
// The seven input pages inside F1 (frmplan_pages.cpp).
void buildPages(FrmplanControls& c);

}  // namespace korvel
