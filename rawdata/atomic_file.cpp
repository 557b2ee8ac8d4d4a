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

[[noreturn]] void fail(const std::string& what, const std::string& path, int err) {
    throw FileError(what + " " + path + "：" + std::strerror(err));
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

}  // namespace

std::string readWholeFile(const std::string& path) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) fail("无法打开", path, errno);
    std::string bytes;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("无法读取", path, errno);
        }
        if (n == 0) break;
        if (bytes.size() + static_cast<std::size_t>(n) > kMaxInputBytes) {
            throw FileError("文件 " + path + " 超过 " + std::to_string(kMaxInputBytes >> 20) +
                            " MB，不予读取");
        }
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    return bytes;
}

void writeFileAtomic(const std::string& path, std::string_view bytes) {
    std::string temp = path + ".XXXXXX";
    Fd fd(::mkstemp(temp.data()));
    if (fd.get() < 0) fail("无法创建临时文件", temp, errno);
    auto cleanup = [&](const std::string& what) {
        const int err = errno;
        ::unlink(temp.c_str());
        fail(what, path, err);
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            cleanup("无法写入");
        }
        done += static_cast<std::size_t>(n);
    }
    ::fchmod(fd.get(), 0644 & ~[] {
        const mode_t m = ::umask(0);
        ::umask(m);
        return m;
    }());
    if (::fsync(fd.get()) != 0) cleanup("无法写入");
    if (::close(fd.release()) != 0) cleanup("无法写入");
    if (::rename(temp.c_str(), path.c_str()) != 0) cleanup("无法保存");
}

}  // namespace korvel
