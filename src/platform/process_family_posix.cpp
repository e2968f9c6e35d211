#include "platform/process_family_posix.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>

#include "platform/process_stat_posix.h"

namespace zorvi::platform {
namespace {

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
        if (ReadProcessStat(pid, stat) && Running(stat)) table.emplace(pid, stat);
    }
    closedir(folder);
    return table;
}

// The program's own process, unless the owner knows it has ended. Without a start time (a program
// not started through the owner) the id alone tells.
bool IsItsOwnProcess(long pid, const ProcessStat& stat, const ProgramIdentity& program) {
    if (pid != program.pid || program.idGivenAgain) return false;
    if (program.phase == ProgramState::Phase::Ended) return false;
    return !program.started || stat.started == *program.started;
}

// Whether the session with the program's id is the program's, given what holds the id now (none:
// nothing runs with it). An id, and so a session's, is not given again while the session has a
// process; so once another process has the id, or a later program started here has it, the
// session of that id is another's.
bool SessionIsThePrograms(const ProcessStat* holder, const ProgramIdentity& program) {
    if (program.idGivenAgain) return false;
    return holder == nullptr || !program.started || holder->started == *program.started;
}

// A process of the program's session started after the program, as every child does.
bool InItsSession(const ProcessStat& stat, bool sessionIsTheProgram,
                  const ProgramIdentity& program) {
    return sessionIsTheProgram && stat.session == program.pid &&
           (!program.started || stat.started >= *program.started);
}

// The processes seen as each program's, by id and start time: a child that leaves the program's
// session after its parent has ended has nothing else left that leads to the program. Programs
// are told apart by their start time too, as a later program may have an earlier one's id.
using Family = std::unordered_map<long, unsigned long long>;
using ProgramKey = std::pair<long, unsigned long long>;
struct Families {
    std::mutex mutex;
    std::map<ProgramKey, Family> byProgram;
};

ProgramKey KeyOf(const ProgramIdentity& program) {
    return {program.pid, program.started.value_or(0)};
}

// Never destroyed: a window watch left behind in a server that does not answer may still ask
// while the process ends.
Families& Remembered() {
    static Families* const families = new Families;
    return *families;
}

Family RememberedFamily(const ProgramIdentity& program) {
    Families& families = Remembered();
    std::lock_guard<std::mutex> lock(families.mutex);
    const auto family = families.byProgram.find(KeyOf(program));
    return family != families.byProgram.end() ? family->second : Family{};
}

