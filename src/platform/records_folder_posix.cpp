/*
 * Works out where run records go, makes folders and lists them on POSIX systems. RunRecordsFolder
 * only builds a path from the environment, MakeFolders makes a path's folders from the top down,
 * and FolderItems reads a single level. They share no state, so a caller has to make the folder
 * itself before writing into it.
 */
#include "platform/records_folder.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace zorvi::platform {

std::optional<std::string> RunRecordsFolder(std::string& why) {
    // A relative XDG_STATE_HOME or HOME is no folder of the user's and is passed over, as the
    // base directory rules say.
    const char* state = std::getenv("XDG_STATE_HOME");
    // An empty variable fails the test for '/' as well and is passed over like an unset one.
    if (state != nullptr && state[0] == '/') return std::string(state) + "/zorvi/runs";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/state/zorvi/runs";
    why = "no home folder is known (neither HOME nor XDG_STATE_HOME is set)";
    return std::nullopt;
}

bool MakeFolders(const std::string& path, std::string& error) {
    std::string made;
    std::size_t from = 0;
    // For "/a/b" made becomes "", "/a" and "/a/b"; the empty one is skipped, as are names ending
    // in '/', which come from doubled or trailing slashes.
    while (from <= path.size()) {
        std::size_t slash = path.find('/', from);
        if (slash == std::string::npos) slash = path.size();
        made = path.substr(0, slash);
        from = slash + 1;
        if (made.empty() || made.back() == '/') continue;
        if (::mkdir(made.c_str(), 0700) == 0 || errno == EEXIST) continue;
        error = "mkdir " + made + ": " + std::strerror(errno);
        return false;
    }
    // EEXIST also comes back for a plain file of that name, so only this look proves that the path
    // is a folder. stat follows links, so a link to a folder passes.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        error = "stat " + path + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(status.st_mode)) {
        error = path + ": not a folder";
        return false;
    }
    return true;
}

std::vector<FolderItem> FolderItems(const std::string& path) {
    namespace fs = std::filesystem;
    std::vector<FolderItem> items;
    std::error_code error;
    // A failure partway ends the loop and keeps the items read so far.
    for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
        std::error_code statusError;
        // The link itself is looked at, so a link to a folder is listed with isFolder false and
        // size 0.
        const fs::file_status status = it->symlink_status(statusError);
        if (statusError) continue;
        FolderItem item{it->path().filename().string(), fs::is_directory(status), 0};
        if (fs::is_regular_file(status)) {
            const std::uintmax_t size = it->file_size(statusError);
            if (!statusError) item.size = size;
        }
        items.push_back(std::move(item));
    }
    std::sort(items.begin(), items.end(),
              [](const FolderItem& a, const FolderItem& b) { return a.name < b.name; });
    return items;
}

}  // namespace zorvi::platform
