// What an entry's start_when reads of the machine: the load counters from the kernel's files as a
// folder of the test's own lays them out and live, the default route from routing tables of the
// test's own, and the answers of a machine without a session bus; on Windows the task bar and the
// network list manager.
#include "platform/machine_readiness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_folder.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>

#include "support/scoped_variable_posix.h"
#endif

namespace zorvi::platform::test_machine_readiness {
namespace {

// Keeps every processor busy, and one thread more, so that some task waits for a CPU too.
void BurnProcessors(std::chrono::milliseconds length) {
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency()) + 1;
    std::atomic<bool> stop{false};
    std::vector<std::thread> burners;
    for (unsigned i = 0; i < threads; ++i) {
        burners.emplace_back([&stop] {
            volatile std::uint64_t sum = 0;
            while (!stop.load(std::memory_order_relaxed)) sum = sum + 1;
        });
    }
    std::this_thread::sleep_for(length);
    stop = true;
    for (std::thread& burner : burners) burner.join();
}

TEST(MachineReadiness, TheLiveLoadCountersGrowWhileTheProcessorsWork) {
    const std::optional<LoadCounters> before = ReadLoadCounters();
    ASSERT_TRUE(before.has_value());
    std::optional<LoadCounters> after;
    // A busy machine's counters grow anyway; an idle one's within the first round or two.
    for (int round = 0; round < 25; ++round) {
        BurnProcessors(std::chrono::milliseconds(200));
        after = ReadLoadCounters();
        ASSERT_TRUE(after.has_value());
        if (after->cpuUs > before->cpuUs) break;
    }
    EXPECT_EQ(after->kind, before->kind);
    EXPECT_GT(after->cpuUs, before->cpuUs);
    EXPECT_GT(after->atUs, before->atUs);
    // The counters count the machine's time since it started, not since the epoch: no more time
    // can have passed for the processors than for the clock, give or take the readings' order.
    if (before->kind == LoadCounters::Kind::Busy) {
        EXPECT_LE(after->cpuUs - before->cpuUs, (after->atUs - before->atUs) * 2);
    }
    if (before->ioUs) {
        ASSERT_TRUE(after->ioUs.has_value());
        EXPECT_GE(*after->ioUs, *before->ioUs);
    }
}

#ifdef _WIN32
TEST(MachineReadiness, WindowsHasNoSessionBus) {
    EXPECT_EQ(BusNameOwned("org.kde.StatusNotifierWatcher"), Readiness::CannotTell);
}

// The task bar comes with Explorer's shell. Wine's explorer.exe makes a Shell_TrayWnd with the
// desktop of a prefix on an X display, which it starts when a process first asks for the desktop
// window (FindWindowA alone does not): until then, or without an X display, the answer is NotYet.
TEST(MachineReadiness, TheTaskBarOfTheDesktopsShell) {
    ASSERT_NE(GetDesktopWindow(), nullptr);
    Readiness tray = TrayReady();
    for (int look = 0; look < 250 && tray != Readiness::Ready; ++look) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        tray = TrayReady();
    }
    EXPECT_EQ(tray, Readiness::Ready);
}

// The network list manager answers whether or not the machine is connected (Wine: from the
// adapters' gateways, IPv4 internet and local network where there is a default route), also to a
// thread that has COM in the other apartment model already, and leaves that thread's COM as it
// was.
TEST(MachineReadiness, TheNetworkListManagerAnswers) {
    const Readiness answer = NetworkReady();
    EXPECT_NE(answer, Readiness::CannotTell);
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    EXPECT_EQ(NetworkReady(), answer);
    // Still initialised once: a second initialisation only counts up.
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_FALSE);
    CoUninitialize();
    CoUninitialize();
}
#else
using Files = std::map<std::string, std::string>;

void WriteFiles(const test::TempFolder& folder, const Files& files) {
    for (const auto& [name, text] : files) {
        const std::filesystem::path path = folder.Path() / name;
        std::filesystem::create_directories(path.parent_path());
        test::WriteBytes(path.string(), text);
    }
}

constexpr const char* kPressureCpu =
    "some avg10=1.50 avg60=0.80 avg300=0.20 total=123456\n"
    "full avg10=0.00 avg60=0.00 avg300=0.00 total=0\n";
