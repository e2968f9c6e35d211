#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "launcher_host.h"

extern char** environ;

namespace zorvi::integration {
namespace {

// Far above the descriptors a small program opens, so the launcher's own do not land on it.
constexpr int kBarrierFd = 100;

LauncherRun Run(const std::string& launcher, const std::string& argument,
                const std::string* directory, int timeoutMs) {
    LauncherRun run;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], kBarrierFd);  // without close-on-exec
    if (directory != nullptr) posix_spawn_file_actions_addchdir_np(&actions, directory->c_str());
    std::vector<char*> argv{const_cast<char*>(launcher.c_str())};
    if (!argument.empty()) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, launcher.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    if (spawned != 0) {
        close(ends[0]);
        return run;
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd barrier{ends[0], POLLIN, 0};
        if (poll(&barrier, 1, static_cast<int>(left.count())) <= 0) continue;
        char byte;
        if (read(ends[0], &byte, 1) == 0) {
            run.finished = true;
            break;
        }
    }
    close(ends[0]);
    int status = 0;
    if (!run.finished) kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}

bool CanRaisePriority() {
    const int before = getpriority(PRIO_PROCESS, 0);
    if (setpriority(PRIO_PROCESS, 0, before - 1) != 0) return false;
    setpriority(PRIO_PROCESS, 0, before);
    return true;
}

}  // namespace

std::string HostPath(const std::string& buildPath) { return buildPath; }

void SetEnvironment(const std::string& name, const std::string& value) {
    setenv(name.c_str(), value.c_str(), 1);
}

LauncherRun RunLauncher(const std::string& launcher, const std::string& argument,
                        const std::string& directory, int timeoutMs) {
    return Run(launcher, argument, &directory, timeoutMs);
}

std::optional<LauncherRun> RunLauncherInRemovedDirectory(const std::string& launcher,
                                                         const std::string& argument,
                                                         int timeoutMs) {
    const int home = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::string doomed = (std::filesystem::temp_directory_path() / "zorvi-gone-XXXXXX").string();
    if (home < 0 || mkdtemp(doomed.data()) == nullptr || chdir(doomed.c_str()) != 0) return {};
    rmdir(doomed.c_str());
    LauncherRun run = Run(launcher, argument, nullptr, timeoutMs);
    if (fchdir(home) != 0) std::abort();
    close(home);
    return run;
}

std::optional<std::string> ExpectedPriority(const std::string& word) {
    const int own = getpriority(PRIO_PROCESS, 0);
    const bool raise = CanRaisePriority();
    if (word == "idle") return "policy=idle nice=" + std::to_string(own);
    if (word == "high") return "policy=other nice=" + std::to_string(raise ? -10 : own);
    if (word == "real") return "policy=other nice=" + std::to_string(raise ? -20 : own);
    return "policy=other nice=" + std::to_string(own);
}

int StartSpacingMs() { return 100; }

}  // namespace zorvi::integration
