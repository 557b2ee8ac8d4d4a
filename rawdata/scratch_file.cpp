/*
 * Keeps one scratch file, scratch.tmp, in a folder private to the current user:
 * $XDG_RUNTIME_DIR/korvel when that variable names an absolute existing folder, else
 * $HOME/.cache/korvel. The constructor opens the folder, then waits for an exclusive lock on
 * scratch.lock, so two running copies never share the file. Every later open goes through the
 * folder's descriptor with openat and refuses links and files that are not this user's own. The
 * destructor deletes the file and releases the lock, so write, readAll and remove are called
 * between the two.
 */
#include "rawdata/scratch_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "model/errors.h"

namespace korvel {

namespace {

constexpr const char* kScratchName = "scratch.tmp";
constexpr const char* kLockName = "scratch.lock";

// Callers pass errno straight from the failing call, before any other call can change it.
[[noreturn]] void fail(const std::string& what, int err) {
    throw FileError(what + "：" + std::strerror(err));
}

// Closes the descriptor on any throw between its open and release(); release() hands ownership on.
class UniqueFd {
  public:
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() {
        if (fd_ >= 0) ::close(fd_);
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    int get() const { return fd_; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

  private:
    int fd_;
};

// Keeps only the permission bits: a folder with mode 040755 gives "0755".
std::string octalMode(mode_t mode) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04o", static_cast<unsigned>(mode & 07777));
    return buf;
}

// Opens `path` as the private folder, creating it with mode 0700. Returns
// -1 (errno set) when it cannot be created, so that the caller may try
// another place; throws FileError when it exists but is not private.
int openPrivateFolder(const std::string& path) {
    // EEXIST comes for an existing entry of any kind, so the open that follows decides whether it
    // is a real folder.
    const bool created = ::mkdir(path.c_str(), 0700) == 0;
    if (!created && errno != EEXIST) return -1;
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ELOOP || errno == ENOTDIR) {
            throw FileError("临时文件夹 " + path + " 不是文件夹或是符号链接，拒绝使用");
        }
        fail("无法打开临时文件夹 " + path, errno);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) fail("无法检查临时文件夹 " + path, errno);
    if (st.st_uid != ::geteuid()) {
        throw FileError("临时文件夹 " + path + " 不属于当前用户，拒绝使用");
    }
    if (created) {
        ::fchmod(fd.get(), 0700);  // the umask may have narrowed the mode of mkdir
    } else if ((st.st_mode & 077) != 0) {
        // An existing folder with mode 0755 gives 0755 & 077 = 055, not 0, and is refused; a
        // folder just created skips this test because fchmod set it to 0700.
        throw FileError("临时文件夹 " + path + " 允许其他用户访问（权限 " + octalMode(st.st_mode) +
                        "），拒绝使用；请把它的权限改为 0700");
    }
    return fd.release();
}

// $XDG_RUNTIME_DIR when it names an existing folder by an absolute path.
std::string runtimeBase() {
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    struct stat st {};
    // An empty result makes the caller fall back to the home folder.
    if (dir == nullptr || dir[0] != '/' || ::stat(dir, &st) != 0 || !S_ISDIR(st.st_mode)) return {};
    return dir;
}

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return home;
    // If the user's entry does not fit in this buffer, getpwuid_r fails and the result is empty.
    std::vector<char> buf(16384);
    struct passwd pw {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &pw, buf.data(), buf.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    return {};
}

// Opens the scratch folder; sets `path` to it.
int openScratchFolder(std::string& path) {
    // Only a folder that cannot be created falls back to the cache folder; a FileError for an
    // unsafe folder propagates.
    if (const std::string base = runtimeBase(); !base.empty()) {
        path = base + "/korvel";
        const int fd = openPrivateFolder(path);
        if (fd >= 0) return fd;
    }
    const std::string home = homeFolder();
    if (home.empty())
        throw FileError("找不到存放临时文件的文件夹：XDG_RUNTIME_DIR 不可用，也没有用户主目录");
    const std::string cache = home + "/.cache";
    if (::mkdir(cache.c_str(), 0700) != 0 && errno != EEXIST)
        fail("无法建立文件夹 " + cache, errno);
    path = cache + "/korvel";
    const int fd = openPrivateFolder(path);
    // errno here is still the one left by mkdir in openPrivateFolder.
    if (fd < 0) fail("无法建立临时文件夹 " + path, errno);
    return fd;
}

int takeLock(int folderFd, const std::string& folder) {
    const std::string path = folder + "/" + kLockName;
    // The lock is held for as long as this descriptor stays open; release() passes it on to
    // ScratchFile.
    UniqueFd fd(::openat(folderFd, kLockName, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.get() < 0) fail("无法打开锁文件 " + path, errno);
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(ScratchFile::kLockWaitMs);
    for (;;) {
        // Polls every 20 ms until the deadline; EINTR retries at once.
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) return fd.release();
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) fail("无法锁定 " + path, errno);
        if (Clock::now() >= deadline) {
            throw FileError("临时文件夹 " + folder + " 正被另一个运行中的本程序使用，等待 " +
                            std::to_string(ScratchFile::kLockWaitMs / 1000) + " 秒后仍未释放");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Opens the scratch file without following a link and checks that it is
// this user's own regular file with no other name.
int openScratch(int folderFd, const std::string& path, int flags) {
    // O_NONBLOCK keeps the open from hanging on a FIFO at this name; it is cleared once the checks
    // pass. A link count other than 1 refuses a file with a second name.
    UniqueFd fd(
        ::openat(folderFd, kScratchName, flags | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600));
    if (fd.get() < 0) {
        if (errno == ELOOP) throw FileError("临时文件 " + path + " 是符号链接，拒绝使用");
        fail("无法打开临时文件 " + path, errno);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) fail("无法检查临时文件 " + path, errno);
    if (!S_ISREG(st.st_mode) || st.st_nlink != 1 || st.st_uid != ::geteuid()) {
        throw FileError("临时文件 " + path + " 不是本用户独有的普通文件，拒绝使用");
    }
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    return fd.release();
}

}  // namespace

FileSource::~FileSource() {
    if (fd_ >= 0) ::close(fd_);
}

std::size_t FileSource::read(char* buf, std::size_t n) {
    for (;;) {
        const ssize_t got = ::read(fd_, buf, n);
        // 0 means the end of the file, which ends the loop in readAll.
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR) fail("无法读取临时文件 " + path_, errno);
    }
}

ScratchFile::ScratchFile() {
    // The folder is opened before the lock is taken, since the lock file lives inside it.
    UniqueFd folder(openScratchFolder(folder_));
    path_ = folder_ + "/" + kScratchName;
    lockFd_ = takeLock(folder.get(), folder_);
    folderFd_ = folder.release();
}

// Runs even when an exception leaves the caller's block; the lock is released only after the file
// is gone.
ScratchFile::~ScratchFile() {
    ::unlinkat(folderFd_, kScratchName, 0);
    ::close(lockFd_);  // releases the lock
    ::close(folderFd_);
}

void ScratchFile::write(std::string_view bytes) {
    UniqueFd fd(openScratch(folderFd_, path_, O_WRONLY | O_CREAT));
    // O_CREAT without O_TRUNC keeps old contents, so the file is emptied here, and fchmod resets a
    // mode left by an earlier write.
    if (::ftruncate(fd.get(), 0) != 0) fail("无法写入临时文件 " + path_, errno);
    ::fchmod(fd.get(), 0600);
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd.get(), bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("无法写入临时文件 " + path_, errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    // A write error may only show when the file is closed.
    if (::close(fd.release()) != 0) fail("无法写入临时文件 " + path_, errno);
}

FileSource ScratchFile::open() const {
    return FileSource(openScratch(folderFd_, path_, O_RDONLY), path_);
}

std::string ScratchFile::readAll() const {
    FileSource source = open();
    std::string text;
    char buf[65536];
    for (std::size_t n; (n = source.read(buf, sizeof buf)) > 0;) text.append(buf, n);
    return text;
}

void ScratchFile::remove() {
    // ENOENT is accepted, so calling remove after the file is gone does not fail.
    if (::unlinkat(folderFd_, kScratchName, 0) != 0 && errno != ENOENT) {
        fail("无法删除临时文件 " + path_, errno);
    }
}

}  // namespace korvel
