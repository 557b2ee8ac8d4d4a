// TEMPORARY link stub: replaced by the real implementation.
#include "rawdata/raw_writer.h"
#include <stdexcept>

namespace korvel {
std::string rawDataText(const Frame&) { throw std::logic_error("not built yet"); }
std::string S_DataTO2(const Frame&) { throw std::logic_error("not built yet"); }
}  // namespace korvel
