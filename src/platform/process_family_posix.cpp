#include "platform/process_family_posix.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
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

// The sessions in which a process runs now; nothing when /proc cannot be read.
std::optional<std::unordered_set<long>> SessionsWithRunningProcesses() {
    DIR* folder = opendir("/proc");
    if (folder == nullptr) return std::nullopt;
    std::unordered_set<long> sessions;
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
    return EndedPrograms({programId}).count(programId) == 0;
}

std::unordered_set<long> EndedPrograms(const std::vector<long>& programIds) {
    std::unordered_set<long> ended;
    std::optional<std::unordered_set<long>> running = SessionsWithRunningProcesses();
    if (!running) return ended;  // nothing can be known: each wait runs its time
    for (const long id : programIds) {
        if (running->count(id) == 0) ended.insert(id);
    }
    if (ended.empty()) return ended;
    // A look at /proc lists the processes first and reads them after. A program that starts a
    // child and ends in between is read as ended, and its child, too new for the list, is not
    // read at all. The child was there before its parent ended, so a second look, begun after
    // the first has ended, lists it.
    running = SessionsWithRunningProcesses();
    if (!running) return {};
    for (auto id = ended.begin(); id != ended.end();) {
        id = running->count(*id) != 0 ? ended.erase(id) : std::next(id);
    }
    return ended;
}

}  // namespace zorvi::platform
