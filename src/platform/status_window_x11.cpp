#include "platform/status_window_x11.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace zorvi::platform {
namespace {

constexpr unsigned kWidth = 450;
constexpr unsigned kHeight = 40;
constexpr int kTextLeft = 8;

// A protocol error must not end the window. A lost connection cannot be survived inside Xlib (its
// I/O error handler must not return), so it ends the helper, quietly; the launcher notices that
// its socket is closed and goes on without the window.
int IgnoreProtocolError(Display*, XErrorEvent*) { return 0; }
int EndHelper(Display*) { _exit(0); }

unsigned long Colour(Display* display, unsigned short red, unsigned short green,
                     unsigned short blue, unsigned long fallback) {
    XColor colour{};
    colour.red = static_cast<unsigned short>(red * 257);
    colour.green = static_cast<unsigned short>(green * 257);
    colour.blue = static_cast<unsigned short>(blue * 257);
    const Colormap map = XDefaultColormap(display, XDefaultScreen(display));
    return XAllocColor(display, map, &colour) != 0 ? colour.pixel : fallback;
}

XFontStruct* LoadFont(Display* display) {
    for (const char* name :
         {"-*-helvetica-medium-r-normal--12-*-*-*-*-*-iso8859-1",
          "-*-dejavu sans-medium-r-normal--12-*-*-*-*-*-iso8859-1", "6x13", "fixed"}) {
        if (XFontStruct* font = XLoadQueryFont(display, name)) return font;
    }
    return nullptr;
}

class X11StatusWindow {
public:
    X11StatusWindow(Display* display, const std::string& firstText, long ownerPid)
        : display_(display), text_(firstText) {
        const unsigned long black = XBlackPixel(display_, XDefaultScreen(display_));
        const unsigned long white = XWhitePixel(display_, XDefaultScreen(display_));
        face_ = Colour(display_, 240, 240, 240, white);
        light_ = white;
        shadow_ = Colour(display_, 160, 160, 160, black);
        darkShadow_ = Colour(display_, 105, 105, 105, black);
        ink_ = black;

        // Override-redirect: no window manager frames, moves or focuses it, and raised it stays
        // above the managed windows.
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        attributes.background_pixel = face_;
        attributes.event_mask = ExposureMask | VisibilityChangeMask;
        window_ = XCreateWindow(display_, XDefaultRootWindow(display_), 0, 0, kWidth, kHeight, 0,
                                CopyFromParent, InputOutput, nullptr,
                                CWOverrideRedirect | CWBackPixel | CWEventMask, &attributes);
        XStoreName(display_, window_, "Zorvi");
        // Tells desktop tools, and tests, which process the window belongs to: the launcher.
        XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_PID", False), XA_CARDINAL,
                        32, PropModeReplace, reinterpret_cast<const unsigned char*>(&ownerPid), 1);
        font_ = LoadFont(display_);
        gc_ = XCreateGC(display_, window_, 0, nullptr);
        if (font_ != nullptr) XSetFont(display_, gc_, font_->fid);
        XMapRaised(display_, window_);
        XSync(display_, False);
        Draw();
    }

    ~X11StatusWindow() {
        if (font_ != nullptr) XFreeFont(display_, font_);
        XFreeGC(display_, gc_);
        XDestroyWindow(display_, window_);
        XSync(display_, False);
    }
    X11StatusWindow(const X11StatusWindow&) = delete;
    X11StatusWindow& operator=(const X11StatusWindow&) = delete;

    // Texts come cut to kMostDrawnBytes; one that did not is cut here, as a request of that size
    // would be more than the server takes.
    void SetText(std::string_view text) {
        text_ = text.substr(0, kMostDrawnBytes);
        Draw();
    }

    void BringToTop() {
        XRaiseWindow(display_, window_);
        XFlush(display_);
    }

