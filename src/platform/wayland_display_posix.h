#pragma once
// The session's Wayland display as libwayland-client speaks to it, with every wait for the
// compositor bounded: a compositor that stops answering must not hold the launcher.

#include <chrono>

struct wl_display;

namespace zorvi::platform {

// The global through which a wlroots compositor offers its windows to task bars.
constexpr const char* kToplevelManager = "zwlr_foreign_toplevel_manager_v1";

// Until the compositor has handled everything sent so far and its answers are dispatched; false
// when it has not within the bound or the connection has failed.
bool RoundTrip(wl_display* display, std::chrono::milliseconds bound);

// Dispatches what the compositor has sent, without waiting; false once the connection has failed.
bool DispatchWaiting(wl_display* display);

// Whether the compositor of WAYLAND_DISPLAY offers a global of this interface (say,
// "zwlr_foreign_toplevel_manager_v1"); false when there is none to ask or it does not answer
// within a second.
bool WaylandOffers(const char* interfaceName);

}  // namespace zorvi::platform
