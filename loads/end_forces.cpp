// TEMPORARY link stub: replaced by the real implementation.
#include "loads/end_forces.h"
#include <stdexcept>

namespace korvel {
void COTF(Frame&, Report&) { throw std::logic_error("not built yet"); }
}  // namespace korvel
