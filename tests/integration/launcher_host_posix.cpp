/*
 * Starts the launcher as a child process on Linux and learns when it and the programs it started
 * have ended. Run makes a pipe, Spawn hands the write end down under a fixed number, and the
 * parent closes its own copy, so the read end meets the end of the pipe once the last holder is
 * gone. AwaitBarrier waits for that until a deadline; then Run collects the exit status, killing
 * the launcher first if it is late. Environment, ignored signals and working directory belong to
 * the test process itself, and a child takes them over at the moment of the spawn.
 */
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "launcher_host.h"
#include "launcher_process_posix.h"
#include "support/temp_folder.h"

extern char** environ;

namespace zorvi::integration {
namespace test_launcher_host_posix {

// Far above the descriptors a small program opens, so the launcher's own do not land on it.
constexpr int kBarrierFd = 100;

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

// A child takes over the signals that its parent ignores; posix_spawn can only set others back to
// their default. So the test ignores these for the moment of the spawn.
class IgnoredForSpawn {
public:
    explicit IgnoredForSpawn(const std::vector<int>& signals) {
        for (const int signalNumber : signals) {
            struct sigaction ignore {};
            ignore.sa_handler = SIG_IGN;
            saved_.push_back({signalNumber, {}});
            sigaction(signalNumber, &ignore, &saved_.back().second);
        }
    }
    ~IgnoredForSpawn() {
        for (auto& [signalNumber, action] : saved_) sigaction(signalNumber, &action, nullptr);
    }
    IgnoredForSpawn(const IgnoredForSpawn&) = delete;
    IgnoredForSpawn& operator=(const IgnoredForSpawn&) = delete;

private:
    std::vector<std::pair<int, struct sigaction>> saved_;
};

bool Contains(const std::vector<int>& signals, int signalNumber) {
    for (const int s : signals) {
        if (s == signalNumber) return true;
    }
    return false;
}

// Gives the process id, or -1 when the start failed. A null directory leaves the child in the
// test's own working directory.
pid_t Spawn(const std::string& launcher, const std::string& argument, const std::string* directory,
            int barrier, const std::vector<int>& ignoredSignals, const std::string& captureFolder,
            const std::vector<std::string>& options) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string outputFile = captureFolder + "/stdout.txt";
    const std::string errorFile = captureFolder + "/stderr.txt";
    if (!captureFolder.empty()) {
        // The launches of a test share these two files; O_TRUNC makes each run begin with empty
        // ones.
        constexpr int flags = O_WRONLY | O_CREAT | O_TRUNC;
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), flags, 0600);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), flags, 0600);
    }
    // The pipe's own descriptors close at exec, so this copy is the one write end that the
    // launcher holds and passes on.
    posix_spawn_file_actions_adddup2(&actions, barrier, kBarrierFd);  // without close-on-exec
    if (directory != nullptr) posix_spawn_file_actions_addchdir_np(&actions, directory->c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    // An ignored signal stays ignored across exec, so one that the test process happens to ignore
    // is reset here. Those in ignoredSignals are left out, as a reset would undo the ignoring.
    for (const int signalNumber : kStopSignals) {
        if (!Contains(ignoredSignals, signalNumber)) sigaddset(&defaults, signalNumber);
    }
    sigset_t noneBlocked;
    sigemptyset(&noneBlocked);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &noneBlocked);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    std::vector<char*> argv{const_cast<char*>(launcher.c_str())};
    for (const std::string& option : options) argv.push_back(const_cast<char*>(option.c_str()));
    // An empty argument adds nothing, so the launcher sees no list at all rather than one with an
    // empty name.
    if (!argument.empty()) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int spawned = 0;
    {
        IgnoredForSpawn ignored(ignoredSignals);
        spawned = posix_spawn(&pid, launcher.c_str(), &actions, &attributes, argv.data(), environ);
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

// Waits until every holder of the barrier's write end has closed it, or the time is up.
bool AwaitBarrier(int readEnd, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Counted in whole milliseconds: less than one left is none, so poll gets a positive wait
        // and never a negative one, which means forever.
        if (left.count() <= 0) return false;
        pollfd barrier{readEnd, POLLIN, 0};
        if (poll(&barrier, 1, static_cast<int>(left.count())) <= 0) continue;
        char byte;
        // A read of 0 is the end of the pipe, which poll reports as a hang-up once the last write
        // end is closed.
        if (read(readEnd, &byte, 1) == 0) return true;
    }
}

