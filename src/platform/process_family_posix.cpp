#include "platform/process_family_posix.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace zorvi::platform {
namespace {

struct ProcessStat {
    char state = '?';
    long parent = 0;
    long session = 0;
};

// From /proc/PID/stat: the name in parentheses may hold blanks and parentheses itself, so the
// fields are read after the last ')'.
bool ReadStat(long pid, ProcessStat& stat) {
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
    return std::sscanf(text.c_str() + nameEnd + 1, " %c %ld %ld %ld", &stat.state, &stat.parent,
                       &group, &stat.session) == 4;
}

// A chain of parents is never longer than this; a longer one would be a loop of reused ids.
constexpr int kDeepestFamily = 64;

}  // namespace

bool BelongsToProgram(long pid, long programId) {
    if (pid <= 0 || programId <= 0) return false;
    long current = pid;
    for (int depth = 0; depth < kDeepestFamily && current > 1; ++depth) {
        if (current == programId) return true;
        ProcessStat stat;
        if (!ReadStat(current, stat)) return false;
        if (stat.session == programId) return true;
        current = stat.parent;
    }
    return false;
}

bool ProgramOrItsChildrenRun(long programId) {
    DIR* probe = opendir("/proc");
    if (probe == nullptr) return true;  // nothing can be known: the wait runs its time
    closedir(probe);
    return SessionsWithRunningProcesses().count(programId) != 0;
}

std::unordered_set<long> SessionsWithRunningProcesses() {
    std::unordered_set<long> sessions;
    DIR* folder = opendir("/proc");
    if (folder == nullptr) return sessions;
    while (const dirent* entry = readdir(folder)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0') continue;
        ProcessStat stat;
        if (!ReadStat(pid, stat) || stat.state == 'Z' || stat.state == 'X') continue;
        sessions.insert(stat.session);
    }
    closedir(folder);
    return sessions;
}

}  // namespace zorvi::platform
