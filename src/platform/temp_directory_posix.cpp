#include "platform/temp_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace zorvi::platform {
namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Others may take away or replace what such a folder holds: without the sticky bit, write access
// to a folder lets anyone rename and remove its entries, whoever owns them.
bool OthersMayReplaceEntries(const std::string& folder) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return false;
    return (status.st_mode & S_IWOTH) != 0 && (status.st_mode & S_ISVTX) == 0;
}

// A folder of this user's only: not a link, owned by the user, and closed to group and others.
bool ClosedToOthers(const std::string& folder) {
    struct stat status {};
    return ::lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::geteuid() && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

bool MakeFolder(const std::string& folder) {
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

// ~/.cache/zorvi, made when missing; a home folder is not open to other users' writes.
std::string PrivateCacheFolder() {
    const std::string home = Variable("HOME");
    if (home.empty() || home.front() != '/') return {};
    std::string cache = Variable("XDG_CACHE_HOME");
    if (cache.empty() || cache.front() != '/') cache = home + "/.cache";
    const std::string folder = cache + "/zorvi";
    if (!MakeFolder(cache) || !MakeFolder(folder)) return {};
    struct stat status {};
    if (::lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
        status.st_uid == ::geteuid()) {
        ::chmod(folder.c_str(), 0700);
    }
    return ClosedToOthers(folder) ? folder : std::string();
}

}  // namespace

std::string TemporaryDirectory() {
    for (const char* name : {"TEMP", "TMPDIR"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "/tmp";
}

std::string FolderClosedToOthers(const std::string& folder) {
    if (!OthersMayReplaceEntries(folder)) return folder;
    const std::string runtime = Variable("XDG_RUNTIME_DIR");
    if (!runtime.empty() && runtime.front() == '/' && ClosedToOthers(runtime)) return runtime;
    const std::string cache = PrivateCacheFolder();
    return cache.empty() ? folder : cache;
}

}  // namespace zorvi::platform
