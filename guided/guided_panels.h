// Shared by the step sequence and the row entry of the guided input.
#pragma once

#include <vector>

class QWidget;

namespace korvel {

// Shows or hides row fields together with the labels that name them.
void showRowFields(const std::vector<QWidget*>& fields, bool shown);

}  // namespace korvel
