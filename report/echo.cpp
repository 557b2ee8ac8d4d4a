// TEMPORARY link stub: replaced by the real implementation.
#include "report/echo.h"
#include <stdexcept>

namespace korvel {
void IOMJS(const Frame&, Report&) { throw std::logic_error("not built yet"); }
}  // namespace korvel
