#include "test_x_server_posix.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

extern char** environ;

namespace zorvi::integration {
namespace {

constexpr int kDisplayFd = 101;  // where Xvfb writes the number of the display it chose
constexpr int kStartTimeoutMs = 30000;

// Xvfb picks a free display itself and writes its number, followed by a newline, once it takes
// connections.
std::string ReadDisplayNumber(int fd) {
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

long WindowPid(Display* display, Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* data = nullptr;
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &items, &left, &data) != Success ||
        data == nullptr) {
        return 0;
    }
    const long pid = items == 1 ? *reinterpret_cast<long*>(data) : 0;
    XFree(data);
    return pid;
}

}  // namespace

std::unique_ptr<TestXServer> TestXServer::Start() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return nullptr;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], kDisplayFd);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string fdText = std::to_string(kDisplayFd);
    std::vector<const char*> argv = {"Xvfb",        "-displayfd", fdText.c_str(), "-screen", "0",
                                     "1024x768x24", "-nolisten",  "tcp",          nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr,
                                     const_cast<char* const*>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    const std::string number = spawned == 0 ? ReadDisplayNumber(ends[0]) : std::string();
    close(ends[0]);
    if (spawned != 0) return nullptr;
    if (number.empty()) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return nullptr;
    }
    std::optional<std::string> previous;
    if (const char* display = std::getenv("DISPLAY")) previous = display;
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

void TestXServer::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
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
        shown = XGetWindowAttributes(display, children[i], &attributes) != 0 &&
                attributes.map_state == IsViewable && WindowPid(display, children[i]) == pid;
    }
    if (children != nullptr) XFree(children);
    XCloseDisplay(display);
    return shown;
}

}  // namespace zorvi::integration
