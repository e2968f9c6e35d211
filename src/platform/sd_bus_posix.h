#pragma once
// sd-bus, systemd's D-Bus library, loaded when a run first needs the session bus (a notification
// for the status, KWin's scripting for windows): every other run starts without it, about 1 MB
// and 10 ms lighter. Its header alone is built against.

#include <systemd/sd-bus.h>

#include <memory>
#include <string>

namespace zorvi::platform {

struct SdBus {
    decltype(&::sd_bus_open_user) open_user;
    decltype(&::sd_bus_flush_close_unref) flush_close_unref;
    decltype(&::sd_bus_set_method_call_timeout) set_method_call_timeout;
    decltype(&::sd_bus_message_new_method_call) message_new_method_call;
    decltype(&::sd_bus_message_append) message_append;
    decltype(&::sd_bus_call) call;
    decltype(&::sd_bus_message_read) message_read;
    decltype(&::sd_bus_error_free) error_free;
    decltype(&::sd_bus_message_unref) message_unref;
    decltype(&::sd_bus_call_method) call_method;
    decltype(&::sd_bus_add_object) add_object;
    decltype(&::sd_bus_get_fd) get_fd;
    decltype(&::sd_bus_process) process;
    decltype(&::sd_bus_get_unique_name) get_unique_name;
    decltype(&::sd_bus_message_get_member) message_get_member;
    decltype(&::sd_bus_reply_method_return) reply_method_return;
    decltype(&::sd_bus_message_get_sender) message_get_sender;
    decltype(&::sd_bus_match_signal) match_signal;
    decltype(&::sd_bus_message_enter_container) message_enter_container;
    decltype(&::sd_bus_message_exit_container) message_exit_container;
    decltype(&::sd_bus_open_system) open_system;
    decltype(&::sd_bus_get_property_trivial) get_property_trivial;
};

// Null when the library is not there (a system without systemd's library).
const SdBus* LoadSdBus();

// Whether a name has an owner on the user's session bus, asked within a second; false without a
// bus or without the library.
bool SessionBusNameHasOwner(const char* name);

// The unique name that owns a name on the bus; empty when none does.
std::string BusNameOwner(const SdBus& sd, sd_bus* bus, const char* name);

struct SdBusCloser {
    void operator()(sd_bus* bus) const { LoadSdBus()->flush_close_unref(bus); }
};
using OwnedBus = std::unique_ptr<sd_bus, SdBusCloser>;

}  // namespace zorvi::platform
