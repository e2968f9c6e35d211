#include "platform/desktop_open.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/detached_start_posix.h"
#include "platform/this_program.h"

namespace zorvi::platform {
namespace {

std::vector<std::string> SplitColons(const char* text) {
    std::vector<std::string> parts;
    if (!text) return parts;
    const std::string_view all(text);
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = all.find(':', start);
        const std::string_view part = all.substr(start, end - start);
        if (!part.empty()) parts.emplace_back(part);
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

bool IsProgram(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

std::string FindOnPath(const std::string& name) {
    for (const std::string& dir : SplitColons(std::getenv("PATH"))) {
        const std::string path = dir + "/" + name;
        if (IsProgram(path)) return path;
    }
    return {};
}

// Returns once the program runs (or could not be started, with the system's error number), not
// when it ends; the editor does not collect its children, so the program is started through an
// intermediate child.
int StartWithArgument(const std::string& program, const std::string& argument) {
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()),
                            nullptr};
    DetachedStart start;
    start.path = program.c_str();
    start.argv = argv.data();
    start.throughIntermediate = true;
    return StartDetached(start);
}

}  // namespace

ListOpening OpenLaunchList(const std::string& file, const std::string& launcher) {
    std::string program = IsProgram(launcher) ? launcher : FindOnPath("zorvi");
    if (program.empty()) return {ListOpening::Outcome::LauncherNotFound, launcher};
    const int error = StartWithArgument(program, file);
    if (error != 0) return {ListOpening::Outcome::Failed, program + ": " + std::strerror(error)};
    return {};
}

LoginLauncher FindLoginLauncher(const std::string& launcher) {
    std::string program = IsProgram(launcher) ? launcher : FindOnPath("zorvi");
    if (program.empty()) {
        return {{}, "the launcher was not found at " + launcher + " nor in PATH"};
    }
    if (program.front() != '/') {
        std::vector<char> folder(PATH_MAX);
        if (::getcwd(folder.data(), folder.size()) == nullptr) {
            return {{},
                    "the launcher " + program + " is named relative to the current folder, " +
                        "which cannot be read (" + std::strerror(errno) + ")"};
        }
        program = std::string(folder.data()) + "/" + program;
    }
    return {program, {}};
}

std::string LauncherBesideThisProgram() {
    const std::string path = ThisProgramPath();
    if (path.empty()) return "zorvi";
    return path.substr(0, path.rfind('/') + 1) + "zorvi";
}

}  // namespace zorvi::platform
