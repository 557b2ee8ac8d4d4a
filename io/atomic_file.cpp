#include "io/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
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
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
}

// Links followed at most, as the system follows them.
constexpr int kMaxLinks = 40;

// The name that `path` stands for once its symbolic links are followed; a
// relative link is read from the link's folder. The last name need not
// exist: a dangling link stands for the name it points at.
std::string followLinks(std::string path) {
    for (int hops = 0; hops < kMaxLinks; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::string to(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.c_str(), to.data(), to.size());
        if (n < 0) throw FileError(describe("无法读取链接", path, errno));
        if (static_cast<std::size_t>(n) == to.size()) {
            throw FileError(describe("无法读取链接", path, ENAMETOOLONG));
        }
        to.resize(static_cast<std::size_t>(n));
        const std::size_t slash = path.rfind('/');
        if (to.front() != '/' && slash != std::string::npos) to = path.substr(0, slash + 1) + to;
        path = std::move(to);
    }
    throw FileError(describe("无法保存", path, ELOOP));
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
        if (n < 0 || bytes.size() + static_cast<std::size_t>(n) > kMaxInputBytes) {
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

AtomicFile::AtomicFile(std::string path, OutputWait wait) : path_(std::move(path)) {
    existed_ = ::stat(path_.c_str(), &old_) == 0;
    if (existed_ && !S_ISREG(old_.st_mode)) {
        device_ = std::make_unique<DeviceOutput>(path_, old_.st_mode, wait);
        return;
    }
    target_ = followLinks(path_);
    temp_ = target_ + ".XXXXXX";
    fd_ = ::mkostemp(temp_.data(), O_CLOEXEC);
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
    if (device_) {
        device_->write(bytes);
        return;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail("无法写入");
        done += static_cast<std::size_t>(n);
    }
}

// mkstemp creates the file 0600: a new file gets the usual 0666 & ~umask,
// a replaced one the mode, owner and group it had. Set-user-ID and
// set-group-ID stay only with the owner and group they were given for.
bool AtomicFile::setMode() {
    if (!existed_) return ::fchmod(fd_, 0666 & ~currentUmask()) == 0;
    mode_t mode = old_.st_mode & 07777;
    if (::fchown(fd_, old_.st_uid, old_.st_gid) != 0) {
        mode &= ~S_ISUID;
        if (::fchown(fd_, static_cast<uid_t>(-1), old_.st_gid) != 0) mode &= ~S_ISGID;
    }
    return ::fchmod(fd_, mode) == 0;
}

void AtomicFile::commit() {
    if (device_) {
        const std::unique_ptr<DeviceOutput> device = std::move(device_);
        device->commit();
        return;
    }
    if (!setMode() || ::fsync(fd_) != 0) fail("无法写入");
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 || ::rename(temp_.c_str(), target_.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp_.c_str());
        throw FileError(describe("无法保存", path_, err));
    }
}

void writeFileAtomic(const std::string& path, std::string_view bytes, OutputWait wait) {
    AtomicFile file(path, wait);
    file.write(bytes);
    file.commit();
}

}  // namespace korvel
