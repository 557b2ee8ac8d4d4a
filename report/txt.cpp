// TEMPORARY link stub: replaced by the real implementation.
#include "report/txt.h"
#include <stdexcept>

namespace korvel {
std::size_t charCount(std::string_view) { throw std::logic_error("not built yet"); }
std::string TXT(std::string_view, long) { throw std::logic_error("not built yet"); }
void appendTXT(std::string&, std::string_view, long) { throw std::logic_error("not built yet"); }
}  // namespace korvel
