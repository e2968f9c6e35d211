#pragma once
// The windows of a sway session, as sway tells them over its IPC socket: every view with its
// process, also those of programs that run through XWayland. sway tiles its windows and has no
// minimized or maximized state of its own; a minimized or hidden program goes to its scratchpad.

#include <memory>
#include <string>

#include "platform/window_watch_posix.h"

namespace zorvi::platform {

// The sway of the IPC socket at socketPath (SWAYSOCK).
std::unique_ptr<WindowSource> SwayWindowSource(std::string socketPath);

}  // namespace zorvi::platform
