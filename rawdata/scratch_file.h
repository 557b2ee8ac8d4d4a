// The one scratch file that the raw data reader and writer go through.
//
// It lives at one fixed path, "scratch.tmp" in a private per-user folder:
// $XDG_RUNTIME_DIR/korvel when that variable names a usable folder, else
// ~/.cache/korvel. The folder is created with mode 0700 and refused when it
// belongs to another user or grants any access to group or others; the file
// is created with mode 0600 and never opened through a symbolic link. A lock
// on "scratch.lock" in the same folder, held while a ScratchFile object
// lives, keeps two running copies of the program from overwriting each
// other's scratch file. The file holds the raw data text in UTF-8, so every
// character of a heading survives; it is never shown to the user.
#pragma once

#include <string>
#include <string_view>

#include "rawdata/field_reader.h"

namespace korvel {

// Reads an open file from its start; owns the descriptor.
class FileSource : public ByteSource {
  public:
    FileSource(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    ~FileSource() override;
    FileSource(FileSource&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)) {
        other.fd_ = -1;
    }
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;
    FileSource& operator=(FileSource&&) = delete;

    std::size_t read(char* buf, std::size_t n) override;

  private:
    int fd_;
    std::string path_;
};

class ScratchFile {
  public:
    // How long to wait for another running copy to release the lock.
    static constexpr int kLockWaitMs = 5000;

    // Finds or creates the folder, checks it and takes the lock, waiting
    // up to kLockWaitMs. Throws FileError with the reason.
    ScratchFile();
    // Deletes the scratch file if it exists and releases the lock.
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // Creates the scratch file, replacing an old one, and writes `bytes`
    // into it. Throws FileError.
    void write(std::string_view bytes);

    // Opens the scratch file for reading from its start. Throws FileError.
    FileSource open() const;

    // The whole content of the scratch file. Throws FileError.
    std::string readAll() const;

    // Deletes the scratch file; throws FileError when it exists and cannot go.
    void remove();

    // Full path of the scratch file, for messages.
    const std::string& path() const { return path_; }

  private:
    int folderFd_ = -1;
    int lockFd_ = -1;
    std::string folder_;
    std::string path_;
};

}  // namespace korvel
