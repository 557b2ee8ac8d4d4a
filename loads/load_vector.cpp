// TEMPORARY link stub: replaced by the real implementation.
#include "loads/load_vector.h"
#include <stdexcept>

namespace korvel {
void B0(Frame&, std::int16_t) { throw std::logic_error("not built yet"); }
void IOLJB(Frame&) { throw std::logic_error("not built yet"); }
}  // namespace korvel
