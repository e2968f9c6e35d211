#include "platform/process_family_posix.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace zorvi::platform {
namespace {

struct ProcessStat {
    char state = '?';
    long parent = 0;
    long session = 0;
    unsigned long long started = 0;  // in clock ticks since boot: with the id, names one process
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
    return std::sscanf(text.c_str() + nameEnd + 1,
                       " %c %ld %ld %ld %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d %*d "
                       "%*d %llu",
                       &stat.state, &stat.parent, &group, &stat.session, &stat.started) == 5;
}

bool Running(const ProcessStat& stat) { return stat.state != 'Z' && stat.state != 'X'; }

using ProcessTable = std::unordered_map<long, ProcessStat>;

// The processes that run now; nothing when /proc cannot be read.
std::optional<ProcessTable> RunningProcesses() {
    DIR* folder = opendir("/proc");
    if (folder == nullptr) return std::nullopt;
    ProcessTable table;
    while (const dirent* entry = readdir(folder)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0') continue;
        ProcessStat stat;
        if (ReadStat(pid, stat) && Running(stat)) table.emplace(pid, stat);
    }
    closedir(folder);
    return table;
}

// The processes seen as each program's, by id and start time: a child that leaves the program's
// session after its parent has ended has nothing else left that leads to the program.
using Family = std::unordered_map<long, unsigned long long>;
struct Families {
    std::mutex mutex;
    std::unordered_map<long, Family> byProgram;
};

// Never destroyed: a window watch left behind in a server that does not answer may still ask
// while the process ends.
Families& Remembered() {
    static Families* const families = new Families;
    return *families;
}

Family RememberedFamily(long programId) {
    Families& families = Remembered();
    std::lock_guard<std::mutex> lock(families.mutex);
    const auto family = families.byProgram.find(programId);
    return family != families.byProgram.end() ? family->second : Family{};
}

// The program's running processes: those of its session, those remembered, and their children,
// theirs, and so on. A child starts after its parent; one that seems to start before is a
// process whose parent's id has been given again.
Family FamilyIn(const ProcessTable& table, long programId,
                const std::unordered_map<long, std::vector<long>>& children) {
    Family family;
    std::vector<long> toVisit;
    const Family remembered = RememberedFamily(programId);
    for (const auto& [pid, stat] : table) {
        const auto known = remembered.find(pid);
        if (stat.session == programId ||
            (known != remembered.end() && known->second == stat.started)) {
            family.emplace(pid, stat.started);
            toVisit.push_back(pid);
        }
    }
    while (!toVisit.empty()) {
        const long parent = toVisit.back();
        toVisit.pop_back();
        const auto found = children.find(parent);
        if (found == children.end()) continue;
        for (const long child : found->second) {
            const ProcessStat& stat = table.at(child);
            if (stat.started >= table.at(parent).started &&
                family.emplace(child, stat.started).second) {
                toVisit.push_back(child);
            }
        }
    }
    return family;
}

// One look at every process: remembers each program's processes; returns the programs with none.
std::optional<std::unordered_set<long>> LookAtFamilies(const std::vector<long>& programIds) {
    const std::optional<ProcessTable> table = RunningProcesses();
    if (!table) return std::nullopt;
    std::unordered_map<long, std::vector<long>> children;
    for (const auto& [pid, stat] : *table) children[stat.parent].push_back(pid);
    std::unordered_set<long> ended;
    for (const long id : programIds) {
        Family family = FamilyIn(*table, id, children);
        if (family.empty()) ended.insert(id);
        Families& families = Remembered();
        std::lock_guard<std::mutex> lock(families.mutex);
        families.byProgram[id] = std::move(family);
    }
    return ended;
}

constexpr int kLooksThatMustAgree = 3;

// A chain of parents is never longer than this; a longer one would be a loop of reused ids.
constexpr int kDeepestFamily = 64;

}  // namespace

bool BelongsToProgram(long pid, long programId) {
    if (pid <= 0 || programId <= 0) return false;
    const Family remembered = RememberedFamily(programId);
    long current = pid;
    for (int depth = 0; depth < kDeepestFamily && current > 1; ++depth) {
        if (current == programId) return true;
        ProcessStat stat;
        if (!ReadStat(current, stat)) return false;
        if (stat.session == programId) return true;
        const auto known = remembered.find(current);
        if (known != remembered.end() && known->second == stat.started) return true;
        current = stat.parent;
    }
    return false;
}

bool ProgramOrItsChildrenRun(long programId) {
    return EndedPrograms({programId}).count(programId) == 0;
}

std::unordered_set<long> EndedPrograms(const std::vector<long>& programIds) {
    std::optional<std::unordered_set<long>> ended = LookAtFamilies(programIds);
    // A look at /proc lists the processes first and reads them after. A program that starts a
    // child and ends in between is read as ended, and its child, too new for the list, is not
    // read at all. The child was there before its parent ended, so a look begun after the first
    // has ended lists it, unless process ids wrapped round during that look too and gave the
    // child of a child an id the listing had passed (with 32,768 ids a busy machine wraps every
    // few minutes): a program is taken as ended only when three looks in a row agree.
    for (int look = 1; look < kLooksThatMustAgree; ++look) {
        if (!ended) return {};  // nothing can be known: each wait runs its time
        if (ended->empty()) return {};
        const std::vector<long> seemEnded(ended->begin(), ended->end());
        ended = LookAtFamilies(seemEnded);
    }
    return ended ? *ended : std::unordered_set<long>{};
}

}  // namespace zorvi::platform
