#include "system_settings/login_setting.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "autostart/login_entry.h"
#include "platform/file_io.h"
#include "platform/file_system_style.h"
#include "platform/remove_file.h"
#include "platform/unique_fd_posix.h"

namespace zorvi::system_settings {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNoHome =
    "no home folder is known (neither HOME nor XDG_CONFIG_HOME is set), so there is no "
    "autostart folder";

// The user's autostart folder; none when no home is known. A relative XDG_CONFIG_HOME or HOME is
// no folder of the user's and is passed over, as the base directory rules say.
std::optional<std::string> AutostartFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') return std::string(config) + "/autostart";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.config/autostart";
    return std::nullopt;
}

struct FoundEntry {
    std::string file;
    std::string list;
};

std::vector<FoundEntry> EntriesIn(const std::string& folder) {
    std::vector<FoundEntry> found;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() != ".desktop") continue;
        const platform::FileContents contents = platform::ReadWholeFile(it->path().string());
        if (!contents.readable) continue;
        if (auto list = autostart::ListOfLoginEntry(contents.bytes)) {
            found.push_back({it->path().string(), std::move(*list)});
        }
    }
    std::sort(found.begin(), found.end(),
              [](const FoundEntry& a, const FoundEntry& b) { return a.file < b.file; });
    return found;
}

// Entries made before lists were stored canonical may hold another spelling of the same list.
bool RunsList(const FoundEntry& entry, const std::string& canonicalList) {
    return entry.list == canonicalList || platform::CanonicalPath(entry.list) == canonicalList;
}

std::string SystemText(const char* call, const std::string& path) {
    return call + std::string(" ") + path + ": " + std::strerror(errno);
}

// Puts text at file by renaming a new file over it: a link of that name is replaced, never
// followed to somewhere else.
bool ReplaceEntry(const std::string& folder, const std::string& file, const std::string& text,
                  std::string& error) {
    std::string temp = folder + "/.zorvi-entry-XXXXXX";
    platform::UniqueFd fd(::mkstemp(temp.data()));
    if (!fd.Valid()) {
        error = SystemText("mkstemp", temp);
        return false;
    }
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd.Get(), text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    bool ok = written == text.size() && ::fchmod(fd.Get(), 0644) == 0 && ::fsync(fd.Get()) == 0;
    if (!ok) error = SystemText("write", temp);
    ok = fd.Close() && ok;
    if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
        error = SystemText("rename", file);
        ok = false;
    }
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

// Creates the entry under the first free name: the creation claims the name, so an add that runs
// at the same moment takes the next one instead of writing over this.
bool CreateEntry(const std::string& folder, const std::string& list, const std::string& text,
                 std::string& file, std::string& error) {
    for (int same = 1; same <= 1000; ++same) {
        file = folder + "/" + autostart::LoginEntryFileName(list, same);
        platform::FileError failure;
        switch (platform::CreateNewFile(file, text, failure)) {
            case platform::NewFileResult::Created: {
                // Readable as other autostart entries are; an entry that stays 0600 works too.
                [[maybe_unused]] const int ignored = ::chmod(file.c_str(), 0644);
                return true;
            }
            case platform::NewFileResult::Taken: continue;
            case platform::NewFileResult::Failed: error = failure.text; return false;
        }
    }
    error = "every name for its entry in " + folder + " is taken";
    return false;
}

}  // namespace

std::vector<LoginEntry> LoginEntries() {
    std::vector<LoginEntry> entries;
    const std::optional<std::string> folder = AutostartFolder();
    if (!folder) return entries;
    for (FoundEntry& entry : EntriesIn(*folder)) {
        entries.push_back({std::move(entry.list), std::move(entry.file)});
    }
    return entries;
}

LoginChange AddLoginEntry(const std::string& launcherPath, const std::string& listPath,
                          const LoginLogging& logging) {
    LoginChange change;
    const std::string list = platform::CanonicalPath(listPath);
    if (auto problem = autostart::LoginEntryProblem(launcherPath, list, logging)) {
        change.error = *problem;
        return change;
    }
    const std::optional<std::string> folder = AutostartFolder();
    if (!folder) {
        change.error = kNoHome;
        return change;
    }
    std::error_code made;
    fs::create_directories(*folder, made);
    if (made) {
        change.error = "the folder " + *folder + " cannot be made (" + made.message() + ")";
        return change;
    }
    std::vector<std::string> same;
    for (const FoundEntry& entry : EntriesIn(*folder)) {
        if (RunsList(entry, list)) same.push_back(entry.file);
    }
    const std::string text = autostart::LoginEntryText(launcherPath, list, logging);
    std::string file = same.empty() ? std::string() : same.front();
    const bool written = file.empty() ? CreateEntry(*folder, list, text, file, change.error)
                                      : ReplaceEntry(*folder, file, text, change.error);
    if (!written) return change;
    // Entries of the same list under other spellings would run it twice at every login.
    for (std::size_t i = 1; i < same.size(); ++i) platform::RemoveFile(same[i]);
    change.done = true;
    change.place = file;
    change.list = list;
    return change;
}

LoginChange RemoveLoginEntry(const std::string& listPath) {
    LoginChange change;
    const std::optional<std::string> folder = AutostartFolder();
    if (!folder) {
        change.error = kNoHome;
        return change;
    }
    const std::string list = platform::CanonicalPath(listPath);
    for (const FoundEntry& entry : EntriesIn(*folder)) {
        if (!RunsList(entry, list)) continue;
        if (!platform::RemoveFile(entry.file)) {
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

}  // namespace zorvi::system_settings
