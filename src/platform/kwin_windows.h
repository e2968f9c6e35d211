#pragma once
// The windows of a KDE Plasma session (KWin, Wayland or X11), as KWin tells them to a script of
// the launcher's that runs inside it: every window with its process, also those of programs that
// run through XWayland. States are put by a script for each.

#include <memory>

#include "platform/window_watch_posix.h"

namespace zorvi::platform {

// KWin on the session bus; its Connect fails without the bus, without KWin, or without sd-bus.
std::unique_ptr<WindowSource> KWinWindowSource();

}  // namespace zorvi::platform
