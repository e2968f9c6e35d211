#pragma once
// The small window in which the launcher tells which step it is on.

#include <memory>
#include <string>

namespace zorvi::platform {

// The window looks after itself while the launcher waits, so the launcher's pauses need nothing
// from it.
class StatusWindow {
public:
    virtual ~StatusWindow() = default;  // takes the window away
    virtual void SetText(const std::string& text) = 0;
    virtual void BringToTop() = 0;
    // How far the run has come, 0 to 100, where the status can show it (a notification server
    // that draws a bar); the windows show the step's text alone.
    virtual void SetProgress(int /*percent*/) {}
};

// Shows the window with its first text. Null when there is nowhere to show it.
// Linux: a top-most undecorated window of 450 x 40 pixels at the top-left corner of the X display;
// without a display, the lines on standard error when that is a terminal.
std::unique_ptr<StatusWindow> OpenStatusWindow(const std::string& firstText);

}  // namespace zorvi::platform
