#pragma once
// How the launcher ends: its exit code, and the signal that stopped it, if one did.

#include <optional>

namespace zorvi::launcher {

// The launcher's exit codes besides 0 (every enabled entry started) and 128 + a signal's number.
inline constexpr int kExitNoCurrentDirectory = 1;
// No list given, the list unreadable, an entry not started, a wrong command line, a check's
// problem.
inline constexpr int kExitSomethingFailed = 2;

struct LauncherEnd {
    // kExitNoCurrentDirectory when the current directory was needed and could not be read;
    // 128 + the signal's number after a stop, as a shell gives it for a program that a signal
    // ended; kExitSomethingFailed when the list could not be read or an entry could not be
    // started; else 0.
    int exitCode = 0;
    // The signal that stopped the run early, to end the process with once it has cleaned up.
    std::optional<int> stopSignal;
};

}  // namespace zorvi::launcher
