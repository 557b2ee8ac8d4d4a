// TEMPORARY link stub: replaced by the real implementation.
#include "loads/support_displacements.h"
#include <stdexcept>

namespace korvel {
void BS(Frame&) { throw std::logic_error("not built yet"); }
}  // namespace korvel
