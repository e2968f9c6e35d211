/*
 * Loads libsystemd at run time and hands out its functions as a table of pointers, so that the
 * program starts without the library. LoadSdBus does the work on its first call and gives the same
 * answer from then on. The two name queries go through that table: BusNameOwner uses a connection
 * that the caller keeps, while SessionBusNameHasOwner opens one and closes it again.
 */
#include "platform/sd_bus_posix.h"

#include <dlfcn.h>

namespace zorvi::platform {
namespace {

// Function is deduced from the table's field, so the cast always gives the signature declared
// there. A null result ends the chain of lookups in LoadSdBus.
template <typename Function>
bool Find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

}  // namespace

const SdBus* LoadSdBus() {
    // The initializer of a local static runs once, also with several threads calling. A failure is
    // kept as well: a library installed later is not noticed by this process.
    static const SdBus* const loaded = []() -> const SdBus* {
        // RTLD_NOW resolves the library's own functions here, so a broken one fails now and not in
        // a later call. Once the table is handed out the library stays loaded, as the pointers
        // lead into it.
        void* library = dlopen("libsystemd.so.0", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) return nullptr;
        static SdBus bus{};
        // All or nothing: one function that the library lacks gives null, so callers test the
        // table's pointer once and no field.
        const bool all =
            Find(library, "sd_bus_open_user", bus.open_user) &&
            Find(library, "sd_bus_flush_close_unref", bus.flush_close_unref) &&
            Find(library, "sd_bus_set_method_call_timeout", bus.set_method_call_timeout) &&
            Find(library, "sd_bus_message_new_method_call", bus.message_new_method_call) &&
            Find(library, "sd_bus_message_append", bus.message_append) &&
            Find(library, "sd_bus_call", bus.call) &&
            Find(library, "sd_bus_message_read", bus.message_read) &&
            Find(library, "sd_bus_error_free", bus.error_free) &&
            Find(library, "sd_bus_message_unref", bus.message_unref) &&
            Find(library, "sd_bus_call_method", bus.call_method) &&
            Find(library, "sd_bus_add_object", bus.add_object) &&
            Find(library, "sd_bus_get_fd", bus.get_fd) &&
            Find(library, "sd_bus_process", bus.process) &&
            Find(library, "sd_bus_get_unique_name", bus.get_unique_name) &&
            Find(library, "sd_bus_message_get_member", bus.message_get_member) &&
            Find(library, "sd_bus_reply_method_return", bus.reply_method_return) &&
            Find(library, "sd_bus_message_get_sender", bus.message_get_sender) &&
            Find(library, "sd_bus_match_signal", bus.match_signal) &&
            Find(library, "sd_bus_message_enter_container", bus.message_enter_container) &&
            Find(library, "sd_bus_message_exit_container", bus.message_exit_container) &&
            Find(library, "sd_bus_open_system", bus.open_system) &&
            Find(library, "sd_bus_get_property_trivial", bus.get_property_trivial);
        return all ? &bus : nullptr;
    }();
    return loaded;
}

std::string BusNameOwner(const SdBus& sd, sd_bus* bus, const char* name) {
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    const char* owner = nullptr;
    std::string found;
    // The bus answers GetNameOwner with an error when nobody owns the name, which leaves found
    // empty just as a failed call does.
    if (sd.call_method(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                       "GetNameOwner", &error, &reply, "s", name) >= 0 &&
        sd.message_read(reply, "s", &owner) >= 0 && owner != nullptr) {
        // Copied before the unref below, because owner points into the reply's memory.
        found = owner;
    }
    sd.error_free(&error);
    sd.message_unref(reply);
    return found;
}

bool SessionBusNameHasOwner(const char* name) {
    const SdBus* sd = LoadSdBus();
    if (sd == nullptr) return false;
    sd_bus* opened = nullptr;
    if (sd->open_user(&opened) < 0) return false;
    // Closes the connection on each return from here on; its closer can use LoadSdBus() unchecked,
    // since the table was there to open the bus.
    const OwnedBus bus(opened);
    if (sd->set_method_call_timeout(opened, 1'000'000) < 0) return false;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    int owned = 0;
    const bool asked =
        sd->call_method(opened, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                        "org.freedesktop.DBus", "NameHasOwner", &error, &reply, "s", name) >= 0 &&
        sd->message_read(reply, "b", &owned) >= 0;
    sd->error_free(&error);
    sd->message_unref(reply);
    // No answer counts as no owner here, so false does not prove that the name is free.
    return asked && owned != 0;
}

}  // namespace zorvi::platform
