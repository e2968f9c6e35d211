#include "platform/desktop_open.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/detached_start_posix.h"
#include "platform/started_programs_posix.h"
#include "platform/this_program.h"
#include "platform/unique_fd_posix.h"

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

// Enough for every line a run of one entry can write; more is not kept.
constexpr std::size_t kLongestReport = 64 * 1024;

// The launcher is the editor's own child, collected by the owner of started programs once it has
// ended.
class ChildLauncherWatch : public LauncherWatch {
public:
    ChildLauncherWatch(std::shared_ptr<StartedProgram> child, UniqueFd errorOutput)
        : child_(std::move(child)), errorOutput_(std::move(errorOutput)) {}

    bool Ended(LauncherReport& report) override {
        const ProgramState state = StartedPrograms::Instance().Look(*child_);
        if (state.phase == ProgramState::Phase::Running) return false;
        if (state.exitCode) report.exitCode = *state.exitCode;
        if (state.endSignal) report.exitCode = 128 + *state.endSignal;
        report.errorOutput = ReadCaught();
        return true;
    }

private:
    std::string ReadCaught() const {
        std::string text(kLongestReport, '\0');
        std::size_t got = 0;
        while (got < text.size()) {
            const ssize_t part = ::pread(errorOutput_.Get(), text.data() + got, text.size() - got,
                                         static_cast<off_t>(got));
            if (part < 0 && errno == EINTR) continue;
            if (part <= 0) break;
            got += static_cast<std::size_t>(part);
        }
        text.resize(got);
        return text;
    }

    std::shared_ptr<StartedProgram> child_;
    UniqueFd errorOutput_;
};

// Returns once the program runs (or could not be started, with the system's error number), not
// when it ends. Its standard error goes into a file in memory that has no name, so nothing is
// left behind whatever happens to the editor.
int StartWithArgument(const std::string& program, const std::string& argument,
                      std::shared_ptr<LauncherWatch>& watch) {
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()),
                            nullptr};
    UniqueFd errorOutput(::memfd_create("zorvi-test-report", MFD_CLOEXEC));
    DetachedStart start;
    start.path = program.c_str();
    start.argv = argv.data();
    start.errorOutput = errorOutput.Get();
    // Without a file to catch the report the launcher runs all the same, unwatched, and leaves no
    // child behind.
    start.throughIntermediate = !errorOutput.Valid();
    // Through an intermediate the launcher is nobody's child here, and the owner keeps nothing.
    std::shared_ptr<StartedProgram> child;
    const int error = StartedPrograms::Instance().Start(
        [&](pid_t& id) {
            int started = 0;
            const int failure = StartDetached(start, &started);
            id = started;
            return failure;
        },
        child);
    if (error == 0 && child) {
        watch = std::make_shared<ChildLauncherWatch>(std::move(child), std::move(errorOutput));
    }
    return error;
}

}  // namespace

ListOpening OpenLaunchList(const std::string& file, const std::string& launcher) {
    std::string program = IsProgram(launcher) ? launcher : FindOnPath("zorvi");
    if (program.empty()) return {ListOpening::Outcome::LauncherNotFound, launcher, {}};
    ListOpening opening;
    const int error = StartWithArgument(program, file, opening.watch);
    if (error != 0)
        return {ListOpening::Outcome::Failed, program + ": " + std::strerror(error), {}};
    return opening;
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
