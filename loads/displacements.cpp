// TEMPORARY link stub: replaced by the real implementation.
#include "loads/displacements.h"
#include <stdexcept>

namespace korvel {
void OJD(Frame&, Report&) { throw std::logic_error("not built yet"); }
}  // namespace korvel
