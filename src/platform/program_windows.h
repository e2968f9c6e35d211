#pragma once
// The top-level windows of started programs: whether one has been shown, and, where the start
// cannot pass a window state on (X11), the state put on the first one when it comes.
// A program's windows are those of its process and of the processes it starts (a program started
// through a script shows its window from a child).

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/process.h"

namespace zorvi::platform {

// What became of a window state that was to be put on a program's first window.
struct WindowStateOutcome {
    std::string tag;  // as given with the state
    WindowState state = WindowState::Normal;
    bool applied = false;
    // Since the state was asked for: until it was put on the window, or until it was given up.
    std::chrono::milliseconds after{0};
    // Why the state has no effect on this desktop, where it has none (a tiling compositor's
    // maximized): it was not waited for.
    std::string noEffect = {};
};

// Whether window states take effect on this desktop.
enum class WindowStateSupport {
    Yes,
    NoDisplay,        // Linux without an X display (no DISPLAY, or Wayland without XWayland)
    NoWindowManager,  // an X display without a window manager that follows the EWMH
};

class ProgramWindows {
public:
    virtual ~ProgramWindows() = default;
    // Whether a top-level window of the program has been shown. Never waits for the X server.
    virtual bool Shown(const StartResult& started) = 0;
    // False once windows cannot be seen any more: the X server has gone away or has not answered
    // within a few seconds. A run then goes on without windows.
    virtual bool Seeing() = 0;

    // Puts state on the program's first top-level window once it is there, in the background,
    // so that no start and no pause waits for it. Given up at giveUpAt, or once the program and
    // its children have ended. Where the start passed the state on (Windows), nothing is left to
    // do.
    virtual void PutStateWhenShown(const StartResult& started, WindowState state, std::string tag,
                                   std::chrono::steady_clock::time_point giveUpAt) = 0;
    // Whether a state asked for has been neither put nor given up yet.
    virtual bool StatesPending() = 0;
    // Gives up the states still pending and tells what became of each state asked for, in the
    // order asked.
    virtual std::vector<WindowStateOutcome> TakeStates() = 0;
    virtual WindowStateSupport StateSupport() = 0;
};

// Linux: the windows as the session's compositor tells them where the launcher speaks its
// language (sway's IPC, KWin's scripting), else those of the X display of DISPLAY (an X11 session,
// or XWayland); null when neither can be reached. Windows: the desktop's windows.
std::unique_ptr<ProgramWindows> OpenProgramWindows();

}  // namespace zorvi::platform
