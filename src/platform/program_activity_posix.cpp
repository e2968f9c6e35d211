#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/process_family_posix.h"
#include "platform/program_activity.h"

namespace zorvi::platform {
namespace {

// utime, stime, cutime and cstime, in clock ticks: the process's own CPU time and that of the
// children it has collected. The fields are read after the last ')', as the name may hold any.
bool ReadCpuTicks(long pid, std::uint64_t& ticks) {
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    std::FILE* file = std::fopen(path.c_str(), "re");
    if (file == nullptr) return false;
    char buffer[1024];
    const std::size_t size = std::fread(buffer, 1, sizeof buffer - 1, file);
    std::fclose(file);
    buffer[size] = '\0';
    const std::string text(buffer, size);
    const std::size_t nameEnd = text.rfind(')');
    if (nameEnd == std::string::npos) return false;
    unsigned long long user = 0;
    unsigned long long system = 0;
    long long childUser = 0;
    long long childSystem = 0;
    if (std::sscanf(text.c_str() + nameEnd + 1,
                    " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu %lld %lld", &user,
                    &system, &childUser, &childSystem) != 4) {
        return false;
    }
    ticks = user + system + static_cast<std::uint64_t>(childUser < 0 ? 0 : childUser) +
            static_cast<std::uint64_t>(childSystem < 0 ? 0 : childSystem);
    return true;
}

// What the process read from and wrote to storage; 0 where the kernel does not tell (another
// user's process, a kernel without I/O accounting).
std::uint64_t ReadIoBytes(long pid) {
    const std::string path = "/proc/" + std::to_string(pid) + "/io";
    std::FILE* file = std::fopen(path.c_str(), "re");
    if (file == nullptr) return 0;
    std::uint64_t total = 0;
    char line[128];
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
        std::uint64_t ticks = 0;
        if (!ReadCpuTicks(pid, ticks)) continue;
        use[{pid, start}] = {ticks * 1'000'000 / static_cast<std::uint64_t>(ticksPerSecond),
                             ReadIoBytes(pid)};
    }
    return use;
}

}  // namespace zorvi::platform
