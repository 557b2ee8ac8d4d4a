// Writing into a name that is not a regular file: a device such as
// /dev/null, or a named pipe. Such a name is written into, never replaced.
//
// The bytes are held in an unnamed temporary file until commit() copies
// them in, so a reader never gets part of an output that failed; the
// device or pipe is opened at once, so a reader waiting on a pipe gets an
// empty end when the output is abandoned instead of waiting for ever.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace korvel {

// Whether writing into a pipe or device may wait: a command line tool waits
// for a pipe's reader as a shell's redirection does; a window never waits
// for one to come and gives up when one stops taking the bytes.
enum class OutputWait { Never, Allowed };

// An unnamed file in the temporary folder ($TMPDIR, else /tmp), gone when
// it is closed; -1 with errno on failure. `folder` is set to the folder.
// Where O_TMPFILE is not supported, a named one removed at once.
int openUnnamedTemp(std::string& folder);

// The kind of a file that is not a regular one, named for the user.
const char* specialFileKind(mode_t mode);

class DeviceOutput {
  public:
    // Opens `path`, whose kind is `mode` (a device or a pipe); refuses a
    // folder or a socket. Throws FileError with a reason naming the file.
    DeviceOutput(const std::string& path, mode_t mode, OutputWait wait);
    ~DeviceOutput();
    DeviceOutput(const DeviceOutput&) = delete;
    DeviceOutput& operator=(const DeviceOutput&) = delete;

    void write(std::string_view bytes);
    // Copies the bytes held into the device or pipe and closes it. Without
    // commit() (or after a failure) the device is closed with nothing of
    // this output in it.
    void commit();

  private:
    // Throws FileError: "<verb> <path> <object>：" and the reason of `err`.
    [[noreturn]] void fail(int err, const char* verb, const char* object);
    void copyHeld();
    void writeOut(std::string_view bytes);

    std::string path_;
    int held_ = -1;    // the unnamed file holding the bytes
    int device_ = -1;  // the device or pipe
};

}  // namespace korvel
