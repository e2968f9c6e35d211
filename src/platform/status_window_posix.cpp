#include "platform/status_window.h"

#include "platform/desktop_session.h"
#include "platform/status_notification_posix.h"
#include "platform/status_terminal_posix.h"
#include "platform/status_window_helper_posix.h"

namespace zorvi::platform {

// The X11 window where there is an X display (also XWayland's); in a Wayland session without
// one, a desktop notification; otherwise the lines on the terminal.
std::unique_ptr<StatusWindow> OpenStatusWindow(const std::string& firstText) {
    if (auto window = OpenX11StatusWindow(firstText)) return window;
    if (CurrentDesktopSession().kind == SessionKind::Wayland) {
        if (auto notification = OpenNotificationStatus(firstText)) return notification;
    }
    return OpenTerminalStatus(firstText);
}

}  // namespace zorvi::platform