LauncherProcessEnd Run(const std::string& launcher, const std::string& argument,
                       const std::string* directory, int timeoutMs,
                       const LauncherActions& acts = {}, const std::string& captureFolder = {},
                       const std::vector<std::string>& options = {}) {
    LauncherProcessEnd end;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return end;
    const pid_t pid =
        Spawn(launcher, argument, directory, ends[1], acts.ignoredSignals, captureFolder, options);
    // With this copy open the pipe would never end, and the wait would last its whole timeout.
    close(ends[1]);
    if (pid < 0) {
        close(ends[0]);
        return end;
    }
    std::thread meanwhile;
    if (acts.meanwhile) meanwhile = std::thread(acts.meanwhile, static_cast<long>(pid));
    end.finished = AwaitBarrier(ends[0], timeoutMs);
    close(ends[0]);
    int status = 0;
    // Past the deadline the launcher alone is killed, not the programs it started; without the
    // kill, waitpid could block for good.
    if (!end.finished) kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    // A std::thread that is destroyed while joinable ends the whole test program.
    if (meanwhile.joinable()) meanwhile.join();
    if (WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
    return end;
}

LauncherRun AsRun(const LauncherProcessEnd& end) {
    LauncherRun run;
    run.finished = end.finished;
    run.exitCode = end.exitCode;
    return run;
}

bool CanRaisePriority() {
    const int before = getpriority(PRIO_PROCESS, 0);
    // A lower nice value needs a privilege, so one step is tried, from 0 to -1 for example, and
    // taken back at once.
    if (setpriority(PRIO_PROCESS, 0, before - 1) != 0) return false;
    setpriority(PRIO_PROCESS, 0, before);
    return true;
}

}  // namespace test_launcher_host_posix

using namespace test_launcher_host_posix;

std::string HostPath(const std::string& buildPath) { return buildPath; }

void SetEnvironment(const std::string& name, const std::string& value) {
    // The 1 replaces a value that is already there; an empty value is set as an empty string, not
    // removed.
    setenv(name.c_str(), value.c_str(), 1);
}

LauncherRun RunLauncher(const std::string& launcher, const std::string& argument,
                        const std::string& directory, int timeoutMs,
                        const std::string& captureFolder, const std::vector<std::string>& options) {
    LauncherRun run =
        AsRun(Run(launcher, argument, &directory, timeoutMs, {}, captureFolder, options));
    if (!captureFolder.empty()) {
        run.output = test::ReadBytes(captureFolder + "/stdout.txt");
        run.errors = test::ReadBytes(captureFolder + "/stderr.txt");
    }
    return run;
}

LauncherProcessEnd RunLauncherActing(const std::string& launcher, const std::string& argument,
                                     const std::string& directory, int timeoutMs,
                                     const LauncherActions& actions) {
    return Run(launcher, argument, &directory, timeoutMs, actions);
}

std::optional<LauncherRun> RunLauncherInRemovedDirectory(const std::string& launcher,
                                                         const std::string& argument,
                                                         int timeoutMs) {
    const int home = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::string doomed = (std::filesystem::temp_directory_path() / "zorvi-gone-XXXXXX").string();
    if (home < 0 || mkdtemp(doomed.data()) == nullptr || chdir(doomed.c_str()) != 0) return {};
    // Linux lets a process remove the empty folder it stands in; the null directory below makes
    // the launcher start there.
    rmdir(doomed.c_str());
    const LauncherRun run = AsRun(Run(launcher, argument, nullptr, timeoutMs));
    // The whole test process has moved, so later tests would otherwise run from a folder that is
    // gone.
    if (fchdir(home) != 0) std::abort();
    close(home);
    return run;
}

// With own at 0, high gives nice=-10 to a test that may raise priorities and nice=0 to one that
// may not. A word not listed, such as Idle or an empty one, counts as norm.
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
