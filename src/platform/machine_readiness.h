#pragma once
// What an entry's start_when waits for: the machine's load, a system tray, the network, a name on
// the session bus. Each is read when asked, never cached; whoever waits asks again.

#include <cstdint>
#include <optional>
#include <string>

namespace zorvi::platform {

enum class Readiness {
    Ready,
    NotYet,
    CannotTell,  // nothing here can say (no session bus, no X display, no such service)
};

// The machine's load so far, as counters that only grow: two readings make the share of the time
// between them that the machine was loaded.
struct LoadCounters {
    enum class Kind {
        Pressure,  // Linux's pressure figures: the time some task waited for a CPU or for I/O
        Busy,      // elsewhere: the time the CPUs (all of them, divided by their number) and the
                   // disks (summed) were busy
    };
    Kind kind = Kind::Busy;
    std::uint64_t atUs = 0;  // a clock that never goes back
    std::uint64_t cpuUs = 0;
    std::optional<std::uint64_t> ioUs;  // none where the disks' figures cannot be read
};

// None where neither the CPU's nor the disks' figures can be read.
std::optional<LoadCounters> ReadLoadCounters();
#ifndef _WIN32
// Linux: from procFolder's pressure/cpu and pressure/io, else its stat and diskstats, stamped atUs.
std::optional<LoadCounters> ReadLoadCountersIn(const std::string& procFolder, std::uint64_t atUs);
#endif

// A system tray takes icons: Linux: the StatusNotifierWatcher name on the session bus, or an owner
// of the X display's tray selection; Windows: the task bar's window.
Readiness TrayReady();

// A route to the outside is up: Linux: NetworkManager's state where it runs, else a default route
// on an interface that is up; Windows: the network list manager's connectivity.
Readiness NetworkReady();
#ifndef _WIN32
// Linux without NetworkManager: from procFolder's net/route and net/ipv6_route and the interfaces'
// state in sysNetFolder (/sys/class/net).
Readiness DefaultRouteIn(const std::string& procFolder, const std::string& sysNetFolder);
#endif

// The name is owned on the session bus. CannotTell where there is no session bus (Windows).
Readiness BusNameOwned(const std::string& name);

}  // namespace zorvi::platform
