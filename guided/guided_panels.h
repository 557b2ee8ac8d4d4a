// Shared by the step sequence and the row entry of the guided input.
#pragma once

#include <vector>

class QWidget;

namespace korvel {

class Frmain;

// Shows or hides row fields together with the labels that name them.
void showRowFields(const std::vector<QWidget*>& fields, bool shown);

// One click of "下一个": stores one row of the table that activeListKey
// names ("z1" members ... "z5" member loads); any other key does nothing.
void enterRow(Frmain& w);

}  // namespace korvel
