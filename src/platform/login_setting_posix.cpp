/*
 * Lists, adds and removes the autostart entries that run the launcher with a list at login.
 * Entries are recognised by content, not by file name: each .desktop file in the autostart folder
 * is read, and those that yield a list path count. All three operations go through that same scan
 * and keep nothing between calls, so each works on the folder as it is then.
 */
#include "platform/login_setting.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "autostart/login_entry.h"
#include "platform/file_io.h"
#include "platform/remove_file.h"

namespace zorvi::platform {
namespace {

namespace fs = std::filesystem;

// The user's autostart folder. A relative XDG_CONFIG_HOME is no folder of the user's and is passed
// over, as the base directory rules say.
std::string AutostartFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') return std::string(config) + "/autostart";
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/.config/autostart";
}

struct FoundEntry {
    std::string file;
    std::string list;
};

std::vector<FoundEntry> EntriesIn(const std::string& folder) {
    std::vector<FoundEntry> found;
    std::error_code error;
    // A missing or unreadable folder sets error at once and gives an empty result; a failure
    // midway ends the scan with what was found so far.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() != ".desktop") continue;
        const FileContents contents = ReadWholeFile(it->path().string());
        if (!contents.readable) continue;
        if (auto list = autostart::ListOfLoginEntry(contents.bytes)) {
            found.push_back({it->path().string(), std::move(*list)});
        }
    }
    // The order of a directory scan is unspecified; sorting makes listings and AddLoginEntry's
    // choice among duplicates repeatable.
    std::sort(found.begin(), found.end(),
              [](const FoundEntry& a, const FoundEntry& b) { return a.file < b.file; });
    return found;
}

}  // namespace

std::vector<LoginEntry> LoginEntries() {
    std::vector<LoginEntry> entries;
    for (FoundEntry& entry : EntriesIn(AutostartFolder())) {
        entries.push_back({std::move(entry.list), std::move(entry.file)});
    }
    return entries;
}

LoginChange AddLoginEntry(const std::string& launcherPath, const std::string& listPath) {
    LoginChange change;
    const std::string folder = AutostartFolder();
    std::error_code made;
    fs::create_directories(folder, made);
    // The error code is tested because create_directories also returns false when the folder is
    // already there.
    if (made) {
        change.error = "the folder " + folder + " cannot be made (" + made.message() + ")";
        return change;
    }
    std::string file;
    for (const FoundEntry& entry : EntriesIn(folder)) {
        // An entry that already runs this list is rewritten in place, so adding twice makes no
        // second file; among several, the last by name is taken.
        if (entry.list == listPath) file = entry.file;
    }
    // A name that another entry holds, ours for another list or the desktop's, is left alone.
    for (int same = 1; file.empty(); ++same) {
        const std::string candidate = folder + "/" + autostart::LoginEntryFileName(listPath, same);
        std::error_code error;
        // symlink_status looks at the link itself, so a dangling link also counts as a name in
        // use.
        if (!fs::exists(fs::symlink_status(candidate, error))) file = candidate;
    }
    FileError error;
    if (!ReplaceFileAtomically(file, autostart::LoginEntryText(launcherPath, listPath), error)) {
        change.error = error.text;
        return change;
    }
    change.done = true;
    change.place = file;
    return change;
}

LoginChange RemoveLoginEntry(const std::string& listPath) {
    LoginChange change;
    // The loop goes on after a match, so duplicates go too; place ends up naming the last one
    // removed.
    for (const FoundEntry& entry : EntriesIn(AutostartFolder())) {
        if (entry.list != listPath) continue;
        if (!RemoveFile(entry.file)) {
            change.error = entry.file + " cannot be removed (" + std::strerror(errno) + ")";
            return change;
        }
        change.done = true;
        change.place = entry.file;
    }
    if (!change.done && change.error.empty()) {
        change.error = "no login entry runs " + listPath;
    }
    return change;
}

}  // namespace zorvi::platform
