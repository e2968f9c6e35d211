#pragma once
// An X server of the test's own, on a display that nothing else uses, for the test to take away.

#include <memory>
#include <optional>
#include <string>

namespace zorvi::integration {

class TestXServer {
public:
    // Starts Xvfb and points DISPLAY at it. None when Xvfb cannot be started.
    static std::unique_ptr<TestXServer> Start();
    // Ends the server if it still runs and puts DISPLAY back.
    ~TestXServer();
    TestXServer(const TestXServer&) = delete;
    TestXServer& operator=(const TestXServer&) = delete;

    // Starts openbox, a window manager that follows the EWMH, on the server; true once it has
    // taken the screen. It ends with the server.
    bool StartWindowManager();
    // Ends the server at once, as a crash or the end of a session does.
    void Kill();
    // Stops the server (SIGSTOP), as a hung server or one held in a debugger: its connections stay
    // open and nothing on them is answered. Kill ends it all the same.
    void Stop();
    // The launcher with this process id shows its status window on the server.
    bool ShowsStatusWindowOf(long pid) const;
    // The same, waiting up to timeoutMs for it: on a busy machine the window may be mapped a
    // moment after the launcher has started its first program.
    bool AwaitStatusWindowOf(long pid, int timeoutMs) const;

private:
    TestXServer(int pid, std::string display, std::optional<std::string> previousDisplay)
        : pid_(pid), display_(std::move(display)), previousDisplay_(std::move(previousDisplay)) {}

    int pid_;
    int windowManagerPid_ = 0;
    std::string display_;
    std::optional<std::string> previousDisplay_;
};

}  // namespace zorvi::integration
