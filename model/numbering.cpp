// TEMPORARY link stub: replaced by the real implementation.
#include "model/numbering.h"
#include <stdexcept>

namespace korvel {
void LCVCT(Frame&) { throw std::logic_error("not built yet"); }
void LCDIA(Frame&) { throw std::logic_error("not built yet"); }
}  // namespace korvel
