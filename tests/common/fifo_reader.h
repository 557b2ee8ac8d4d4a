// Special files in a test folder: a named pipe read by another thread
// while a writer works, and a character device like /dev/null.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <thread>

namespace korvel::test {

// Makes the named pipe `path` and reads it in a thread of its own until its
// writer closes it. The pipe is opened for reading at once (without
// waiting), so a writer's open finds a reader; take() returns what arrived
// once the writer has closed, or whatever came when no writer ever does.
class FifoReader {
  public:
    explicit FifoReader(const std::string& path) {
        if (::mkfifo(path.c_str(), 0600) != 0) return;
        fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ >= 0) thread_ = std::thread([this] { readToEnd(); });
    }
    ~FifoReader() {
        stop();
        if (fd_ >= 0) ::close(fd_);
    }
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;

    bool ready() const { return fd_ >= 0; }
    // Call when the writer has finished.
    std::string take() {
        stop();
        return bytes_;
    }
    // Whether a writer came and closed the pipe (after take()).
    bool ended() const { return ended_; }

  private:
    // Until a writer has come and gone, the pipe reports nothing to poll,
    // so the thread reads only when poll reports bytes or the end.
    void readToEnd() {
        for (;;) {
            pollfd in{fd_, POLLIN, 0};
            const int ready = ::poll(&in, 1, 50);
            if (ready == 0) {
                if (stopping_) return;
                continue;
            }
            if (ready < 0) return;
            char buf[65536];
            const ssize_t n = ::read(fd_, buf, sizeof buf);
            if (n < 0 && errno == EAGAIN) continue;
            ended_ = n == 0;
            if (n <= 0) return;
            bytes_.append(buf, static_cast<std::size_t>(n));
        }
    }
    void stop() {
        stopping_ = true;
        if (thread_.joinable()) thread_.join();
    }

    int fd_ = -1;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::string bytes_;
    bool ended_ = false;
};

// Makes a character device at `path` with the numbers of /dev/null (1, 3).
// False when the process may not make devices (errno tells why).
inline bool makeNullDevice(const std::string& path) {
    return ::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
}

}  // namespace korvel::test
