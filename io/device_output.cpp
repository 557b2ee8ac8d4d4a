/*
 * Holds an output for a device or named pipe in an unnamed temporary file, and copies it in only
 * on commit. The constructor refuses folders and sockets, creates the held file through
 * openUnnamedTemp, then opens the device, without blocking when OutputWait::Never is given. write
 * only appends to the held file. commit rewinds it and copies it out in 1 MiB reads with SIGPIPE
 * held back, then closes both descriptors. Each descriptor is set to -1 once closed, so the
 * destructor closes only what is still open.
 */
#include "io/device_output.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "model/errors.h"

namespace korvel {

namespace {

constexpr std::size_t kCopyBytes = std::size_t{1} << 20;
// How long a window waits for a pipe's reader to take more bytes.
constexpr int kStallMilliseconds = 5000;

std::string quoted(const std::string& path) { return "“" + path + "”"; }

// A reader that goes away must not end the program: while the bytes go
// out, SIGPIPE is held back in this thread, and one that the writing
// raised is taken off again, so the write fails with EPIPE instead.
class PipeSignalHeld {
  public:
    PipeSignalHeld() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        wasPending_ = sigismember(&pending, SIGPIPE) == 1;
        // Blocks SIGPIPE for this thread only; the previous mask is kept in old_ for the
        // destructor.
        pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
    }
    ~PipeSignalHeld() {
        // A SIGPIPE that was already pending before the copy is left in place; only ones raised
        // during the copy are taken.
        if (!wasPending_) {
            const timespec none{0, 0};
            // A zero timeout takes each pending SIGPIPE without waiting; the loop ends when none
            // is left and the call returns -1.
            while (sigtimedwait(&pipe_, nullptr, &none) == SIGPIPE) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }
    PipeSignalHeld(const PipeSignalHeld&) = delete;
    PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

  private:
    sigset_t pipe_{};
    sigset_t old_{};
    bool wasPending_ = false;
};

}  // namespace

int openUnnamedTemp(std::string& folder) {
    const char* dir = std::getenv("TMPDIR");
    folder = dir != nullptr && *dir != '\0' ? dir : "/tmp";
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    // Only errors that mean O_TMPFILE is unsupported fall through to the named file; any other
    // failure is returned with its errno.
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
    std::string name = folder + "/korvel-output.XXXXXX";
    const int named = ::mkostemp(name.data(), O_CLOEXEC);
    // Removing the name at once leaves the file reachable only through the descriptor.
    if (named >= 0) ::unlink(name.c_str());
    return named;
}

const char* specialFileKind(mode_t mode) {
    if (S_ISDIR(mode)) return "文件夹";
    if (S_ISFIFO(mode)) return "命名管道";
    if (S_ISSOCK(mode)) return "套接字";
    if (S_ISCHR(mode)) return "字符设备";
    if (S_ISBLK(mode)) return "块设备";
    return "特殊文件";
}

DeviceOutput::DeviceOutput(const std::string& path, mode_t mode, OutputWait wait) : path_(path) {
    if (S_ISDIR(mode) || S_ISSOCK(mode)) {
        throw FileError(quoted(path_) + "是" + specialFileKind(mode) + "，不能写入");
    }
    std::string folder;
    // The held file is made before the device is opened; if it cannot be made, the device is never
    // touched.
    held_ = openUnnamedTemp(folder);
    if (held_ < 0) {
        throw FileError("无法在 " + folder + " 中创建临时文件：" + std::strerror(errno));
    }
    // A pipe without a reader: the tool waits for one, the window does not.
    const int flags =
        O_WRONLY | O_NOCTTY | O_CLOEXEC | (wait == OutputWait::Never ? O_NONBLOCK : 0);
    do {
        device_ = ::open(path_.c_str(), flags);
    } while (device_ < 0 && errno == EINTR);
    if (device_ >= 0) return;
    const int err = errno;
    ::close(held_);
    if (err == ENXIO && S_ISFIFO(mode)) {
        throw FileError(quoted(path_) + "是命名管道，现在没有程序从中读取，不能写入");
    }
    throw FileError("无法打开 " + path_ + "：" + std::strerror(err));
}

DeviceOutput::~DeviceOutput() {
    if (held_ >= 0) ::close(held_);
    if (device_ >= 0) ::close(device_);
}

void DeviceOutput::fail(int err, const char* verb, const char* object) {
    throw FileError(std::string(verb) + " " + path_ + object + "：" + std::strerror(err));
}

void DeviceOutput::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(held_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail(errno, "无法写入", " 的临时文件");
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

// Writes into the device or pipe; one opened without waiting is given a
// while to take more before the write is given up.
void DeviceOutput::writeOut(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(device_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // EAGAIN comes only from a descriptor opened with O_NONBLOCK. The 5000 ms wait starts
        // again after every write that makes progress, so a slow reader that keeps taking bytes is
        // never cut off.
        if (n < 0 && errno == EAGAIN) {
            pollfd out{device_, POLLOUT, 0};
            const int ready = ::poll(&out, 1, kStallMilliseconds);
            if (ready < 0 && errno == EINTR) continue;
            if (ready == 0) {
                throw FileError(quoted(path_) + "在 " + std::to_string(kStallMilliseconds / 1000) +
                                " 秒内没有取走写入的内容，写入中止");
            }
            continue;
        }
        // A zero-byte write of a non-empty buffer is reported as EIO so that fail has a reason to
        // give.
        if (n == 0) errno = EIO;
        fail(errno, "无法写入", "");
    }
}

void DeviceOutput::copyHeld() {
    // write() left the offset at the end of the held file.
    if (::lseek(held_, 0, SEEK_SET) != 0) fail(errno, "无法读取", " 的临时文件");
    // If a reader goes away, writeOut gets EPIPE and throws; this guard then restores the signal
    // mask as the exception leaves.
    const PipeSignalHeld held;
    std::string buf(kCopyBytes, '\0');
    for (;;) {
        const ssize_t n = ::read(held_, buf.data(), buf.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail(errno, "无法读取", " 的临时文件");
        if (n == 0) return;
        writeOut(std::string_view(buf.data(), static_cast<std::size_t>(n)));
    }
}

void DeviceOutput::commit() {
    copyHeld();
    ::close(held_);
    held_ = -1;
    const int device = device_;
    // device_ is cleared before close, so a failing close that throws does not lead the destructor
    // to close it a second time.
    device_ = -1;
    if (::close(device) != 0 && errno != EINTR) fail(errno, "无法写入", "");
}

}  // namespace korvel
