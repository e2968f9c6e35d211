/*
 * Collects the desktop entry files of the user's and the system's autostart folders and hands
 * their bytes, with the desktop names and a program lookup, to ScanAutostart, which makes the
 * result. Turning an entry off reads its file again and writes a changed text into the user's
 * folder or over the user's own file, so a system file is not written.
 */
#include "system_settings/autostart_programs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "autostart/desktop_entry.h"
#include "platform/file_io.h"

namespace zorvi::system_settings {
namespace {

namespace fs = std::filesystem;

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The folders of a colon-separated list; relative ones are no folders of the system.
std::vector<std::string> Folders(const std::string& list) {
    // An empty list gives no folders, and empty parts are dropped: "/a:b::/c" gives "/a" and "/c".
    std::vector<std::string> folders;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        const std::string folder = list.substr(start, end - start);
        if (!folder.empty() && folder.front() == '/') folders.push_back(folder);
        start = end + 1;
    }
    return folders;
}

// The check for a regular file is needed because access() also grants X_OK on a folder that may be
// searched.
bool MayRun(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// A name with a slash is never looked up along PATH; for a bare name the first folder holding a
// runnable file wins.
std::optional<std::string> FindProgram(std::string_view name) {
    if (name.empty()) return std::nullopt;
    if (name.find('/') != std::string_view::npos) {
        // A relative path would be taken from wherever the desktop starts it: not a program the
        // launcher can be given.
        if (name.front() != '/' || !MayRun(std::string(name))) return std::nullopt;
        return std::string(name);
    }
    for (const std::string& folder : Folders(Variable("PATH"))) {
        const std::string path = folder + "/" + std::string(name);
        if (MayRun(path)) return path;
    }
    return std::nullopt;
}

// A missing folder sets error and adds nothing; an error midway ends the loop and keeps the files
// found so far.
void AddFilesOf(const std::string& folder, bool user,
                std::vector<autostart::AutostartFile>& files) {
    std::vector<autostart::AutostartFile> found;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() != ".desktop") continue;
        const platform::FileContents contents = platform::ReadWholeFile(it->path().string());
        if (!contents.readable) continue;
        found.push_back({folder, it->path().filename().string(), contents.bytes, user});
    }
    // Directory order is unspecified, so sorting by name makes the scan repeatable. Only this
    // folder's files are sorted, which keeps the order of the folders in files.
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    files.insert(files.end(), found.begin(), found.end());
}

std::string UserFolder() {
    const std::string config = Variable("XDG_CONFIG_HOME");
    return (!config.empty() && config.front() == '/' ? config : Variable("HOME") + "/.config") +
           "/autostart";
}

}  // namespace

autostart::AutostartScan AutostartPrograms() {
    std::vector<autostart::AutostartFile> files;
    AddFilesOf(UserFolder(), true, files);
    std::vector<std::string> system = Folders(Variable("XDG_CONFIG_DIRS"));
    // Also reached when XDG_CONFIG_DIRS holds only relative folders, since Folders drops those.
    if (system.empty()) system.push_back("/etc/xdg");
    for (const std::string& folder : system) AddFilesOf(folder + "/autostart", false, files);

    autostart::DesktopContext context;
    context.currentDesktops = autostart::DesktopNames(Variable("XDG_CURRENT_DESKTOP"));
    context.findProgram = FindProgram;
    return autostart::ScanAutostart(files, context);
}

TurnedOff TurnOffAutostartEntry(const autostart::AutostartProgram& entry) {
    TurnedOff result;
    // Read afresh rather than taken from the scan, so that changes made to the file since then are
    // kept.
    const platform::FileContents contents = platform::ReadWholeFile(entry.file);
    if (!contents.readable) {
        result.error = entry.file + " cannot be read";
        return result;
    }
    std::string target = entry.file;
    std::string text;
    if (entry.userEntry) {
        text = autostart::WithDesktopEntryKey(contents.bytes, "X-GNOME-Autostart-enabled", "false");
    } else {
        // The copy must keep the entry's file name: by the XDG autostart rules a file in the
        // user's folder stands in for the system's file of the same name.
        target = UserFolder() + "/" + entry.entryName;
        text = autostart::WithDesktopEntryKey(contents.bytes, "Hidden", "true");
        std::error_code made;
        // The outcome is not checked here: without the folder the replacement below fails, and its
        // error is the one returned.
        fs::create_directories(UserFolder(), made);
    }
    platform::FileError error;
    if (!platform::ReplaceFileAtomically(target, text, error)) {
        result.error = error.text;
        return result;
    }
    result.done = true;
    return result;
}

}  // namespace zorvi::system_settings
