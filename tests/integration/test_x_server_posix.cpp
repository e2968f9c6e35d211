/*
 * Runs Xvfb and, on request, openbox as child processes, and looks at the server as a short-lived
 * X client of its own. Start reads the chosen display number from a pipe and sets DISPLAY for the
 * whole test process, so that programs started later inherit it. The destructor kills both
 * children and restores the earlier value. StartWindowManager and the status window checks need a
 * server that answers: after Kill they get no connection and return false, while after Stop they
 * would block.
 */
#include "test_x_server_posix.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "support/x_window_pid_posix.h"

extern char** environ;

namespace zorvi::integration {
namespace test_test_x_server_posix {

constexpr int kDisplayFd = 101;  // where Xvfb writes the number of the display it chose
constexpr int kStartTimeoutMs = 30000;

// Xvfb picks a free display itself and writes its number, followed by a newline, once it takes
// connections.
std::string ReadDisplayNumber(int fd) {
    // The timeout starts again for each byte. An Xvfb that ends without writing gives an end of
    // file, and so an empty string, without waiting for the timeout.
    std::string number;
    for (;;) {
        pollfd readable{fd, POLLIN, 0};
        if (poll(&readable, 1, kStartTimeoutMs) <= 0) return {};
        char c = 0;
        if (read(fd, &c, 1) != 1) return {};
        if (c == '\n') return number;
        number += c;
    }
}

}  // namespace test_test_x_server_posix

using namespace test_test_x_server_posix;

std::unique_ptr<TestXServer> TestXServer::Start() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return nullptr;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The pipe's own descriptors close on exec, but this copy does not, so Xvfb gets the write end
    // under the fixed number named in its arguments.
    posix_spawn_file_actions_adddup2(&actions, ends[1], kDisplayFd);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string fdText = std::to_string(kDisplayFd);
    // -noreset: an X server resets when its last client leaves and refuses connections meanwhile;
    // the tests' own looks at the server are such clients, and the launcher's connection must not
    // fall into that gap.
    std::vector<const char*> argv = {"Xvfb",     "-displayfd",  fdText.c_str(), "-screen",
                                     "0",        "1024x768x24", "-nolisten",    "tcp",
                                     "-noreset", nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr,
                                     const_cast<char* const*>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or the read below could not see an end of file when Xvfb
    // dies early.
    close(ends[1]);
    const std::string number = spawned == 0 ? ReadDisplayNumber(ends[0]) : std::string();
    close(ends[0]);
    if (spawned != 0) return nullptr;
    if (number.empty()) {
        // No TestXServer owns this process yet, so it has to be ended and reaped here.
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return nullptr;
    }
    std::optional<std::string> previous;
    if (const char* display = std::getenv("DISPLAY")) previous = display;
    // The bytes "99" and a newline from Xvfb become DISPLAY ":99".
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return std::unique_ptr<TestXServer>(new TestXServer(pid, ":" + number, previous));
}

TestXServer::~TestXServer() {
    Kill();
    if (previousDisplay_) {
        setenv("DISPLAY", previousDisplay_->c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }
}

bool TestXServer::StartWindowManager() {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<const char*> argv = {"openbox", "--sm-disable", nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "openbox", &actions, nullptr,
                                     const_cast<char* const*>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    // Stored before the steps that can still fail, so that Kill ends openbox even when this method
    // returns false.
    windowManagerPid_ = pid;
    Display* display = XOpenDisplay(display_.c_str());
    if (display == nullptr) return false;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
    bool running = false;
    while (!running && std::chrono::steady_clock::now() < deadline) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        // A successful spawn does not show that openbox manages the screen; this root window
        // property does, as an EWMH window manager sets it to one window id. A missing property
        // also returns Success, but with a count of 0, so both tests are needed.
        running =
            XGetWindowProperty(display, XDefaultRootWindow(display), check, 0, 1, False,
                               AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
            count == 1;
        if (data != nullptr) XFree(data);
        if (!running) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    XCloseDisplay(display);
    return running;
}

// SIGKILL ends a stopped process too, so this works after Stop. Each id is cleared once its
// process is reaped, so a second call, such as the destructor's after a test's own Kill, does not
// signal an id that the system may have given to another process.
void TestXServer::Kill() {
    if (windowManagerPid_ > 0) {
        kill(windowManagerPid_, SIGKILL);
        waitpid(windowManagerPid_, nullptr, 0);
        windowManagerPid_ = 0;
    }
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
}

void TestXServer::Stop() {
    if (pid_ > 0) kill(pid_, SIGSTOP);
}

bool TestXServer::ShowsStatusWindowOf(long pid) const {
    Display* display = XOpenDisplay(display_.c_str());
    if (display == nullptr) return false;
    bool shown = false;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    XQueryTree(display, XDefaultRootWindow(display), &root, &parent, &children, &count);
    for (unsigned i = 0; i < count && !shown; ++i) {
        XWindowAttributes attributes{};
        // A window that is created but not yet mapped does not count: IsViewable needs the window
        // and its ancestors to be mapped. The process id is asked for only once that holds.
        shown = XGetWindowAttributes(display, children[i], &attributes) != 0 &&
                attributes.map_state == IsViewable &&
                zorvi::test::WindowPid(display, children[i]) == pid;
    }
    if (children != nullptr) XFree(children);
    XCloseDisplay(display);
    return shown;
}

// Looks before it checks the time, so a timeout of 0 still gets one look. With 120 ms and quick
// looks, it looks at about 0, 50, 100 and 150 ms and then gives up.
bool TestXServer::AwaitStatusWindowOf(long pid, int timeoutMs) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (ShowsStatusWindowOf(pid)) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

}  // namespace zorvi::integration
