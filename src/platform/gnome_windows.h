#pragma once
// The windows of a GNOME session, as Zorvi's GNOME Shell extension tells them on the session bus
// (org.zorvi.Windows): every window with its process, also those of programs that run through
// XWayland. GNOME offers other programs no way of its own; the extension is the user's to turn on.

#include <memory>

#include "platform/window_watch_posix.h"

namespace zorvi::platform {

// The extension's name on the session bus.
constexpr const char* kGnomeExtensionBusName = "org.zorvi.Windows";

// The extension on the session bus; its Connect fails without the bus, without the extension
// turned on, or without sd-bus.
std::unique_ptr<WindowSource> GnomeWindowSource();

}  // namespace zorvi::platform
