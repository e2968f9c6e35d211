#pragma once
// Waiting for a started program before going on: for its first top-level window, or for its end.
// Both waits end early when the launcher is asked to stop (stop_request.h).

#include <memory>
#include <optional>

#include "platform/process.h"

namespace zorvi::platform {

struct WaitEnd {
    enum class How {
        Done,                // the window appeared, or the program ended
        TimedOut,            // the time ran out first
        Stopped,             // the launcher was asked to stop
        EndedWithoutWindow,  // the program and the programs it started ended before any window
        CannotSee,           // windows cannot be seen here (Linux without an X display)
    };
    How how = How::Done;
    std::optional<int> exitCode;    // after an end, when the system tells it
    std::optional<int> endSignal;   // POSIX: the signal that ended the program
    std::optional<int> stopSignal;  // after a stop: the signal that asked for it
};

// The top-level windows of started programs. A program's windows are those of its process and of
// the processes it starts (a program started through a script shows its window from a child).
class ProgramWindows {
public:
    virtual ~ProgramWindows() = default;
    // Whether a top-level window of the program has been shown.
    virtual bool Shown(const StartResult& started) = 0;
};

// Linux: the X display of DISPLAY, null when none can be opened. Windows: the desktop's windows.
std::unique_ptr<ProgramWindows> OpenProgramWindows();

// windows may be null: then there is nothing to see, and the wait says so at once.
WaitEnd WaitForWindow(ProgramWindows* windows, const StartResult& started, int timeoutMs);
WaitEnd WaitForExit(const StartResult& started, int timeoutMs);

}  // namespace zorvi::platform