// The program's running processes: its own, those of its session, those remembered, and their
// children, theirs, and so on. A child starts after its parent; one that seems to start before is
// a process whose parent's id has been given again.
Family FamilyIn(const ProcessTable& table, const ProgramIdentity& program,
                const std::unordered_map<long, std::vector<long>>& children) {
    Family family;
    std::vector<long> toVisit;
    const Family remembered = RememberedFamily(program);
    const auto holder = table.find(program.pid);
    const bool sessionIsTheProgram =
        SessionIsThePrograms(holder != table.end() ? &holder->second : nullptr, program);
    for (const auto& [pid, stat] : table) {
        const auto known = remembered.find(pid);
        if (IsItsOwnProcess(pid, stat, program) ||
            InItsSession(stat, sessionIsTheProgram, program) ||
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

// One look at every process: remembers each program's processes; returns the places of the
// programs with none. A program whose own process the owner knows to run has not ended, whatever
// the look found.
std::optional<std::unordered_set<std::size_t>> LookAtFamilies(
    const std::vector<ProgramIdentity>& programs, const std::vector<std::size_t>& places) {
    const std::optional<ProcessTable> table = RunningProcesses();
    if (!table) return std::nullopt;
    std::unordered_map<long, std::vector<long>> children;
    for (const auto& [pid, stat] : *table) children[stat.parent].push_back(pid);
    std::unordered_set<std::size_t> ended;
    for (const std::size_t place : places) {
        const ProgramIdentity& program = programs[place];
        Family family = FamilyIn(*table, program, children);
        if (family.empty() && program.phase != ProgramState::Phase::Running) ended.insert(place);
        Families& families = Remembered();
        std::lock_guard<std::mutex> lock(families.mutex);
        families.byProgram[KeyOf(program)] = std::move(family);
    }
    return ended;
}

constexpr int kLooksThatMustAgree = 3;

// A chain of parents is never longer than this; a longer one would be a loop of reused ids.
constexpr int kDeepestFamily = 64;

}  // namespace

bool BelongsToProgram(long pid, const ProgramIdentity& program) {
    if (pid <= 0 || program.pid <= 0) return false;
    const Family remembered = RememberedFamily(program);
    // What holds the program's id now, read once a process of that session asks for it.
    std::optional<bool> sessionIsTheProgram;
    long current = pid;
    for (int depth = 0; depth < kDeepestFamily && current > 1; ++depth) {
        // The program's id is the program's while no other process has it: a window may name a
        // process that has ended.
        ProcessStat stat;
        const bool readable = ReadProcessStat(current, stat);
        if (current == program.pid && !program.idGivenAgain &&
            (!readable || !program.started || stat.started == *program.started)) {
            return true;
        }
        if (!readable) return false;
        if (stat.session == program.pid && !sessionIsTheProgram) {
            ProcessStat holder;
            const bool held = ReadProcessStat(program.pid, holder) && Running(holder);
            sessionIsTheProgram = SessionIsThePrograms(held ? &holder : nullptr, program);
        }
        if (InItsSession(stat, sessionIsTheProgram.value_or(false), program)) return true;
        const auto known = remembered.find(current);
        if (known != remembered.end() && known->second == stat.started) return true;
        current = stat.parent;
    }
    return false;
}

std::vector<std::string> ProgramFileNames(const ProgramIdentity& program) {
    std::vector<std::string> names;
    const std::optional<ProcessTable> table = RunningProcesses();
    if (!table) return names;
    std::unordered_map<long, std::vector<long>> children;
    for (const auto& [pid, stat] : *table) children[stat.parent].push_back(pid);
    for (const auto& [pid, started] : FamilyIn(*table, program, children)) {
        const std::string folder = "/proc/" + std::to_string(pid);
        // The executable; a script runs its interpreter, and its own name is the process's
        // command name (cut by the kernel at 15 bytes).
        char target[4096];
        const ssize_t length = readlink((folder + "/exe").c_str(), target, sizeof target - 1);
        if (length > 0) {
            const std::string path(target, static_cast<std::size_t>(length));
            names.push_back(path.substr(path.rfind('/') + 1));
        }
        std::string command;
        if (std::FILE* file = std::fopen((folder + "/comm").c_str(), "re")) {
            char line[64];
            if (std::fgets(line, sizeof line, file) != nullptr) command = line;
            std::fclose(file);
        }
        if (!command.empty() && command.back() == '\n') command.pop_back();
        if (!command.empty()) names.push_back(command);
    }
    return names;
}

std::vector<std::pair<long, unsigned long long>> RunningFamily(const ProgramIdentity& program) {
    std::vector<std::pair<long, unsigned long long>> processes;
    const std::optional<ProcessTable> table = RunningProcesses();
    if (!table) return processes;
    std::unordered_map<long, std::vector<long>> children;
    for (const auto& [pid, stat] : *table) children[stat.parent].push_back(pid);
    for (const auto& [pid, started] : FamilyIn(*table, program, children)) {
        processes.emplace_back(pid, started);
    }
    return processes;
}

bool ProgramOrItsChildrenRun(const ProgramIdentity& program) {
    return WhichEnded({program}).empty();
}

std::unordered_set<std::size_t> WhichEnded(const std::vector<ProgramIdentity>& programs) {
    std::vector<std::size_t> all(programs.size());
    for (std::size_t place = 0; place < programs.size(); ++place) all[place] = place;
    std::optional<std::unordered_set<std::size_t>> ended = LookAtFamilies(programs, all);
    // A look at /proc lists the processes first and reads them after. A program that starts a
    // child and ends in between is read as ended, and its child, too new for the list, is not
    // read at all. The child was there before its parent ended, so a look begun after the first
    // has ended lists it, unless process ids wrapped round during that look too and gave the
    // child of a child an id the listing had passed (with 32,768 ids a busy machine wraps every
    // few minutes): a program is taken as ended only when three looks in a row agree.
    for (int look = 1; look < kLooksThatMustAgree; ++look) {
        if (!ended) return {};  // nothing can be known: each wait runs its time
        if (ended->empty()) return {};
        const std::vector<std::size_t> seemEnded(ended->begin(), ended->end());
        ended = LookAtFamilies(programs, seemEnded);
    }
    return ended ? *ended : std::unordered_set<std::size_t>{};
}

bool BelongsToProgram(long pid, long programId) {
    return BelongsToProgram(pid, StartedPrograms::Instance().Identity(programId));
}

bool ProgramOrItsChildrenRun(long programId) {
    return ProgramOrItsChildrenRun(StartedPrograms::Instance().Identity(programId));
}

std::unordered_set<long> EndedPrograms(const std::vector<long>& programIds) {
    std::vector<ProgramIdentity> programs;
    for (const long id : programIds) programs.push_back(StartedPrograms::Instance().Identity(id));
    std::unordered_set<long> ended;
    for (const std::size_t place : WhichEnded(programs)) ended.insert(programIds[place]);
    return ended;
}

}  // namespace zorvi::platform
