#pragma once
// What the D-Bus buses say about the machine's readiness: a name's owner on the session bus,
// NetworkManager's state on the system bus. Each call opens its bus, asks within a second and
// closes it again.

#include <cstdint>
#include <optional>

namespace zorvi::platform {

// Whether the name has an owner on the user's session bus; none without a session bus (no
// DBUS_SESSION_BUS_ADDRESS and no $XDG_RUNTIME_DIR/bus), without sd-bus, or without an answer.
std::optional<bool> SessionBusNameOwned(const char* name);

// NetworkManager's State property (NM_STATE_*); none when it does not own its name on the system
// bus, or there is no system bus, or no answer.
std::optional<std::uint32_t> NetworkManagerState();

}  // namespace zorvi::platform
