// The raw data reader: a raw data text into the model and the heading texts.
#pragma once

#include <cstddef>
#include <string_view>

#include "model/frame.h"
#include "rawdata/record_lines.h"
#include "report/report.h"

namespace korvel {

// Memory that the model arrays of one read may take. Every value read
// becomes an echo cell of at least 25 characters (28 bytes with its share
// of the row number and the line end), so a model beyond this budget could
// not be computed within the report's size cap anyway.
inline constexpr std::size_t kMaxModelArrayBytes = std::size_t{1} << 30;
static_assert(kMaxModelArrayBytes / sizeof(Value) * 28 > Report::kMaxBytes,
              "every model whose report fits the cap must be readable");

// Reads `text` (UTF-8, any line ends) through the scratch file into the
// heading texts and the model input, block by block. On failure throws
// FormatError with the reason (line and field); the scratch file never
// remains.
// A count whose arrays would take the model beyond `maxArrayBytes` fails
// before it is allocated.
// The failure's place() names the line and field; `lines` receives the line
// of every row read, for errors of the computation that name a row.
void giandata(Frame& f, std::string_view text, std::size_t maxArrayBytes = kMaxModelArrayBytes);
void giandata(Frame& f, std::string_view text, RecordLines& lines,
              std::size_t maxArrayBytes = kMaxModelArrayBytes);

}  // namespace korvel
