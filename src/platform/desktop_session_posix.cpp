#include <cstdlib>

#include "platform/desktop_session.h"

namespace zorvi::platform {
namespace {

std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

}  // namespace

DesktopSession CurrentDesktopSession() {
    return ClassifySession({.sessionType = Variable("XDG_SESSION_TYPE"),
                            .waylandDisplay = Variable("WAYLAND_DISPLAY"),
                            .display = Variable("DISPLAY"),
                            .currentDesktop = Variable("XDG_CURRENT_DESKTOP"),
                            .swaySocket = Variable("SWAYSOCK"),
                            .hyprlandInstance = Variable("HYPRLAND_INSTANCE_SIGNATURE")});
}

}  // namespace zorvi::platform
