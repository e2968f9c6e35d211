// A notification server of the tests' own on the session bus: it takes the name of the
// freedesktop Notifications interface and writes each call it gets, one line each, to the file
// named by its argument: "notify <replaces id> <id given> <summary>|<body>|<progress>" and
// "close <id>". It
// writes "ready" once it owns the name, and ends when the bus goes away.
#include <systemd/sd-bus.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace test_notification_recorder_posix {
namespace {

std::FILE* record = nullptr;
std::uint32_t lastId = 0;

void Write(const std::string& line) {
    std::fputs((line + "\n").c_str(), record);
    std::fflush(record);
}

int Notify(sd_bus_message* call, void*, sd_bus_error*) {
    const char* app = nullptr;
    std::uint32_t replaces = 0;
    const char* icon = nullptr;
    const char* summary = nullptr;
    const char* body = nullptr;
    if (sd_bus_message_read(call, "susss", &app, &replaces, &icon, &summary, &body) < 0) return -1;
    if (sd_bus_message_skip(call, "as") < 0) return -1;
    // The hints: only "value", the progress, is written ("-" when there is none).
    std::string value = "-";
    if (sd_bus_message_enter_container(call, 'a', "{sv}") < 0) return -1;
    while (sd_bus_message_enter_container(call, 'e', "sv") > 0) {
        const char* name = nullptr;
        if (sd_bus_message_read(call, "s", &name) < 0) return -1;
        if (std::string(name) == "value") {
            std::int32_t percent = 0;
            if (sd_bus_message_read(call, "v", "i", &percent) < 0) return -1;
            value = std::to_string(percent);
        } else if (sd_bus_message_skip(call, "v") < 0) {
            return -1;
        }
        if (sd_bus_message_exit_container(call) < 0) return -1;
    }
    const std::uint32_t id = replaces != 0 ? replaces : ++lastId;
    Write("notify " + std::to_string(replaces) + " " + std::to_string(id) + " " + summary + "|" +
          body + "|" + value);
    return sd_bus_reply_method_return(call, "u", id);
}

int Close(sd_bus_message* call, void*, sd_bus_error*) {
    std::uint32_t id = 0;
    if (sd_bus_message_read(call, "u", &id) < 0) return -1;
    Write("close " + std::to_string(id));
    return sd_bus_reply_method_return(call, "");
}

const sd_bus_vtable kNotifications[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Notify", "susssasa{sv}i", "u", Notify, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("CloseNotification", "u", "", Close, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END};

}  // namespace
}  // namespace test_notification_recorder_posix

using namespace test_notification_recorder_posix;

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    record = std::fopen(argv[1], "a");
    sd_bus* bus = nullptr;
    if (record == nullptr || sd_bus_open_user(&bus) < 0) return 1;
    sd_bus_slot* slot = nullptr;
    if (sd_bus_add_object_vtable(bus, &slot, "/org/freedesktop/Notifications",
                                 "org.freedesktop.Notifications", kNotifications, nullptr) < 0 ||
        sd_bus_request_name(bus, "org.freedesktop.Notifications", 0) < 0) {
        return 1;
    }
    Write("ready");
    for (;;) {
        const int processed = sd_bus_process(bus, nullptr);
        if (processed < 0) return 0;
        if (processed > 0) continue;
        if (sd_bus_wait(bus, UINT64_MAX) < 0) return 0;
    }
}