constexpr const char* kPressureIo =
    "some avg10=0.00 avg60=0.00 avg300=0.00 total=789\n"
    "full avg10=0.00 avg60=0.00 avg300=0.00 total=456\n";
// 171 busy ticks (user nice system irq softirq steal), idle and iowait apart, guest and guest_nice
// counted in user and nice already; two CPUs.
constexpr const char* kStat =
    "cpu  100 20 30 400 50 6 7 8 9 10\n"
    "cpu0 50 10 15 200 25 3 3 4 4 5\n"
    "cpu1 50 10 15 200 25 3 4 4 5 5\n"
    "intr 12345 0 0\n"
    "ctxt 999\n";
// io_ticks (the 13th column) of whole disks only: sda 1000, nvme0n1 200, mmcblk0 5, vda 2, sr0 40.
constexpr const char* kDiskstats =
    "   8       0 sda 1 2 3 4 5 6 7 8 9 1000 11 12 13 14 15 16 17\n"
    "   8       1 sda1 1 2 3 4 5 6 7 8 9 500 11 12 13 14 15 16 17\n"
    " 259       0 nvme0n1 1 2 3 4 5 6 7 8 9 200 11\n"
    " 259       1 nvme0n1p1 1 2 3 4 5 6 7 8 9 100 11\n"
    " 179       0 mmcblk0 1 2 3 4 5 6 7 8 9 5 11\n"
    " 179       1 mmcblk0p1 1 2 3 4 5 6 7 8 9 3 11\n"
    " 252       0 vda 1 2 3 4 5 6 7 8 9 2 11\n"
    " 252       1 vda1 1 2 3 4 5 6 7 8 9 1 11\n"
    "  11       0 sr0 1 2 3 4 5 6 7 8 9 40 11\n"
    "   7       0 loop0 1 2 3 4 5 6 7 8 9 70 11\n"
    " 254       0 dm-0 1 2 3 4 5 6 7 8 9 30 11\n"
    " 253       0 zram0 1 2 3 4 5 6 7 8 9 20 11\n"
    "   9       0 md0 1 2 3 4 5 6 7 8 9 11 11\n"
    "   1       0 ram0 0 0 0 0 0 0 0 0 0 9 0\n";

