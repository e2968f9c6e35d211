#include <X11/Xlib.h>
#include <unistd.h>

#include "status_window_host.h"
#include "support/x_window_pid_posix.h"

namespace zorvi::platform::testing {
namespace test_status_window_host_posix {

// Other processes (a launcher run by another test) may show a status window of their own.
bool BelongsToThisProcess(Display* display, Window window) {
    return zorvi::test::WindowPid(display, window) == static_cast<long>(getpid());
}

}  // namespace test_status_window_host_posix

using namespace test_status_window_host_posix;

std::optional<WindowFacts> FindStatusWindow(const std::string&) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return std::nullopt;
    std::optional<WindowFacts> facts;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    XQueryTree(display, XDefaultRootWindow(display), &root, &parent, &children, &count);
    // The children come bottom to top. Top-most means that nothing but other status windows
    // (of launchers that other tests run) is above it.
    bool onlyStatusWindowsAbove = true;
    for (unsigned i = count; i-- > 0;) {
        char* name = nullptr;
        XFetchName(display, children[i], &name);
        const bool statusWindow = name != nullptr && std::string(name) == "Zorvi";
        if (name != nullptr) XFree(name);
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, children[i], &attributes) == 0 ||
            attributes.map_state != IsViewable) {
            continue;
        }
        if (statusWindow && BelongsToThisProcess(display, children[i])) {
            facts = WindowFacts{attributes.x,           attributes.y,
                                attributes.width,       attributes.height,
                                onlyStatusWindowsAbove, attributes.override_redirect == False};
            break;
        }
        onlyStatusWindowsAbove = onlyStatusWindowsAbove && statusWindow;
    }
    if (children != nullptr) XFree(children);
    XCloseDisplay(display);
    return facts;
}

}  // namespace zorvi::platform::testing
