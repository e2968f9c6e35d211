#pragma once
// The windows of a wlroots compositor (Hyprland, river, labwc, wayfire, and sway where its IPC
// socket is not known) through the foreign-toplevel management protocol that task bars use. The
// protocol names no process: a window tells its app id alone, which the watch matches against the
// files its program runs, and the time it came, after which the program must have started.

#include <memory>

#include "platform/window_watch_posix.h"

namespace zorvi::platform {

// The compositor of WAYLAND_DISPLAY.
std::unique_ptr<WindowSource> ToplevelWindowSource();

}  // namespace zorvi::platform
