#pragma once
// The one owner of the processes that this process starts: the programs of a run, the status
// window's helper, the editor's launcher for Test. It alone collects them (waitpid), and only
// those started through it, each by its own id: never "any child", so a child that something else
// in the process started (a library, a test) stays that one's to collect. It keeps how each one
// ended; the waits, the window watch and the status window ask it, from any thread.
//
// An ended child keeps its id until it is collected, and only the owner collects its children:
// so each waitpid and each kill of the owner reaches the process it means, never one that has
// been given the id since. That is also why nothing else may wait for these ids, blocking or not.

#include <sys/types.h>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/process.h"

namespace zorvi::platform {

// How a program stands, as the owner knows it.
struct ProgramState {
    enum class Phase {
        Running,
        Ended,    // collected; how it ended is not known when something else collected it first
        Unknown,  // not started through the owner
    };
    Phase phase = Phase::Unknown;
    std::optional<int> exitCode;   // it exited with this code
    std::optional<int> endSignal;  // a signal ended it
};

// What tells a program's processes from those that have its id or its session's id since: what
// the family of a program (process_family_posix.h) asks of the owner.
struct ProgramIdentity {
    long pid = 0;
    // Its process's start, in clock ticks since boot, read while it was certainly the owner's
    // child. None for a program not started through the owner, or when /proc cannot be read.
    std::optional<unsigned long long> started;
    ProgramState::Phase phase = ProgramState::Phase::Unknown;  // of its own process
    // A later program started through the owner has the same id: the session of that id, if
    // any, is the later program's.
    bool idGivenAgain = false;
};

// One program started through the owner. What it answers stays its own after its id has gone to
// another process.
class StartedProgram {
public:
    long Pid() const { return pid_; }

private:
    friend class StartedPrograms;
    StartedProgram(pid_t pid, std::optional<unsigned long long> started)
        : pid_(pid), started_(started) {}

    const pid_t pid_;
    const std::optional<unsigned long long> started_;
    // The owner's mutex guards the rest, which a look may change through any handle.
    mutable bool collected_ = false;
    mutable ProgramState end_;
    mutable bool idGivenAgain_ = false;
};

class StartedPrograms {
public:
    // The process's one owner. Never destroyed: a window watch left behind in an X server that
    // does not answer may still ask while the process ends.
    static StartedPrograms& Instance();

    StartedPrograms(const StartedPrograms&) = delete;
    StartedPrograms& operator=(const StartedPrograms&) = delete;

    // Runs spawn, which makes one child process and returns 0 with the child's id, or the system's
    // error number (a child that could not start its program is its own business, and the id is
    // then 0). The child is the owner's from then on, and started gets its record. First the
    // programs that have ended are collected, so that a long run does not pile up zombies.
    int Start(const std::function<int(pid_t&)>& spawn, std::shared_ptr<StartedProgram>& started);

    // Whether the program has ended, and how; collects it once it has. Never waits.
    ProgramState Look(const StartedProgram& program);
    // The same of the latest program started through the owner with this id; Unknown when none.
    ProgramState Look(long pid);
    // The program of a start: its record when the start holds one, else its id.
    ProgramState Look(const StartResult& started);

    // Waits at most timeoutMs for the program's end: on its pidfd where the system has them (Linux
    // 5.3 on), else looking again every few milliseconds. Running when the time ran out.
    ProgramState AwaitEnd(const StartedProgram& program, int timeoutMs);

    // Sends the program a signal while it is not collected yet; false when it was not sent.
    bool Signal(const StartedProgram& program, int signalNumber);

    ProgramIdentity Identity(const StartedProgram& program);
    // A program known by its id alone: the latest started through the owner with it, or only the
    // id when none was.
    ProgramIdentity Identity(long pid);
    ProgramIdentity Identity(const StartResult& started);

private:
    StartedPrograms() = default;

    // With the mutex held.
    static void Collect(const StartedProgram& program);
    static ProgramIdentity IdentityLocked(const StartedProgram& program);

    std::mutex mutex_;
    std::vector<std::shared_ptr<StartedProgram>> uncollected_;
    // The latest program started with each id, collected or not.
    std::unordered_map<pid_t, std::shared_ptr<StartedProgram>> latest_;
};

// The owner's record of the program that a start holds (StartResult::hold on POSIX); null for a
// start not made through the owner.
std::shared_ptr<StartedProgram> StartedProgramOf(const StartResult& started);

}  // namespace zorvi::platform
