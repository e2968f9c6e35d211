/*
 * Asks D-Bus whether a name is owned and what state NetworkManager reports. Both public functions
 * load sd-bus, open a bus of their own through Open and hold it in an OwnedBus, which closes it on
 * each way out. A missing library, a failed connection or a failed call gives nullopt, which
 * callers can tell from a plain false.
 */
#include "platform/readiness_bus_posix.h"

#include "platform/sd_bus_posix.h"

namespace zorvi::platform {
namespace {

// In microseconds, and for each method call by itself.
constexpr std::uint64_t kCallBoundUs = 1'000'000;

// The bus that open (sd_bus_open_user or sd_bus_open_system) connects to, with calls bounded.
OwnedBus Open(const SdBus& sd, decltype(SdBus::open_user) open) {
    sd_bus* opened = nullptr;
    if (open(&opened) < 0) return nullptr;
    // Owned before the timeout is set, so that a failure there still closes the connection.
    OwnedBus bus(opened);
    if (sd.set_method_call_timeout(opened, kCallBoundUs) < 0) return nullptr;
    return bus;
}

std::optional<bool> NameOwnedOn(const SdBus& sd, sd_bus* bus, const char* name) {
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    int owned = 0;
    const bool asked =
        sd.call_method(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                       "NameHasOwner", &error, &reply, "s", name) >= 0 &&
        sd.message_read(reply, "b", &owned) >= 0;
    // Reached after a failed call too: error and reply start out empty, and sd-bus accepts both in
    // that state.
    sd.error_free(&error);
    sd.message_unref(reply);
    if (!asked) return std::nullopt;
    return owned != 0;
}

}  // namespace

std::optional<bool> SessionBusNameOwned(const char* name) {
    const SdBus* sd = LoadSdBus();
    if (sd == nullptr) return std::nullopt;
    const OwnedBus bus = Open(*sd, sd->open_user);
    if (!bus) return std::nullopt;
    return NameOwnedOn(*sd, bus.get(), name);
}

std::optional<std::uint32_t> NetworkManagerState() {
    const SdBus* sd = LoadSdBus();
    if (sd == nullptr) return std::nullopt;
    const OwnedBus bus = Open(*sd, sd->open_system);
    // Asked first so that a machine where NetworkManager is installed but not running does not
    // have the bus start it.
    if (!bus || NameOwnedOn(*sd, bus.get(), "org.freedesktop.NetworkManager") != true) {
        return std::nullopt;
    }
    sd_bus_error error = SD_BUS_ERROR_NULL;
    std::uint32_t state = 0;
    // The type 'u' is D-Bus's unsigned 32-bit integer and has to match the width of state, which
    // is written through a pointer.
    const bool asked = sd->get_property_trivial(bus.get(), "org.freedesktop.NetworkManager",
                                                "/org/freedesktop/NetworkManager",
                                                "org.freedesktop.NetworkManager", "State", &error,
                                                'u', &state) >= 0;
    sd->error_free(&error);
    if (!asked) return std::nullopt;
    return state;
}

}  // namespace zorvi::platform
