// Whole-file reading and atomic writing for the command line tool.
#pragma once

#include <string>
#include <string_view>

namespace korvel {

// Reads a whole file; throws FileError with the system's reason.
std::string readWholeFile(const std::string& path);

// A file written to a temporary file beside its target and renamed over
// the target by commit(), so a failed write never destroys an existing
// file. Without commit() the temporary file is removed. Throws FileError.
class AtomicFile {
  public:
    explicit AtomicFile(std::string path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void write(std::string_view bytes);
    void commit();

  private:
    [[noreturn]] void fail(const std::string& what);
    std::string path_;
    std::string temp_;
    int fd_ = -1;
};

// The whole of `bytes` through an AtomicFile.
void writeFileAtomic(const std::string& path, std::string_view bytes);

}  // namespace korvel
