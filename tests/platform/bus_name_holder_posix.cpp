// Holds a name on the session bus (DBUS_SESSION_BUS_ADDRESS) until its standard input ends, and
// says "ready" on its standard output once it has it. With a number after the name it also
// answers NetworkManager's State property with that number, as NetworkManager does.
//   zorvi_bus_name_holder NAME [STATE]
#include <poll.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const sd_bus_vtable kNetworkManager[] = {
    SD_BUS_VTABLE_START(0),
    // Read from the object's data at offset 0: the state given on the command line.
    SD_BUS_PROPERTY("State", "u", nullptr, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_VTABLE_END,
};

bool StandardInputEnded() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, 0) <= 0) return false;
    char byte = 0;
    return read(STDIN_FILENO, &byte, 1) <= 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s NAME [STATE]\n", argv[0]);
        return 2;
    }
    std::uint32_t state = argc == 3 ? static_cast<std::uint32_t>(std::atoi(argv[2])) : 0;
    sd_bus* bus = nullptr;
    if (sd_bus_open_user(&bus) < 0) return 1;
    if (argc == 3 &&
        sd_bus_add_object_vtable(bus, nullptr, "/org/freedesktop/NetworkManager",
                                 "org.freedesktop.NetworkManager", kNetworkManager, &state) < 0) {
        return 1;
    }
    // The holder before this one may have ended a moment ago and the bus not noticed yet.
    int requested = sd_bus_request_name(bus, argv[1], 0);
    for (int attempt = 0; requested == -EEXIST && attempt < 250; ++attempt) {
        usleep(20'000);
        requested = sd_bus_request_name(bus, argv[1], 0);
    }
    if (requested < 0) return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    while (!StandardInputEnded()) {
        if (sd_bus_process(bus, nullptr) > 0) continue;
        pollfd watched[2] = {{sd_bus_get_fd(bus), static_cast<short>(sd_bus_get_events(bus)), 0},
                             {STDIN_FILENO, POLLIN, 0}};
        if (poll(watched, 2, -1) < 0) return 1;
    }
    sd_bus_flush_close_unref(bus);
    return 0;
}
