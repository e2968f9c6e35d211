#include "platform/status_notification_posix.h"

#include <cstdint>

#include "platform/sd_bus_posix.h"

namespace zorvi::platform {
namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
// A server that does not answer holds up the run by this much once; then it is left alone.
constexpr std::uint64_t kCallTimeoutUs = 2'000'000;

using Bus = OwnedBus;

class NotificationStatus final : public StatusWindow {
public:
    NotificationStatus(const SdBus& sd, Bus bus) : sd_(sd), bus_(std::move(bus)) {}
    ~NotificationStatus() override { Close(); }
    NotificationStatus(const NotificationStatus&) = delete;
    NotificationStatus& operator=(const NotificationStatus&) = delete;

    // False when the server did not take it: the status is then left alone.
    bool Notify(const std::string& text) {
        if (!bus_) return false;
        sd_bus_message* call = nullptr;
        sd_bus_message* reply = nullptr;
        sd_bus_error error = SD_BUS_ERROR_NULL;
        std::uint32_t id = 0;
        const bool sent =
            sd_.message_new_method_call(bus_.get(), &call, kService, kPath, kInterface, "Notify") >=
                0 &&
            sd_.message_append(call, "susss", "Zorvi", id_, "zorvi", "Zorvi", text.c_str()) >= 0 &&
            sd_.message_append(call, "as", 0) >= 0 && AppendHints(call) &&
            sd_.message_append(call, "i", 0) >= 0 &&
            sd_.call(bus_.get(), call, kCallTimeoutUs, &error, &reply) >= 0 &&
            sd_.message_read(reply, "u", &id) >= 0;
        sd_.error_free(&error);
        sd_.message_unref(reply);
        sd_.message_unref(call);
        if (!sent) {
            bus_.reset();
            return false;
        }
        id_ = id;
        return true;
    }

    void SetText(const std::string& text) override { Notify(text); }
    // A notification has no place among windows to be brought to.
    void BringToTop() override {}
    // Shown with the next text, which follows at once.
    void SetProgress(int percent) override { progress_ = percent; }

private:
    // Transient: a step of a run is no news to keep in the server's history. "value" is the
    // progress that servers which draw a bar take.
    bool AppendHints(sd_bus_message* call) {
        if (progress_ < 0) {
            return sd_.message_append(call, "a{sv}", 2, "transient", "b", 1, "urgency", "y",
                                      std::uint8_t{0}) >= 0;
        }
        return sd_.message_append(call, "a{sv}", 3, "transient", "b", 1, "urgency", "y",
                                  std::uint8_t{0}, "value", "i", progress_) >= 0;
    }

    void Close() {
        if (!bus_ || id_ == 0) return;
        sd_bus_error error = SD_BUS_ERROR_NULL;
        sd_bus_message* reply = nullptr;
        sd_.call_method(bus_.get(), kService, kPath, kInterface, "CloseNotification", &error,
                        &reply, "u", id_);
        sd_.error_free(&error);
        sd_.message_unref(reply);
    }

    const SdBus& sd_;
    Bus bus_;
    std::uint32_t id_ = 0;  // the server's number for the notification, once it has one
    int progress_ = -1;     // none yet
};

}  // namespace

std::unique_ptr<StatusWindow> OpenNotificationStatus(const std::string& firstText) {
    const SdBus* sd = LoadSdBus();
    if (sd == nullptr) return nullptr;
    sd_bus* bus = nullptr;
    if (sd->open_user(&bus) < 0) return nullptr;
    Bus owned(bus);
    if (sd->set_method_call_timeout(bus, kCallTimeoutUs) < 0) return nullptr;
    auto status = std::make_unique<NotificationStatus>(*sd, std::move(owned));
    if (!status->Notify(firstText)) return nullptr;
    return status;
}

}  // namespace zorvi::platform
