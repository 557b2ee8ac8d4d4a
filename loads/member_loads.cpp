// TEMPORARY link stub: replaced by the real implementation.
#include "loads/member_loads.h"
#include <stdexcept>

namespace korvel {
void F0(Frame&) { throw std::logic_error("not built yet"); }
void IOLMFB(Frame&) { throw std::logic_error("not built yet"); }
}  // namespace korvel
