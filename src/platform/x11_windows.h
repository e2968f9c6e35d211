#pragma once
// The windows of an X display (an X11 session, or XWayland in a Wayland session), for the watch
// over the windows: the window manager's list of windows (EWMH), their processes, and states
// asked of the window manager as a client asks for them.

#include <memory>

#include "platform/window_watch_posix.h"

namespace zorvi::platform {

// The display of DISPLAY.
std::unique_ptr<WindowSource> X11WindowSource();

}  // namespace zorvi::platform
