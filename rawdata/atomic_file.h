// Whole-file reading and atomic writing for the command line tool.
#pragma once

#include <string>
#include <string_view>

namespace korvel {

// Reads a whole file; throws FileError with the system's reason.
std::string readWholeFile(const std::string& path);

// Writes `bytes` to a temporary file beside `path` and renames it over
// `path`, so a failed write never destroys an existing file. Throws FileError.
void writeFileAtomic(const std::string& path, std::string_view bytes);

}  // namespace korvel
