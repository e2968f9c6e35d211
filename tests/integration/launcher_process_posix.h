#pragma once
// Acting on the launcher while it runs: signals, its X server taken away (POSIX only).

#include <functional>
#include <string>
#include <vector>

namespace zorvi::integration {

struct LauncherProcessEnd {
    // The launcher and every program it started have ended within the time allowed.
    bool finished = false;
    int exitCode = -1;  // when it exited
    int signal = 0;     // the signal that ended it, when one did
};

struct LauncherActions {
    // Called with the launcher's process id on a thread of its own while the launcher runs.
    std::function<void(long pid)> meanwhile;
    // Stop signals that the launcher starts with ignored, as under nohup; the others (SIGTERM,
    // SIGINT, SIGHUP) start at their default action, however the test itself was started.
    std::vector<int> ignoredSignals;
};

// Runs the launcher as RunLauncher does, with the actions; returns when the launcher, the programs
// it started and meanwhile have ended.
LauncherProcessEnd RunLauncherActing(const std::string& launcher, const std::string& argument,
                                     const std::string& directory, int timeoutMs,
                                     const LauncherActions& actions);

}  // namespace zorvi::integration
