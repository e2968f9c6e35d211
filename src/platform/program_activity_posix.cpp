/*
 * Measures the running processes of a started program: CPU time from the stat line, turned from
 * clock ticks into microseconds, and storage traffic from the io file. Entries are keyed by id and
 * start, so a reused id makes a new entry.
 */
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/process_family_posix.h"
#include "platform/process_stat_posix.h"
#include "platform/program_activity.h"

namespace zorvi::platform {
namespace {

// What the process read from and wrote to storage; 0 where the kernel does not tell (another
// user's process, a kernel without I/O accounting).
std::uint64_t ReadIoBytes(long pid) {
    const std::string path = "/proc/" + std::to_string(pid) + "/io";
    std::FILE* file = std::fopen(path.c_str(), "re");
    if (file == nullptr) return 0;
    std::uint64_t total = 0;
    char line[128];
    // The text must match from the start of the line, so cancelled_write_bytes is not added.
    while (std::fgets(line, sizeof line, file) != nullptr) {
        unsigned long long value = 0;
        if (std::sscanf(line, "read_bytes: %llu", &value) == 1 ||
            std::sscanf(line, "write_bytes: %llu", &value) == 1) {
            total += value;
        }
    }
    std::fclose(file);
    return total;
}

}  // namespace

FamilyUse FamilyUseOf(const StartResult& started) {
    static const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    FamilyUse use;
    if (ticksPerSecond <= 0) return use;
    for (const auto& [pid, start] : RunningFamily(StartedPrograms::Instance().Identity(started))) {
        ProcessStat stat;
        // The process may have ended since the family was listed.
        if (!ReadProcessStat(pid, stat)) continue;
        // Multiplying before dividing keeps parts of a second: 250 ticks at 100 a second give
        // 2,500,000.
        use[{pid, start}] = {stat.cpuTicks * 1'000'000 / static_cast<std::uint64_t>(ticksPerSecond),
                             ReadIoBytes(pid)};
    }
    return use;
}

}  // namespace zorvi::platform
