// The machine's load as Windows counts it: the processors' busy time and the disks' busy time.
#include <windows.h>
#include <winioctl.h>

#include <string>

#include "platform/machine_readiness.h"
#include "platform/unique_handle_win32.h"

namespace zorvi::platform {
namespace {

// Disks are numbered from 0 without gaps until one is taken away, so a few past a missing number
// are tried too.
constexpr int kDisksTried = 16;

std::uint64_t Ticks(const FILETIME& time) {
    return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// GetSystemTimes sums all processors, and its kernel time includes the idle time.
std::optional<std::uint64_t> ProcessorsBusyUs() {
    FILETIME idle{}, kernel{}, user{};
    if (!GetSystemTimes(&idle, &kernel, &user)) return std::nullopt;
    const DWORD processors = GetActiveProcessorCount(ALL_PROCESSOR_GROUPS);
    const std::uint64_t working = Ticks(kernel) + Ticks(user);
    if (processors == 0 || working < Ticks(idle)) return std::nullopt;
    return (working - Ticks(idle)) / 10 / processors;  // 100 ns units
}

// The disks' busy time, summed; none when no disk answers IOCTL_DISK_PERFORMANCE, which needs no
// access rights to the disk. Wine opens \\.\PhysicalDrive0 but answers ERROR_NOT_SUPPORTED.
std::optional<std::uint64_t> DisksBusyUs() {
    std::optional<std::uint64_t> busy;
    for (int number = 0; number < kDisksTried; ++number) {
        const std::string name = "\\\\.\\PhysicalDrive" + std::to_string(number);
        const UniqueHandle disk(CreateFileA(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                            nullptr, OPEN_EXISTING, 0, nullptr));
        if (!disk.Valid()) continue;
        DISK_PERFORMANCE performance{};
        DWORD size = 0;
        if (!DeviceIoControl(disk.Get(), IOCTL_DISK_PERFORMANCE, nullptr, 0, &performance,
                             sizeof performance, &size, nullptr) ||
            size < sizeof performance) {
            continue;
        }
        const auto query = static_cast<std::uint64_t>(performance.QueryTime.QuadPart);
        const auto idle = static_cast<std::uint64_t>(performance.IdleTime.QuadPart);
        busy = busy.value_or(0) + (query > idle ? (query - idle) / 10 : 0);
    }
    return busy;
}

std::uint64_t NowUs() {
    LARGE_INTEGER count{}, frequency{};
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    const auto ticks = static_cast<std::uint64_t>(count.QuadPart);
    const auto perSecond = static_cast<std::uint64_t>(frequency.QuadPart);
    return ticks / perSecond * 1'000'000 + ticks % perSecond * 1'000'000 / perSecond;
}

}  // namespace

std::optional<LoadCounters> ReadLoadCounters() {
    LoadCounters counters;
    counters.kind = LoadCounters::Kind::Busy;
    counters.atUs = NowUs();
    const std::optional<std::uint64_t> processors = ProcessorsBusyUs();
    counters.ioUs = DisksBusyUs();
    if (!processors && !counters.ioUs) return std::nullopt;
    counters.cpuUs = processors.value_or(0);
    return counters;
}

}  // namespace zorvi::platform
