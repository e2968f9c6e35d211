#include "platform/desktop_open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

extern char** environ;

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
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::string FindOnPath(const std::string& name) {
    for (const std::string& dir : SplitColons(std::getenv("PATH"))) {
        const std::string path = dir + "/" + name;
        if (IsProgram(path)) return path;
    }
    return {};
}

// Starts program with one argument in a session of its own and returns once it runs (or could
// not be started, with the system's error number), not when it ends. An intermediate child starts it and exits at once, so the
// program belongs to the system's reaper and never lingers as a zombie of this process. Only
// async-signal-safe calls run after fork, as a threaded GUI process requires.
int StartDetached(const std::string& program, const std::string& argument) {
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()), nullptr};
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return errno;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild == 0) ::execve(program.c_str(), argv.data(), environ);
        if (grandchild > 0) ::_exit(0);
        // Here exec failed in the grandchild, or the grandchild could not be made.
        const int error = errno;
        [[maybe_unused]] const ssize_t told = ::write(report[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(report[1]);
    if (child < 0) {
        const int error = errno;
        ::close(report[0]);
        return error;
    }
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    // The pipe closes without a word when exec succeeded, and carries its error when it failed.
    int error = 0;
    ssize_t got;
    while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    return got == 0 ? 0 : error;
}

}  // namespace

ListOpening OpenLaunchList(const std::string& file, const std::string& launcher) {
    std::string program = IsProgram(launcher) ? launcher : FindOnPath("zorvi");
    if (program.empty()) return {ListOpening::Outcome::LauncherNotFound, launcher};
    const int error = StartDetached(program, file);
    if (error != 0) return {ListOpening::Outcome::Failed, program + ": " + std::strerror(error)};
    return {};
}

std::string LauncherBesideThisProgram() {
    std::string path(PATH_MAX, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return "zorvi";
    path.resize(static_cast<std::size_t>(length));
    return path.substr(0, path.rfind('/') + 1) + "zorvi";
}

}  // namespace zorvi::platform
