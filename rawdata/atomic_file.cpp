/*
 * Reads a whole file up to a size cap, and writes a file through a temporary file beside its
 * target that commit() renames over the target. AtomicFile owns the descriptor from mkstemp, and
 * write may be called any number of times before commit. A failure, or the destructor, closes and
 * removes the temporary file. Setting fd_ to -1 marks that it has been handed off or is already
 * gone.
 */
#include "rawdata/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "model/errors.h"

namespace korvel {

namespace {

// Input files larger than this are refused rather than read into memory.
constexpr std::size_t kMaxInputBytes = std::size_t{256} << 20;

std::string describe(const std::string& what, const std::string& path, int err) {
    return what + " " + path + "：" + std::strerror(err);
}

mode_t currentUmask() {
    // The umask can only be read by setting it, so it is set to 0 and put back at once.
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
}

}  // namespace

std::string readWholeFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw FileError(describe("无法打开", path, errno));
    std::string bytes;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        // The cap is checked before appending: a file of exactly 256 MB is read, and one byte more
        // is refused.
        if (n < 0 || bytes.size() + static_cast<std::size_t>(n) > kMaxInputBytes) {
            // errno is saved before close can change it.
            const int err = errno;
            ::close(fd);
            if (n < 0) throw FileError(describe("无法读取", path, err));
            throw FileError("文件 " + path + " 超过 " + std::to_string(kMaxInputBytes >> 20) +
                            " MB，不予读取");
        }
        if (n == 0) break;
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

// mkstemp replaces the X's in place, so the temporary file sits in the target's directory and the
// rename stays within it.
AtomicFile::AtomicFile(std::string path) : path_(std::move(path)), temp_(path_ + ".XXXXXX") {
    fd_ = ::mkstemp(temp_.data());
    if (fd_ < 0) throw FileError(describe("无法创建", path_, errno));
}

AtomicFile::~AtomicFile() {
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(temp_.c_str());
    }
}

void AtomicFile::fail(const std::string& what) {
    const int err = errno;
    ::close(fd_);
    fd_ = -1;
    ::unlink(temp_.c_str());
    throw FileError(describe(what, path_, err));
}

void AtomicFile::write(std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail("无法写入");
        done += static_cast<std::size_t>(n);
    }
}

void AtomicFile::commit() {
    // mkstemp creates the file 0600; a saved file gets the usual 0666 & ~umask.
    if (::fchmod(fd_, 0666 & ~currentUmask()) != 0 || ::fsync(fd_) != 0) fail("无法写入");
    const int fd = fd_;
    // fd_ is cleared before close, so whether the close and rename succeed or fail, the destructor
    // neither closes the file again nor removes it.
    fd_ = -1;
    if (::close(fd) != 0 || ::rename(temp_.c_str(), path_.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp_.c_str());
        throw FileError(describe("无法保存", path_, err));
    }
}

void writeFileAtomic(const std::string& path, std::string_view bytes) {
    AtomicFile file(path);
    file.write(bytes);
    file.commit();
}

}  // namespace korvel
