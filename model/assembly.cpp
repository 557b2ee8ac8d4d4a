// TEMPORARY link stub: replaced by the real implementation.
#include "model/assembly.h"
#include <stdexcept>

namespace korvel {
void FORMA(Frame&) { throw std::logic_error("not built yet"); }
void ASS(Frame&) { throw std::logic_error("not built yet"); }
long constraintDof(double) { throw std::logic_error("not built yet"); }
}  // namespace korvel
