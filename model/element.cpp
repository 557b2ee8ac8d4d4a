// TEMPORARY link stub: replaced by the real implementation.
#include "model/element.h"
#include <stdexcept>

namespace korvel {
void RLCS(Frame&, long) { throw std::logic_error("not built yet"); }
void KEBAR(Frame&, long) { throw std::logic_error("not built yet"); }
void KE(Frame&, long) { throw std::logic_error("not built yet"); }
}  // namespace korvel
