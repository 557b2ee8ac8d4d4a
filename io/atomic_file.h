// Whole-file reading and atomic writing for the command line tool.
#pragma once

#include <sys/stat.h>

#include <memory>
#include <string>
#include <string_view>

#include "io/device_output.h"

namespace korvel {

// Reads a whole file; throws FileError with the system's reason.
std::string readWholeFile(const std::string& path);

// A file saved whole or not at all. Throws FileError.
//
// A regular file (or a new name) is written to a temporary file beside it
// and renamed over it by commit(), so a failed write never destroys an
// existing file; without commit() the temporary file is removed. A
// symbolic link is followed (through a chain of links, a relative one from
// the link's folder, a dangling one to the name it points at): the file it
// points to is replaced in its own folder and the link stays. A file that
// existed keeps its mode, and its owner and group where the process may
// set them; a new one gets 0666 less the umask.
//
// A device (such as /dev/null) or a named pipe is written into, never
// replaced (io/device_output.h); a folder or a socket is refused.
class AtomicFile {
  public:
    explicit AtomicFile(std::string path, OutputWait wait = OutputWait::Never);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void write(std::string_view bytes);
    void commit();

  private:
    [[noreturn]] void fail(const std::string& what);
    bool setMode();

    std::string path_;
    std::string target_;  // the name replaced: path_ with its links followed
    std::string temp_;
    int fd_ = -1;
    bool existed_ = false;
    struct stat old_ {};  // the file replaced, when it existed
    std::unique_ptr<DeviceOutput> device_;
};

// The whole of `bytes` through an AtomicFile.
void writeFileAtomic(const std::string& path, std::string_view bytes,
                     OutputWait wait = OutputWait::Never);

}  // namespace korvel
