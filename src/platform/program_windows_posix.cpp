// Before X11's headers, whose macros (None, Window) would break the declarations.
#include "platform/program_wait.h"
// clang-format off
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XRes.h>
// clang-format on

#include <unordered_map>
#include <vector>

#include "platform/process_family_posix.h"

namespace zorvi::platform {
namespace {

// A window can go between being listed and being asked about; such errors are no reason to stop.
int IgnoreProtocolError(Display*, XErrorEvent*) { return 0; }

// Without this, Xlib ends the whole launcher when the X server goes away.
void NoteConnectionLost(Display*, void* lost) { *static_cast<bool*>(lost) = true; }

class XProgramWindows final : public ProgramWindows {
public:
    explicit XProgramWindows(Display* display) : display_(display) {
        XSetErrorHandler(IgnoreProtocolError);
        XSetIOErrorExitHandler(display_, NoteConnectionLost, &lost_);
        clientList_ = XInternAtom(display_, "_NET_CLIENT_LIST", False);
        windowPid_ = XInternAtom(display_, "_NET_WM_PID", False);
        int event = 0;
        int error = 0;
        hasResources_ = XResQueryExtension(display_, &event, &error) != 0;
    }
    ~XProgramWindows() override {
        if (!lost_) XCloseDisplay(display_);
    }
    XProgramWindows(const XProgramWindows&) = delete;
    XProgramWindows& operator=(const XProgramWindows&) = delete;

    bool Shown(const StartResult& started) override {
        if (lost_) return false;
        for (const Window window : ClientWindows()) {
            if (BelongsToProgram(OwnerOf(window), started.processId)) return true;
        }
        return false;
    }

private:
    // The window manager's list of the windows it manages, or, without one, the mapped windows on
    // the root.
    std::vector<Window> ClientWindows() {
        const Window root = DefaultRootWindow(display_);
        std::vector<Window> windows;
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display_, root, clientList_, 0, 65536, False, XA_WINDOW, &type,
                               &format, &count, &after, &data) == Success &&
            type == XA_WINDOW && format == 32) {
            const auto* listed = reinterpret_cast<const unsigned long*>(data);
            windows.assign(listed, listed + count);
            XFree(data);
            return windows;
        }
        if (data != nullptr) XFree(data);

        Window rootBack = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int childCount = 0;
        if (XQueryTree(display_, root, &rootBack, &parent, &children, &childCount) == 0) {
            return windows;
        }
        for (unsigned int i = 0; i < childCount; ++i) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display_, children[i], &attributes) != 0 &&
                attributes.map_state == IsViewable && !attributes.override_redirect) {
                windows.push_back(children[i]);
            }
        }
        if (children != nullptr) XFree(children);
        return windows;
    }

    // The process that made the window: its _NET_WM_PID, or, where a program does not set it (or
    // not yet), the X client's process as the server knows it. 0 when neither tells.
    long OwnerOf(Window window) {
        if (const auto known = owners_.find(window); known != owners_.end()) return known->second;
        long owner = PidProperty(window);
        if (owner == 0) owner = ClientPid(window);
        if (owner != 0) owners_[window] = owner;
        return owner;
    }

    long PidProperty(Window window) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        long pid = 0;
        if (XGetWindowProperty(display_, window, windowPid_, 0, 1, False, XA_CARDINAL, &type,
                               &format, &count, &after, &data) == Success &&
            type == XA_CARDINAL && format == 32 && count == 1) {
            pid = static_cast<long>(*reinterpret_cast<const unsigned long*>(data));
        }
        if (data != nullptr) XFree(data);
        return pid;
    }

    long ClientPid(Window window) {
        if (!hasResources_) return 0;
        XResClientIdSpec spec{window, XRES_CLIENT_ID_PID_MASK};
        long count = 0;
        XResClientIdValue* values = nullptr;
        if (XResQueryClientIds(display_, 1, &spec, &count, &values) != Success) return 0;
        long pid = 0;
        for (long i = 0; i < count && pid <= 0; ++i) pid = XResGetClientPid(&values[i]);
        XResClientIdsDestroy(count, values);
        return pid > 0 ? pid : 0;
    }

    Display* display_;
    bool lost_ = false;
    bool hasResources_ = false;
    Atom clientList_ = None;
    Atom windowPid_ = None;
    std::unordered_map<Window, long> owners_;
};

}  // namespace

std::unique_ptr<ProgramWindows> OpenProgramWindows() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return nullptr;
    return std::make_unique<XProgramWindows>(display);
}

}  // namespace zorvi::platform
