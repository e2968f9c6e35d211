// The machine's load as the kernel counts it: its pressure figures where it has them (Linux 4.20
// and later, unless booted with psi=0), else the CPUs' busy ticks and the disks' busy time.
#include <time.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine_readiness.h"

namespace zorvi::platform {
namespace {

std::optional<std::uint64_t> Number(std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

// The total stall time, in microseconds, of a pressure file's "some" line:
// "some avg10=0.00 avg60=0.00 avg300=0.00 total=12345".
std::optional<std::uint64_t> PressureTotal(const std::string& path) {
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        const std::vector<std::string> words = Words(line);
        if (words.empty() || words[0] != "some") continue;
        for (const std::string& word : words) {
            if (word.starts_with("total=")) return Number(std::string_view(word).substr(6));
        }
        return std::nullopt;
    }
    return std::nullopt;
}

// The time all CPUs were busy, divided by their number, from stat's "cpu" line (in clock ticks:
// user nice system idle iowait irq softirq steal guest guest_nice). Guest and guest_nice are left
// out: the kernel counts them in user and nice already.
std::optional<std::uint64_t> CpuBusyUs(const std::string& path) {
    std::ifstream file(path);
    std::string first;
    if (!std::getline(file, first)) return std::nullopt;
    const std::vector<std::string> words = Words(first);
    if (words.size() < 5 || words[0] != "cpu") return std::nullopt;
    std::uint64_t busyTicks = 0;
    for (std::size_t field = 1; field < words.size() && field <= 8; ++field) {
        const std::optional<std::uint64_t> ticks = Number(words[field]);
        if (!ticks) return std::nullopt;
        const bool idle = field == 4 || field == 5;
        if (!idle) busyTicks += *ticks;
    }
    std::uint64_t cpus = 0;
    for (std::string line; std::getline(file, line);) {
        if (line.starts_with("cpu") && line.size() > 3 && line[3] >= '0' && line[3] <= '9') ++cpus;
    }
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    if (cpus == 0 || ticksPerSecond <= 0) return std::nullopt;
    return busyTicks * 1'000'000 / static_cast<std::uint64_t>(ticksPerSecond) / cpus;
}

bool EndsInDigit(std::string_view name) {
    return !name.empty() && name.back() >= '0' && name.back() <= '9';
}

// Whether a device of diskstats is a disk of its own. Partitions would count their disk's time
// twice, and loop, RAM, zram, device-mapper and md RAID devices stand on disks that are counted
// already (or on memory). Partitions are told by their names: sda1, vdb2, xvda1, hdc1 end in a
// digit where their disks do not; nvme0n1p1 and mmcblk0p1 have "p" and a number after the disk's.
bool IsWholeDisk(std::string_view name) {
    for (std::string_view stacked : {"loop", "ram", "zram", "dm-", "md"}) {
        if (name.starts_with(stacked)) return false;
    }
    for (std::string_view lettered : {"sd", "hd", "vd", "xvd"}) {
        if (name.starts_with(lettered)) return !EndsInDigit(name);
    }
    const std::size_t p = name.rfind('p');
    return !(p != std::string_view::npos && p > 0 && EndsInDigit(name.substr(0, p)) &&
             p + 1 < name.size() && Number(name.substr(p + 1)));
}

// The disks' busy time (io_ticks, the 13th column, in milliseconds), summed; none when the file
// has no line to read.
std::optional<std::uint64_t> DisksBusyUs(const std::string& path) {
    std::ifstream file(path);
    std::optional<std::uint64_t> busyMs;
    for (std::string line; std::getline(file, line);) {
        const std::vector<std::string> words = Words(line);
        if (words.size() < 13) continue;
        const std::optional<std::uint64_t> ioTicks = Number(words[12]);
        if (!ioTicks) continue;
        busyMs = busyMs.value_or(0) + (IsWholeDisk(words[2]) ? *ioTicks : 0);
    }
    if (!busyMs) return std::nullopt;
    return *busyMs * 1000;
}

}  // namespace

std::optional<LoadCounters> ReadLoadCountersIn(const std::string& procFolder, std::uint64_t atUs) {
    LoadCounters counters;
    counters.atUs = atUs;
    if (const auto cpuStall = PressureTotal(procFolder + "/pressure/cpu")) {
        counters.kind = LoadCounters::Kind::Pressure;
        counters.cpuUs = *cpuStall;
        counters.ioUs = PressureTotal(procFolder + "/pressure/io");
        return counters;
    }
    counters.kind = LoadCounters::Kind::Busy;
    const std::optional<std::uint64_t> cpuBusy = CpuBusyUs(procFolder + "/stat");
    counters.ioUs = DisksBusyUs(procFolder + "/diskstats");
    if (!cpuBusy && !counters.ioUs) return std::nullopt;
    counters.cpuUs = cpuBusy.value_or(0);
    return counters;
}

std::optional<LoadCounters> ReadLoadCounters() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const auto atUs = static_cast<std::uint64_t>(now.tv_sec) * 1'000'000 +
                      static_cast<std::uint64_t>(now.tv_nsec) / 1000;
    return ReadLoadCountersIn("/proc", atUs);
}

}  // namespace zorvi::platform
