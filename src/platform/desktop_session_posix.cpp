#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/desktop_session.h"
#include "platform/sd_bus_posix.h"
#include "platform/wayland_display_posix.h"

namespace zorvi::platform {
namespace {

std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

// Whether something listens on the Unix socket at path: a local connect is answered at once.
bool Listens(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int socketFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socketFd < 0) return false;
    const bool connected =
        connect(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(socketFd);
    return connected;
}

}  // namespace

DesktopSession CurrentDesktopSession() {
    DesktopSession session =
        ClassifySession({.sessionType = Variable("XDG_SESSION_TYPE"),
                         .waylandDisplay = Variable("WAYLAND_DISPLAY"),
                         .display = Variable("DISPLAY"),
                         .currentDesktop = Variable("XDG_CURRENT_DESKTOP"),
                         .swaySocket = Variable("SWAYSOCK"),
                         .hyprlandInstance = Variable("HYPRLAND_INSTANCE_SIGNATURE")});
    if (session.kind == SessionKind::Wayland && session.compositor == Compositor::Sway) {
        session.compositorAnswers = Listens(Variable("SWAYSOCK").value_or(""));
    } else if (session.kind == SessionKind::Wayland && session.compositor == Compositor::KWin) {
        session.compositorAnswers = SessionBusNameHasOwner("org.kde.KWin");
    } else if (session.kind == SessionKind::Wayland &&
               session.compositor == Compositor::GnomeShell) {
        // Zorvi's extension, where the user has turned it on.
        session.compositorAnswers = SessionBusNameHasOwner("org.zorvi.Windows");
    }
    // The compositors of wlroots offer their windows to task bars; a question costs a
    // millisecond, so any compositor that has not answered otherwise is asked.
    if (session.kind == SessionKind::Wayland && !session.compositorAnswers) {
        session.toplevelControl = WaylandOffers(kToplevelManager);
    }
    return session;
}

}  // namespace zorvi::platform
