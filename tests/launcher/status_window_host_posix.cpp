#include <X11/Xlib.h>

#include "status_window_host.h"

namespace zorvi::platform::testing {

std::optional<WindowFacts> FindStatusWindow(const std::string&) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return std::nullopt;
    std::optional<WindowFacts> facts;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    XQueryTree(display, XDefaultRootWindow(display), &root, &parent, &children, &count);
    for (unsigned i = 0; i < count; ++i) {
        char* name = nullptr;
        XFetchName(display, children[i], &name);
        const bool ours = name != nullptr && std::string(name) == "Zorvi";
        if (name != nullptr) XFree(name);
        XWindowAttributes attributes{};
        if (!ours || XGetWindowAttributes(display, children[i], &attributes) == 0 ||
            attributes.map_state != IsViewable) {
            continue;
        }
        // The children come bottom to top: the last one is above all others.
        facts = WindowFacts{attributes.x,    attributes.y, attributes.width, attributes.height,
                            i + 1 == count, attributes.override_redirect == False};
    }
    if (children != nullptr) XFree(children);
    XCloseDisplay(display);
    return facts;
}

}  // namespace zorvi::platform::testing
