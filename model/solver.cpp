// TEMPORARY link stub: replaced by the real implementation.
#include "model/solver.h"
#include <stdexcept>

namespace korvel {
void LDLT(Frame&) { throw std::logic_error("not built yet"); }
void SLVEQ(Frame&) { throw std::logic_error("not built yet"); }
}  // namespace korvel
