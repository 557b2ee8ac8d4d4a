// TEMPORARY link stub: replaced by the real implementation.
#include "report/numtext.h"
#include <stdexcept>

namespace korvel {
std::size_t formatNumber(double, char*) { throw std::logic_error("not built yet"); }
std::string numText(double) { throw std::logic_error("not built yet"); }
std::string rawNumText(double) { throw std::logic_error("not built yet"); }
std::size_t formatFixed3(double, char*) { throw std::logic_error("not built yet"); }
std::string fixed3Text(double) { throw std::logic_error("not built yet"); }
}  // namespace korvel