TEST(MachineReadiness, TheLoadCountersFromTheKernelsFiles) {
    const std::uint64_t ticksPerSecond = static_cast<std::uint64_t>(sysconf(_SC_CLK_TCK));
    const std::uint64_t statBusyUs = 171 * 1'000'000 / ticksPerSecond / 2;
    const std::uint64_t disksBusyUs = (1000 + 200 + 5 + 2 + 40) * 1000;
    const struct {
        const char* what;
        Files files;
        std::optional<LoadCounters::Kind> kind;  // none: no counters at all
        std::uint64_t cpuUs;
        std::optional<std::uint64_t> ioUs;
    } cases[] = {
        {"pressure figures",
         {{"pressure/cpu", kPressureCpu}, {"pressure/io", kPressureIo}, {"stat", kStat}},
         LoadCounters::Kind::Pressure,
         123456,
         789},
        {"the CPU's pressure without the disks'",
         {{"pressure/cpu", kPressureCpu}, {"stat", kStat}, {"diskstats", kDiskstats}},
         LoadCounters::Kind::Pressure,
         123456,
         std::nullopt},
        {"an older kernel without pressure",
         {{"stat", kStat}, {"diskstats", kDiskstats}},
         LoadCounters::Kind::Busy,
         statBusyUs,
         disksBusyUs},
        {"pressure files that say nothing (booted with psi=0)",
         {{"pressure/cpu", ""}, {"pressure/io", ""}, {"stat", kStat}, {"diskstats", kDiskstats}},
         LoadCounters::Kind::Busy,
         statBusyUs,
         disksBusyUs},
        {"garbled pressure",
         {{"pressure/cpu", "some avg10=0.00 total=12x\n"},
          {"pressure/io", kPressureIo},
          {"stat", kStat},
          {"diskstats", kDiskstats}},
         LoadCounters::Kind::Busy,
         statBusyUs,
         disksBusyUs},
        {"pressure without its some line",
         {{"pressure/cpu", "full avg10=0.00 avg60=0.00 avg300=0.00 total=5\n"},
          {"stat", kStat},
          {"diskstats", kDiskstats}},
         LoadCounters::Kind::Busy,
         statBusyUs,
         disksBusyUs},
        {"no diskstats", {{"stat", kStat}}, LoadCounters::Kind::Busy, statBusyUs, std::nullopt},
        {"diskstats of loop devices only",
         {{"stat", kStat}, {"diskstats", "   7       0 loop0 1 2 3 4 5 6 7 8 9 70 11\n"}},
         LoadCounters::Kind::Busy,
         statBusyUs,
         0},
        {"garbled diskstats lines are passed over",
         {{"stat", kStat},
          {"diskstats",
           "   8 0 sda 1 2\n   8 16 sdb 1 2 3 4 5 6 7 8 9 x 11\n" + std::string(kDiskstats)}},
         LoadCounters::Kind::Busy,
         statBusyUs,
         disksBusyUs},
        {"no stat", {{"diskstats", kDiskstats}}, LoadCounters::Kind::Busy, 0, disksBusyUs},
        {"garbled stat, no diskstats",
         {{"stat", "cpu  1 2 x 4 5\ncpu0 1 2 3 4 5\n"}},
         std::nullopt,
         0,
         std::nullopt},
        {"stat without its cpu lines",
         {{"stat", "intr 1 2 3\nctxt 4\n"}},
         std::nullopt,
         0,
         std::nullopt},
        {"nothing at all", {}, std::nullopt, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        const test::TempFolder folder;
        WriteFiles(folder, c.files);
        const std::optional<LoadCounters> read = ReadLoadCountersIn(folder.Path().string(), 4242);
        ASSERT_EQ(read.has_value(), c.kind.has_value()) << c.what;
        if (!read) continue;
        EXPECT_EQ(read->kind, *c.kind) << c.what;
        EXPECT_EQ(read->atUs, 4242u) << c.what;
        EXPECT_EQ(read->cpuUs, c.cpuUs) << c.what;
        EXPECT_EQ(read->ioUs, c.ioUs) << c.what;
    }
}

// Interfaces as /sys/class/net shows them: operstate and flags.
struct Interface {
    const char* name;
    const char* operstate;
    const char* flags;
};

constexpr const char* kRouteHeader =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
constexpr const char* kLocalIpv6 =
    "00000000000000000000000000000001 80 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 00000000 00000004 00000000 80200001       lo\n";
// The unreachable default that the kernel keeps on lo.
constexpr const char* kRejectIpv6 =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n";

std::string Ipv4(const char* interface, const char* destination, const char* flags,
                 const char* mask) {
    return std::string(interface) + "\t" + destination + "\t010200C0\t" + flags + "\t0\t0\t0\t" +
           mask + "\t0\t0\t0\n";
}

std::string Ipv6Default(const char* interface, const char* flags) {
    return std::string(
               "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
               "fd000000000000000000000000000001 00000400 00000002 00000000 ") +
           flags + "     " + interface + "\n";
}

TEST(MachineReadiness, ADefaultRouteOnAnInterfaceThatIsUp) {
    const std::vector<Interface> usual = {{"lo", "unknown", "0x9"},
                                          {"eth0", "up", "0x1003"},
                                          {"wlan0", "down", "0x1002"},
                                          {"tun0", "unknown", "0x1091"},
                                          {"ppp0", "unknown", "0x1090"}};
    const std::string subnet = Ipv4("eth0", "000200C0", "0001", "00FFFFFF");
    const struct {
        const char* what;
        std::optional<std::string> route;      // none: no such file
        std::optional<std::string> ipv6Route;  // none: no such file
        Readiness readiness;
    } cases[] = {
        {"IPv4 default on eth0, up",
         kRouteHeader + Ipv4("eth0", "00000000", "0003", "00000000") + subnet,
         std::string(kLocalIpv6) + kRejectIpv6, Readiness::Ready},
        {"a subnet's route only", kRouteHeader + subnet, std::string(kLocalIpv6) + kRejectIpv6,
         Readiness::NotYet},
        {"only lo", kRouteHeader + Ipv4("lo", "00000000", "0001", "00000000"),
         std::string(kLocalIpv6), Readiness::NotYet},
        {"default on an interface that is down",
         kRouteHeader + Ipv4("wlan0", "00000000", "0003", "00000000"), std::string(kRejectIpv6),
         Readiness::NotYet},
        {"default on an interface that /sys does not list",
         kRouteHeader + Ipv4("eth9", "00000000", "0003", "00000000"), std::string(),
         Readiness::NotYet},
        {"a default route that is not up",
         kRouteHeader + Ipv4("eth0", "00000000", "0002", "00000000"), std::string(),
         Readiness::NotYet},
        {"an IPv4 reject default", kRouteHeader + Ipv4("eth0", "00000000", "0201", "00000000"),
         std::string(), Readiness::NotYet},
        {"IPv6 only", std::string(kRouteHeader),
         kLocalIpv6 + Ipv6Default("eth0", "00000003") + kRejectIpv6, Readiness::Ready},
        {"IPv6 reject default only", std::string(kRouteHeader),
         std::string(kLocalIpv6) + kRejectIpv6, Readiness::NotYet},
        {"IPv6 reject default on eth0", std::string(kRouteHeader), Ipv6Default("eth0", "00000201"),
         Readiness::NotYet},
        {"IPv6 default on a down interface", std::string(kRouteHeader),
         Ipv6Default("wlan0", "00000003"), Readiness::NotYet},
        {"a VPN's tun device, up by its flags",
         kRouteHeader + Ipv4("tun0", "00000000", "0001", "00000000"), std::nullopt,
         Readiness::Ready},
        {"a ppp device not up by its flags",
         kRouteHeader + Ipv4("ppp0", "00000000", "0001", "00000000"), std::nullopt,
         Readiness::NotYet},
        {"a destination of another length",
         kRouteHeader + Ipv4("eth0", "0000000000", "0003", "00000000"), std::nullopt,
         Readiness::NotYet},
        {"an interface named as a path",
         kRouteHeader + Ipv4("../eth0", "00000000", "0003", "00000000"), std::nullopt,
         Readiness::NotYet},
        {"garbled tables", std::string("Iface Destination\nnonsense\n\n"), std::string("zz 00 1\n"),
         Readiness::NotYet},
        {"no IPv6 table, no IPv4 default", std::string(kRouteHeader), std::nullopt,
         Readiness::NotYet},
        // Without a table the kernel has said nothing, which is not "no route".
        {"no tables", std::nullopt, std::nullopt, Readiness::CannotTell},
    };
    for (const auto& c : cases) {
        const test::TempFolder folder;
        Files files;
        if (c.route) files["proc/net/route"] = *c.route;
        if (c.ipv6Route) files["proc/net/ipv6_route"] = *c.ipv6Route;
        for (const Interface& interface : usual) {
            files["net/" + std::string(interface.name) + "/operstate"] =
                std::string(interface.operstate) + "\n";
            files["net/" + std::string(interface.name) + "/flags"] =
                std::string(interface.flags) + "\n";
        }
        // The state of the interface behind "../eth0" is up: a path out of the folder must not
        // find it.
        files["eth0/operstate"] = "up\n";
        WriteFiles(folder, files);
        EXPECT_EQ(DefaultRouteIn(folder.File("proc"), folder.File("net")), c.readiness) << c.what;
    }
}

// Without a session bus (no address, no bus socket in the runtime folder) and without an X
// display, nothing can tell whether there is a tray or who owns a name.
TEST(MachineReadiness, NothingCanTellWithoutASessionBusOrAnXDisplay) {
    const test::TempFolder runtime;
    const test::ScopedVariable address("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
    const test::ScopedVariable runtimeDir("XDG_RUNTIME_DIR", runtime.Path().string());
    const test::ScopedVariable display("DISPLAY", std::nullopt);
    EXPECT_EQ(TrayReady(), Readiness::CannotTell);
    EXPECT_EQ(BusNameOwned("org.kde.StatusNotifierWatcher"), Readiness::CannotTell);
    // An address where no bus answers is no bus either.
    const test::ScopedVariable gone("DBUS_SESSION_BUS_ADDRESS",
                                    "unix:path=" + runtime.File("no-bus"));
    EXPECT_EQ(BusNameOwned("org.kde.StatusNotifierWatcher"), Readiness::CannotTell);
    EXPECT_EQ(TrayReady(), Readiness::CannotTell);
}
#endif

}  // namespace
}  // namespace zorvi::platform::test_machine_readiness
