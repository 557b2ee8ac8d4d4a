#include "io/report_spool.h"

#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "io/device_output.h"
#include "model/errors.h"

namespace korvel {

namespace {

// Writes all of `bytes` to fd; false with errno set on an error.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Copies the file at `from` (from its start) to `to`: sendfile where the
// kernel can, else through a buffer.
bool copyFile(int from, int to) {
    if (::lseek(from, 0, SEEK_SET) != 0) return false;
    for (;;) {
        const ssize_t n = ::sendfile(to, from, nullptr, std::size_t{1} << 30);
        if (n > 0) continue;
        if (n == 0) return true;
        if (errno == EINTR) continue;
        if (errno != EINVAL && errno != ENOSYS) return false;
        break;  // no sendfile to this kind of file: copy what is left by hand
    }
    std::string buf(ReportSpool::kBlockBytes, '\0');
    for (;;) {
        const ssize_t n = ::read(from, buf.data(), buf.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (!writeAll(to, std::string_view(buf.data(), static_cast<std::size_t>(n)))) return false;
    }
}

// Whether the report may go straight into `fd`: a regular file that it
// only extends, and not the file that error messages go to.
bool extendsOnly(int fd) {
    struct stat out {};
    if (::fstat(fd, &out) != 0 || !S_ISREG(out.st_mode)) return false;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || (flags & O_APPEND) != 0) return false;
    if (::lseek(fd, 0, SEEK_CUR) != out.st_size) return false;
    struct stat err {};
    return ::fstat(STDERR_FILENO, &err) != 0 || err.st_dev != out.st_dev ||
           err.st_ino != out.st_ino;
}

}  // namespace

ReportSpool::~ReportSpool() {
    closeTemp();
    if (!committed_) cutBack();
}

bool ReportSpool::streamInto(int fd) {
    if (direct_ >= 0 || lines_ != 0 || !extendsOnly(fd)) return direct_ == fd;
    direct_ = fd;
    directStart_ = ::lseek(fd, 0, SEEK_CUR);
    return true;
}

// Takes back what went into the destination: the file ends where it began.
void ReportSpool::cutBack() {
    if (direct_ < 0) return;
    if (::ftruncate(direct_, static_cast<off_t>(directStart_)) == 0)
        ::lseek(direct_, static_cast<off_t>(directStart_), SEEK_SET);
}

void ReportSpool::closeTemp() {
    if (temp_ >= 0) ::close(temp_);
    temp_ = -1;
}

void ReportSpool::display(std::string_view line) {
    if (block_.capacity() < kBlockBytes) block_.reserve(kBlockBytes + 4096);
    block_.append(line);
    block_ += '\n';
    ++lines_;
    if (block_.size() >= kBlockBytes) endBlock();
}

// A full block is kept in memory while the report fits there, else written
// to the temporary file, which then receives the blocks held so far first.
void ReportSpool::endBlock() {
    if (block_.empty()) return;
    if (direct_ >= 0) {
        spill(block_);
        block_.clear();
        return;
    }
    if (temp_ < 0 && error_.empty() && heldBytes_ + block_.size() <= memoryBytes_) {
        heldBytes_ += block_.size();
        held_.push_back(std::move(block_));
        block_ = std::string();
        return;
    }
    for (const std::string& held : held_) spill(held);
    std::vector<std::string>().swap(held_);
    heldBytes_ = 0;
    spill(block_);
    block_.clear();
}

void ReportSpool::spill(std::string_view bytes) {
    if (!error_.empty()) return;
    if (direct_ >= 0) {
        if (!writeAll(direct_, bytes)) error_ = std::strerror(errno);
        return;
    }
    if (temp_ < 0) temp_ = openUnnamedTemp(tempFolder_);
    if (temp_ >= 0 && writeAll(temp_, bytes)) return;
    error_ = "无法写入临时文件（" + tempFolder_ + "）：" + std::strerror(errno);
    closeTemp();
}

void ReportSpool::discard() {
    closeTemp();
    cutBack();
    error_.clear();
    std::vector<std::string>().swap(held_);
    heldBytes_ = 0;
    std::string().swap(block_);
    lines_ = 0;
}

bool ReportSpool::writeTo(int fd) {
    if (temp_ >= 0 || direct_ == fd) endBlock();
    if (!error_.empty()) {
        cutBack();
        throw FileError(error_);
    }
    if (direct_ == fd) {
        committed_ = true;
        return true;
    }
    if (temp_ >= 0) return copyFile(temp_, fd);
    for (const std::string& held : held_) {
        if (!writeAll(fd, held)) return false;
    }
    return writeAll(fd, block_);
}

}  // namespace korvel
