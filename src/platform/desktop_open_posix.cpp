#include "platform/desktop_open.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <vector>

extern char** environ;

namespace zorvi::platform {
namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::vector<std::string> SplitColons(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(':', start);
        const std::string part = text.substr(start, end - start);
        if (!part.empty()) parts.push_back(part);
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// The folders of the shared MIME database, in the order the desktop consults them.
std::vector<std::string> MimeDataFolders() {
    std::vector<std::string> folders;
    std::string home = Variable("XDG_DATA_HOME");
    if (home.empty() && !Variable("HOME").empty()) home = Variable("HOME") + "/.local/share";
    if (!home.empty()) folders.push_back(home);
    std::string dirs = Variable("XDG_DATA_DIRS");
    if (dirs.empty()) dirs = "/usr/local/share:/usr/share";
    for (std::string& dir : SplitColons(dirs)) folders.push_back(std::move(dir));
    return folders;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Whether a MIME type is registered for launch lists: a line "weight:type:*.zrv[:flags]" in a
// globs2 file of the database. Without one, xdg-open would take a list for plain text and hand it
// to a text editor.
bool LaunchListsHaveType() {
    for (const std::string& folder : MimeDataFolders()) {
        std::ifstream globs(folder + "/mime/globs2");
        for (std::string line; std::getline(globs, line);) {
            if (line.empty() || line.front() == '#') continue;
            const std::size_t first = line.find(':');
            const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
            if (second == std::string::npos) continue;
            const std::size_t third = line.find(':', second + 1);
            const std::string_view glob = std::string_view(line).substr(second + 1, third - second - 1);
            if (EqualsIgnoringCase(glob, "*.zrv")) return true;
        }
    }
    return false;
}

std::string FindOnPath(const std::string& name) {
    for (const std::string& dir : SplitColons(Variable("PATH"))) {
        const std::string path = dir + "/" + name;
        if (::access(path.c_str(), X_OK) == 0) return path;
    }
    return {};
}

// Starts program with one argument in a session of its own and returns once it runs (or could
// not be started), not when it ends. An intermediate child starts it and exits at once, so the
// program belongs to the system's reaper and never lingers as a zombie of this process. Only
// async-signal-safe calls run after fork, as a threaded GUI process requires.
bool StartDetached(const std::string& program, const std::string& argument) {
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()), nullptr};
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return false;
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
        ::close(report[0]);
        return false;
    }
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    // The pipe closes without a word when exec succeeded, and carries its error when it failed.
    int error = 0;
    ssize_t got;
    while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    return got == 0;
}

}  // namespace

bool OpenWithDesktop(const std::string& file, const std::string& launcher) {
    if (LaunchListsHaveType()) {
        const std::string opener = FindOnPath("xdg-open");
        if (!opener.empty()) return StartDetached(opener, file);
    }
    return StartDetached(launcher, file);
}

std::string LauncherBesideThisProgram() {
    std::string path(PATH_MAX, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return "zorvi";
    path.resize(static_cast<std::size_t>(length));
    return path.substr(0, path.rfind('/') + 1) + "zorvi";
}

}  // namespace zorvi::platform
