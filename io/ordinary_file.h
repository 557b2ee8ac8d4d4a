// Reading a file that a person names as a raw data file (in the window's
// open dialog, on the command line of the desktop program or by a drop).
//
// Only an ordinary file of a sensible size is read. A named pipe, a socket,
// a device or a folder, and anything under the system folders /proc, /sys
// and /dev (links resolved), is refused with a reason before it is opened,
// because reading it could wait for ever (a pipe without a writer, a
// terminal, /proc/kmsg) or never end (/dev/zero). The kind is decided
// without waiting: stat, then an open that cannot block or take a
// terminal, then fstat of the opened file again.
//
// The command line tool keeps reading pipes (`korvel-batch <(...)`) through
// readWholeFile; this check is for the desktop program.
#pragma once

#include <cstdint>
#include <string>

namespace korvel {

// Raw data texts beyond this size are not texts a person typed.
inline constexpr std::uintmax_t kMaxDataFileBytes = std::uintmax_t{256} << 20;

// The whole content of the ordinary file `path`. Throws FileError with a
// Chinese reason that names the file and says why it was not read.
std::string readOrdinaryFile(const std::string& path);

// Why a printed document cannot be written into the file `path`, or an
// empty text when it can: a folder, a named pipe, a socket or a device, or
// a name under /proc, /sys or /dev (links resolved; for a file not made
// yet, its folder). Opening a pipe for writing waits for a reader for ever.
// Decided by stat alone: nothing is opened.
std::string printTargetProblem(const std::string& path);

// The system folder (/proc, /sys or /dev) that `path`, links resolved,
// lies in, or an empty text. A path that cannot be resolved lies in none.
std::string systemFolderOf(const std::string& path);

}  // namespace korvel
