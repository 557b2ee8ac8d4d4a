/*
 * Reads a regular file as data, refusing anything else with a message that names the file.
 * readOrdinaryFile first checks the name with stat, then rejects non-regular kinds and anything
 * whose resolved path lies under /proc, /sys or /dev. After opening, it checks the descriptor
 * again with fstat, so a file swapped in meanwhile is judged too. The size is limited once from
 * fstat and again as the bytes arrive. systemFolderOf and printTargetProblem reuse these checks to
 * explain why a path is unsuitable; an empty string means no problem was found.
 */
#include "io/ordinary_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "io/device_output.h"
#include "model/errors.h"

namespace korvel {

namespace {

// These are compared against the resolved path as whole components, so "/device" does not match
// "/dev".
constexpr const char* kSystemFolders[] = {"/proc", "/sys", "/dev"};

std::string quoted(const std::string& path) { return "“" + path + "”"; }

// The system's reason in the program's language, for the usual cases.
std::string systemReason(int err) {
    switch (err) {
        case ENOENT:
            return "文件不存在";
        case EACCES:
        case EPERM:
            return "没有读取的权限";
        case ENOTDIR:
            return "路径中有一段不是文件夹";
        case ELOOP:
            return "链接的层次过多";
        case ENAMETOOLONG:
            return "文件名太长";
        case EIO:
            return "读写设备出错";
        default:
            return std::strerror(err);
    }
}

[[noreturn]] void failSystem(const std::string& what, const std::string& path, int err) {
    throw FileError(what + quoted(path) + "：" + systemReason(err));
}

// Called twice by readOrdinaryFile: once on the name before opening it, and again on the opened
// descriptor.
void refuseSpecial(const std::string& path, mode_t mode) {
    if (S_ISREG(mode)) return;
    throw FileError(quoted(path) + "不是普通文件（" + specialFileKind(mode) +
                    "），不能作为数据文件置入");
}

// "“path”位于系统文件夹 /dev 之中", naming the file a link leads to; empty
// outside the system folders.
std::string systemFolderPlace(const std::string& path) {
    const std::string folder = systemFolderOf(path);
    if (folder.empty()) return {};
    char resolved[PATH_MAX];
    std::string where;
    // The "points to" part is added only when the resolved path differs, for example for a link
    // from /home/u/x to /dev/zero.
    if (::realpath(path.c_str(), resolved) != nullptr && path != resolved) {
        where = "指向 " + std::string(resolved) + "，";
    }
    return quoted(path) + where + "位于系统文件夹 " + folder + " 之中";
}

void refuseSystemFolder(const std::string& path) {
    const std::string place = systemFolderPlace(path);
    if (!place.empty()) throw FileError(place + "，不能作为数据文件置入");
}

// The folder that a new file `path` would be made in.
std::string folderOf(const std::string& path) {
    // For example, "a.txt" gives ".", "/a" gives "/", and "d/a" gives "d".
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

void refuseLarge(const std::string& path, std::uintmax_t bytes) {
    if (bytes <= kMaxDataFileBytes) return;
    // Sizes are shown in whole MB rounded down, so 300.5 MiB is shown as 300.
    throw FileError(quoted(path) + "有 " + std::to_string(bytes >> 20) +
                    " MB，超过数据文件的上限 " + std::to_string(kMaxDataFileBytes >> 20) +
                    " MB，不能置入");
}

// Reads the opened ordinary file to its end, refusing it once it grows
// beyond the limit while it is read.
std::string readOpened(int fd, const std::string& path) {
    std::string bytes;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failSystem("无法读取", path, errno);
        if (n == 0) return bytes;
        bytes.append(buf, static_cast<std::size_t>(n));
        // Checked after each 64 KiB chunk, because the file may have grown since fstat. At most
        // one chunk beyond the limit is held before the read is refused.
        refuseLarge(path, bytes.size());
    }
}

// Closes the descriptor on every way out of readOrdinaryFile, including the exceptions thrown by
// the refuse checks.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { ::close(fd_); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

std::string systemFolderOf(const std::string& path) {
    char resolved[PATH_MAX];
    // A path that does not exist cannot be resolved, and counts as outside the system folders.
    if (::realpath(path.c_str(), resolved) == nullptr) return {};
    const std::string real = resolved;
    for (const std::string folder : kSystemFolders) {
        if (real == folder || real.rfind(folder + "/", 0) == 0) return folder;
    }
    return {};
}

std::string printTargetProblem(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return quoted(path) + "是一个文件夹";
        if (!S_ISREG(st.st_mode))
            return quoted(path) + "是一个" + specialFileKind(st.st_mode) + "，不是普通文件";
        return systemFolderPlace(path);
    }
    // A missing file cannot be resolved, so the folder it would be created in is checked instead.
    const std::string folder = folderOf(path);
    if (systemFolderOf(folder).empty()) return {};
    return quoted(path) + "位于系统文件夹 " + systemFolderOf(folder) + " 之中";
}

std::string readOrdinaryFile(const std::string& path) {
    struct stat st {};
    // stat follows links, so a link to a regular file is accepted here.
    if (::stat(path.c_str(), &st) != 0) failSystem("无法打开", path, errno);
    refuseSpecial(path, st.st_mode);
    refuseSystemFolder(path);
    // Neither a pipe put in its place meanwhile nor a terminal can make the
    // open wait or become the program's controlling terminal.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) failSystem("无法打开", path, errno);
    const Descriptor file(fd);
    // The name may have been replaced between stat and open; fstat checks the file that was
    // actually opened.
    if (::fstat(file.get(), &st) != 0) failSystem("无法读取", path, errno);
    refuseSpecial(path, st.st_mode);
    refuseLarge(path, static_cast<std::uintmax_t>(st.st_size));
    return readOpened(file.get(), path);
}

}  // namespace korvel
