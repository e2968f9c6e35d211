/*
 * Follows a GNOME session's windows over D-Bus through the extension's object. Connect opens the
 * bus, subscribes to the object's signals and then reads the current list; the list and later
 * signals both feed Told, and removals feed Gone. PutState sends requests the other way. The
 * connection and the sd-bus functions come from the BusWindows base, so Connect has to open the
 * bus before the rest can run.
 */
#include "platform/gnome_windows.h"

#include <string>

#include "platform/bus_windows_posix.h"

namespace zorvi::platform {
namespace {

constexpr const char* kPath = "/org/zorvi/Windows";
constexpr const char* kInterface = "org.zorvi.Windows1";
// How long the Shell may take to answer a call.
constexpr std::uint64_t kCallTimeoutUs = 5'000'000;

class GnomeWindows final : public BusWindows {
public:
    bool Connect() override {
        if (!OpenBus(kCallTimeoutUs)) return false;
        sd_bus* bus = bus_.get();
        // Only the extension's own signals: the match names its connection.
        const std::string owner = BusNameOwner(*sd_, bus, kGnomeExtensionBusName);
        if (owner.empty() || sd_->match_signal(bus, nullptr, owner.c_str(), kPath, kInterface,
                                               nullptr, &GnomeWindows::OnSignal, this) < 0) {
            return false;
        }
        // Subscribing comes before reading: a window that opens in between still arrives as a
        // signal, though it may then be told twice.
        return ReadWindows(owner);
    }

    // GNOME has no task bar: hidden is minimized.
    void PutState(std::uint64_t window, WindowState state) override {
        // Normal sends nothing, so it does not restore a window that is already maximized or
        // minimized.
        if (state == WindowState::Normal) return;
        const char* method = state == WindowState::Maximized ? "Maximize" : "Minimize";
        sd_bus_error error = SD_BUS_ERROR_NULL;
        sd_bus_message* reply = nullptr;
        sd_->call_method(bus_.get(), kGnomeExtensionBusName, kPath, kInterface, method, &error,
                         &reply, "t", static_cast<std::uint64_t>(window));
        // Freed whether or not the call worked: reply may still be null, which message_unref
        // accepts.
        sd_->error_free(&error);
        sd_->message_unref(reply);
    }

private:
    bool ReadWindows(const std::string& owner) {
        sd_bus_error error = SD_BUS_ERROR_NULL;
        sd_bus_message* reply = nullptr;
        bool read = sd_->call_method(bus_.get(), owner.c_str(), kPath, kInterface, "Windows",
                                     &error, &reply, "") >= 0 &&
                    sd_->message_enter_container(reply, 'a', "(ti)") >= 0;
        if (read) {
            std::uint64_t id = 0;
            std::int32_t pid = 0;
            int got = 0;
            while ((got = sd_->message_read(reply, "(ti)", &id, &pid)) > 0) {
                Told(id, pid);
            }
            // message_read gives 0 at the array's end and a negative number on an error, so only a
            // list read to its end counts. Windows told before an error stay told.
            read = got == 0 && sd_->message_exit_container(reply) >= 0;
        }
        sd_->error_free(&error);
        sd_->message_unref(reply);
        return read;
    }

    static int OnSignal(sd_bus_message* message, void* self, sd_bus_error*) {
        auto* windows = static_cast<GnomeWindows*>(self);
        const SdBus& sd = *windows->sd_;
        const char* member = sd.message_get_member(message);
        if (member == nullptr) return 0;
        const std::string what = member;
        std::uint64_t id = 0;
        if (what == "WindowAdded") {
            std::int32_t pid = 0;
            // A signal whose arguments do not fit this signature is dropped.
            if (sd.message_read(message, "ti", &id, &pid) > 0) windows->Told(id, pid);
        } else if (what == "WindowRemoved") {
            if (sd.message_read(message, "t", &id) > 0) windows->Gone(id);
        }
        return 0;
    }
};

}  // namespace

std::unique_ptr<WindowSource> GnomeWindowSource() { return std::make_unique<GnomeWindows>(); }

}  // namespace zorvi::platform
