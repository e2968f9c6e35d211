#pragma once
// Waiting for a started program before going on: for its first top-level window, or for its end.
// Both waits end early when the launcher is asked to stop (stop_request.h).

#include <functional>
#include <optional>

#include "platform/process.h"
#include "platform/program_windows.h"
#include "platform/quiet_stretch.h"

namespace zorvi::platform {

struct WaitEnd {
    enum class How {
        Done,                // the window appeared, or the program ended
        TimedOut,            // the time ran out first
        Stopped,             // the launcher was asked to stop
        EndedWithoutWindow,  // the program and the programs it started ended before any window
        CannotSee,           // windows cannot be seen here (Linux without an X display, or with
                             // one that has gone away or does not answer)
    };
    How how = How::Done;
    std::optional<int> exitCode;    // after an end, when the system tells it
    std::optional<int> endSignal;   // POSIX: the signal that ended the program
    std::optional<int> stopSignal;  // after a stop: the signal that asked for it
};

// windows may be null: then there is nothing to see, and the wait says so at once.
WaitEnd WaitForWindow(ProgramWindows* windows, const StartResult& started, int timeoutMs);
WaitEnd WaitForExit(const StartResult& started, int timeoutMs);

// A program has settled once it and the processes it started have used less than a tenth of one
// CPU and read and written less than 1 MB a second over a whole second: what a program that has
// come up and waits for its user uses (a desktop program at rest stays near 0; one still loading
// uses a whole CPU or reads its files at tens of MB a second).
inline constexpr QuietLimits kSettledLimits{
    .stretchUs = 1'000'000, .cpuShare = 0.10, .ioPerSecond = 1024.0 * 1024.0};
// How often the settling is looked at.
inline constexpr int kSettleLookMs = 200;
// Waits until the program has settled, or until it and every process of its has ended (Done with
// its exit code, when the system tells it). eachLook, when given, is called at every look.
WaitEnd WaitUntilSettled(const StartResult& started, int timeoutMs,
                         const std::function<void()>& eachLook = {});

}  // namespace zorvi::platform
