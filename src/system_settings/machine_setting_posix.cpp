#include "system_settings/machine_setting.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_io.h"
#include "profile/profile_file.h"

namespace zorvi::system_settings {
namespace {

std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::string Upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

std::string OverrideFile(const std::string& program) {
    const char* value = std::getenv((Upper(program) + "_SETTINGS_FILE").c_str());
    return value ? value : "";
}

// The system-wide configuration folders, most important first. Relative entries are not
// folders of the system and are passed over.
std::vector<std::string> ConfigFolders() {
    const char* value = std::getenv("XDG_CONFIG_DIRS");
    const std::string dirs = value && *value ? value : "/etc/xdg";
    std::vector<std::string> folders;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = dirs.find(':', start);
        const std::string dir = dirs.substr(start, end - start);
        if (!dir.empty() && dir.front() == '/') folders.push_back(dir);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (folders.empty()) folders.push_back("/etc/xdg");
    return folders;
}

std::string FileIn(const std::string& folder, const std::string& program) {
    return folder + "/" + Lower(program) + "/" + Lower(program) + ".conf";
}

// A value that is present, empty or not, reads as found.
bool ReadFrom(const std::string& path, const std::string& program, const std::string& name,
              std::string& value) {
    std::optional<std::string> read = ProfileFile(path).Read(program, name);
    if (!read) return false;
    value = std::move(*read);
    return true;
}

bool Writable(const std::string& path) { return ::access(path.c_str(), W_OK) == 0; }

// Every user reads the setting and only its owner may change it, whatever the umask: under a
// umask of 000 any user could otherwise change every user's language, and under 077 no one but
// the owner could read it. The file starts empty, open to its owner only, and is opened to
// readers before anything is in it; the save that fills it keeps its mode.
platform::NewFileResult CreateReadableByAll(const std::string& path) {
    std::string error;
    const platform::NewFileResult result = platform::CreateNewFile(path, {}, error);
    if (result == platform::NewFileResult::Created && ::chmod(path.c_str(), 0644) != 0) {
        ::unlink(path.c_str());
        return platform::NewFileResult::Failed;
    }
    return result;
}

}  // namespace

SettingRead ReadMachineSetting(const std::string& program, const std::string& name) {
    std::vector<std::string> files;
    if (const std::string file = OverrideFile(program); !file.empty()) {
        files.push_back(file);
    } else {
        for (const std::string& folder : ConfigFolders()) files.push_back(FileIn(folder, program));
    }
    for (const std::string& file : files) {
        std::string value;
        if (ReadFrom(file, program, name, value)) return {SettingRead::Status::Found, value};
    }
    return {};
}

SettingWrite WriteMachineSetting(const std::string& program, const std::string& name,
                                 const std::string& value) {
    std::string path = OverrideFile(program);
    if (path.empty()) path = FileIn(ConfigFolders().front(), program);
    const std::size_t slash = path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    // The program's own folder is made when missing, as a registry key would be; a user who may not
    // change the system's configuration gets no further than this.
    if (::mkdir(folder.c_str(), 0755) == 0) {
        ::chmod(folder.c_str(), 0755);  // readable by all, whatever the umask
    } else if (errno != EEXIST) {
        return SettingWrite::NoAccess;
    }
    if (!Writable(folder)) return SettingWrite::NoAccess;
    if (::access(path.c_str(), F_OK) == 0 && !Writable(path)) return SettingWrite::NoAccess;

    const platform::NewFileResult created = CreateReadableByAll(path);
    if (created == platform::NewFileResult::Failed) return SettingWrite::Failed;
    ProfileFile file(path);
    if (!file.WriteString(program, name, value) || !file.Commit()) {
        if (created == platform::NewFileResult::Created) ::unlink(path.c_str());
        return SettingWrite::Failed;
    }
    return SettingWrite::Written;
}

}  // namespace zorvi::system_settings
