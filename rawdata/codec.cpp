// TEMPORARY link stub: replaced by the real implementation.
#include "rawdata/codec.h"
#include <stdexcept>

namespace korvel {
std::string decodeText(std::string_view) { throw std::logic_error("not built yet"); }
std::string encodeGbk(std::string_view) { throw std::logic_error("not built yet"); }
std::string toCrLf(std::string_view) { throw std::logic_error("not built yet"); }
std::string toLf(std::string_view) { throw std::logic_error("not built yet"); }
}  // namespace korvel
