// The store procedures: each adds one row to its data list and writes the
// same row's values into the model, from the same field texts. Row k of
// lists 2..6 stands at position k; the rows of lists 0 and 1 at position 1.
#include <QLineEdit>

#include "review/list_rows.h"
#include "shell/frmain.h"
#include "ui/locked_field.h"

namespace korvel {

void Frmain::add1() { storeListRow(*this, 0, 1); }

// The counts are fixed once stored: the four count boxes are locked. The
// modulus stays editable.
void Frmain::add2() {
    if (!storeListRow(*this, 1, 1)) return;
    for (int i = 1; i <= 4; ++i) lockField(t2[i]);
}

void Frmain::addz1(int k) { storeListRow(*this, 2, k); }
void Frmain::addz2(int k) { storeListRow(*this, 3, k); }
void Frmain::addz3(int k) { storeListRow(*this, 4, k); }
void Frmain::addz4(int k) { storeListRow(*this, 5, k); }
void Frmain::addz5(int k) { storeListRow(*this, 6, k); }

}  // namespace korvel
