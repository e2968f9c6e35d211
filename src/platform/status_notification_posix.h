#pragma once
// The run's status as a desktop notification, for a Wayland session without an X display: one
// notification of the freedesktop Notifications interface on the session bus, replaced in place at
// each step and closed at the end.

#include <memory>
#include <string>

#include "platform/status_window.h"

namespace zorvi::platform {

// Null when the session bus or its notification server does not answer within its bound.
std::unique_ptr<StatusWindow> OpenNotificationStatus(const std::string& firstText);

}  // namespace zorvi::platform
