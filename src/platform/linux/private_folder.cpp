#include "platform/private_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace torvane {

namespace {

std::filesystem::path environmentPath(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::filesystem::path() : std::filesystem::path(value);
}

// True when `path` is a folder of this user that no one else may enter; a missing folder is made
// first when `create` is set.
bool isPrivateFolder(const std::filesystem::path& path, bool create) {
    if (path.empty()) return false;
    if (create && ::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat info {};
    // lstat: a link planted in the folder's place is not followed.
    if (::lstat(path.c_str(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

}  // namespace

std::filesystem::path privateFolder() {
    const std::filesystem::path runtime = environmentPath("XDG_RUNTIME_DIR");
    if (isPrivateFolder(runtime, false)) return runtime;
    std::filesystem::path temporary = environmentPath("TMPDIR");
    if (temporary.empty()) temporary = "/tmp";
    temporary /= "torvane-gmouse-" + std::to_string(::getuid());
    if (isPrivateFolder(temporary, true)) return temporary;
    const std::filesystem::path home = environmentPath("HOME");
    if (home.empty()) return {};
    const std::filesystem::path cache = home / ".cache";
    std::error_code error;
    std::filesystem::create_directories(cache, error);
    const std::filesystem::path own = cache / "torvane-gmouse";
    if (isPrivateFolder(own, true)) return own;
    return {};
}

}  // namespace torvane
