/*
 * Finds the picture module next to the running program through /proc/self/exe, opens it with
 * dlopen and calls its exported entry function to get the table of entry points. The table is kept
 * in a function-local static, so later calls return it without opening the module again. On a
 * failure nothing is cached, and the reason is put in `why`.
 */
#include "apps/picture_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace korvel {

namespace {

// The folder of the running program, from /proc/self/exe (links resolved).
std::string programFolder() {
    std::string path(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    // A link that fills the whole buffer may have been cut off, so it counts as a failure, just as
    // a readlink error does.
    if (n <= 0 || static_cast<std::size_t>(n) >= path.size()) return {};
    path.resize(static_cast<std::size_t>(n));
    return path.substr(0, path.rfind('/') + 1);
}

}  // namespace

const BatchPictureModule* loadBatchPicture(std::string& why) {
    static const BatchPictureModule* loaded = nullptr;
    if (loaded != nullptr) return loaded;
    const std::string folder = programFolder();
    if (folder.empty()) {
        why = std::string("找不到程序所在的文件夹：") + std::strerror(errno);
        return nullptr;
    }
    const std::string path = folder + KORVEL_PICTURE_MODULE;
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        why = ::dlerror();
        return nullptr;
    }
    const auto entry = reinterpret_cast<BatchPictureEntry>(::dlsym(handle, kBatchPictureEntry));
    if (entry == nullptr) {
        why = path + " 中没有 " + kBatchPictureEntry;
        return nullptr;
    }
    loaded = entry();
    return loaded;
}

}  // namespace korvel
