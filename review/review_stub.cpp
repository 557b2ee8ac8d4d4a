// TEMPORARY link stub: the review procedures are being written in review/.
#include "shell/frmain.h"

namespace korvel {
void Frmain::add1() {}
void Frmain::add2() {}
void Frmain::addz1(int) {}
void Frmain::addz2(int) {}
void Frmain::addz3(int) {}
void Frmain::addz4(int) {}
void Frmain::addz5(int) {}
void Frmain::seelist(int) {}
void Frmain::headlay(int) {}
void Frmain::createColumns(int) {}
void Frmain::check() {}
void Frmain::lvListView_ItemClick(int, QTreeWidgetItem*) {}
void Frmain::datatopic() {}
void Frmain::modify() {}
void Frmain::Comcleck_Click(int) {}
}  // namespace korvel