    // Nothing keeps the picture of an X window for it: whatever covered it and went away leaves
    // an Expose event to answer.
    void Service() {
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == Expose && event.xexpose.count == 0) Draw();
            if (event.type == VisibilityNotify && event.xvisibility.state != VisibilityUnobscured) {
                KeepOnTop();
            }
        }
    }

private:
    // X has no top-most windows: a window mapped or raised later covers this one. So it raises
    // itself again when covered, but not more often than every quarter second, so that two such
    // windows cannot keep raising each other as fast as the server lets them.
    void KeepOnTop() {
        const auto now = std::chrono::steady_clock::now();
        if (now - lastRaise_ < std::chrono::milliseconds(250)) return;
        lastRaise_ = now;
        XRaiseWindow(display_, window_);
    }

    void Draw() {
        constexpr int right = static_cast<int>(kWidth) - 1;
        constexpr int bottom = static_cast<int>(kHeight) - 1;
        XSetForeground(display_, gc_, face_);
        XFillRectangle(display_, window_, gc_, 0, 0, kWidth, kHeight);
        // A raised frame, as a dialog frame is drawn.
        XSetForeground(display_, gc_, light_);
        XDrawLine(display_, window_, gc_, 1, 1, right - 1, 1);
        XDrawLine(display_, window_, gc_, 1, 1, 1, bottom - 1);
        XSetForeground(display_, gc_, shadow_);
        XDrawLine(display_, window_, gc_, 1, bottom - 1, right - 1, bottom - 1);
        XDrawLine(display_, window_, gc_, right - 1, 1, right - 1, bottom - 1);
        XSetForeground(display_, gc_, darkShadow_);
        XDrawLine(display_, window_, gc_, 0, bottom, right, bottom);
        XDrawLine(display_, window_, gc_, right, 0, right, bottom);

        const int ascent = font_ != nullptr ? font_->ascent : 10;
        const int descent = font_ != nullptr ? font_->descent : 3;
        const int baseline = (static_cast<int>(kHeight) + ascent - descent) / 2;
        XSetForeground(display_, gc_, ink_);
        XDrawString(display_, window_, gc_, kTextLeft, baseline, text_.data(),
                    static_cast<int>(text_.size()));
        XFlush(display_);
    }

    Display* display_;
    Window window_ = 0;
    GC gc_ = nullptr;
    XFontStruct* font_ = nullptr;
    std::string text_;
    std::chrono::steady_clock::time_point lastRaise_{};
    unsigned long face_ = 0, light_ = 0, shadow_ = 0, darkShadow_ = 0, ink_ = 0;
};

// Carries out one message from the launcher; false when the launcher has closed its end.
bool FollowCommand(int commandSocket, X11StatusWindow& window) {
    char message[1024];
    const ssize_t size = recv(commandSocket, message, sizeof message, 0);
    if (size <= 0) return false;
    if (message[0] == kSetTextCommand) {
        window.SetText(std::string_view(message + 1, static_cast<std::size_t>(size) - 1));
    } else if (message[0] == kRaiseCommand) {
        window.BringToTop();
    }
    return true;
}

}  // namespace

void ServeX11StatusWindow(int commandSocket, const std::string& firstText, long ownerPid) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return;
    XSetErrorHandler(IgnoreProtocolError);
    XSetIOErrorHandler(EndHelper);
    {
        X11StatusWindow window(display, firstText, ownerPid);
        bool launcherThere = send(commandSocket, &kWindowShown, 1, MSG_NOSIGNAL) == 1;
        while (launcherThere) {
            window.Service();
            pollfd watched[2] = {{commandSocket, POLLIN, 0},
                                 {XConnectionNumber(display), POLLIN, 0}};
            if (poll(watched, 2, -1) < 0) continue;
            if (watched[0].revents != 0) launcherThere = FollowCommand(commandSocket, window);
        }
    }
    XCloseDisplay(display);
}

}  // namespace zorvi::platform
