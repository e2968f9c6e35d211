#pragma once
// The launcher's side of the X status window: a helper process, fed through a socket.

#include "platform/status_window.h"

namespace zorvi::platform {

// Null when no X display can be opened. When the helper goes (the X server went away, it could not
// keep up) the window is gone and the run goes on without it.
std::unique_ptr<StatusWindow> OpenX11StatusWindow(const std::string& firstText);

}  // namespace zorvi::platform
