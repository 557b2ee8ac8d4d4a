// TEMPORARY link stub: replaced by the real implementation.
#include "rawdata/raw_reader.h"
#include <stdexcept>

namespace korvel {
void giandata(Frame&, std::string_view) { throw std::logic_error("not built yet"); }
}  // namespace korvel
