/*
 * Reads a process's stat line from /proc in one go, parses it by position into the caller's
 * ProcessStat and sums its four CPU times into one figure. On false the struct may already be
 * partly overwritten, so its fields count only after true.
 */
#include "platform/process_stat_posix.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace zorvi::platform {

// The name in parentheses may hold blanks and parentheses itself, so the fields are read after the
// last ')'.
bool ReadProcessStat(long pid, ProcessStat& stat) {
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    FILE* file = std::fopen(path.c_str(), "re");
    if (file == nullptr) return false;
    char buffer[1024];
    const std::size_t size = std::fread(buffer, 1, sizeof buffer - 1, file);
    std::fclose(file);
    buffer[size] = '\0';
    const std::string text(buffer, size);
    const std::size_t nameEnd = text.rfind(')');
    if (nameEnd == std::string::npos) return false;
    long group = 0;
    unsigned long long user = 0;
    unsigned long long system = 0;
    long long childUser = 0;
    long long childSystem = 0;
    // Starred fields are skipped and do not count towards the nine values that must convert.
    if (std::sscanf(text.c_str() + nameEnd + 1,
                    " %c %ld %ld %ld %*d %*d %*u %*u %*u %*u %*u %llu %llu %lld %lld %*d %*d %*d "
                    "%*d %llu",
                    &stat.state, &stat.parent, &group, &stat.session, &user, &system, &childUser,
                    &childSystem, &stat.started) != 9) {
        return false;
    }
    // A negative child time counts as 0, since the cast would make -1 a huge number: 120, 30, 50
    // and -1 give 200.
    stat.cpuTicks = user + system + static_cast<unsigned long long>(std::max(0LL, childUser)) +
                    static_cast<unsigned long long>(std::max(0LL, childSystem));
    return true;
}

}  // namespace zorvi::platform
