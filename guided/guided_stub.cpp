// TEMPORARY link stub: the guided row entry is being written in guided/.
#include "shell/frmain.h"

namespace korvel {
void Frmain::Cominput_Click(int) {}
void Frmain::Comyes2_Click() {}
void Frmain::Comyes1_Click() {}
void Frmain::ICombo1_Click() {}
void Frmain::ICombo2_Click() {}
QString Frmain::storeRefusal(int) const { return {}; }
}  // namespace korvel
