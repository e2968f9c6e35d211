#pragma once
// The status window on an X display.

#include "platform/status_window.h"

namespace zorvi::platform {

// Null when no X display can be opened.
std::unique_ptr<StatusWindow> OpenX11StatusWindow(const std::string& firstText);

}  // namespace zorvi::platform
