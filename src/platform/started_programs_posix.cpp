#include "platform/started_programs_posix.h"

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "platform/process_stat_posix.h"
#include "platform/sleep.h"
#include "platform/unique_fd_posix.h"

namespace zorvi::platform {
namespace {

using Clock = std::chrono::steady_clock;

// How often a wait without a pidfd looks again.
constexpr int kLookAgainMs = 5;

std::optional<unsigned long long> StartTicks(pid_t pid) {
    ProcessStat stat;
    if (!ReadProcessStat(pid, stat)) return std::nullopt;
    return stat.started;
}

// A descriptor that becomes readable when the process ends; invalid where the system has none.
UniqueFd OpenPidFd(pid_t pid) {
#ifdef SYS_pidfd_open
    return UniqueFd(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
#else
    (void)pid;
    return UniqueFd();
#endif
}

}  // namespace

StartedPrograms& StartedPrograms::Instance() {
    static StartedPrograms* const owner = new StartedPrograms;
    return *owner;
}

int StartedPrograms::Start(const std::function<int(pid_t&)>& spawn,
                           std::shared_ptr<StartedProgram>& started) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const std::shared_ptr<StartedProgram>& program : uncollected_) Collect(*program);
        std::erase_if(uncollected_, [](const auto& program) { return program->collected_; });
    }
    // Nothing else collects a child it did not start, so the new child's id stays its own while
    // it is not yet known here, and the spawn needs no lock.
    pid_t child = 0;
    const int error = spawn(child);
    if (error != 0 || child <= 0) return error;
    // An uncollected child's /proc entry is its own, also once it has ended.
    auto program = std::shared_ptr<StartedProgram>(new StartedProgram(child, StartTicks(child)));
    std::lock_guard<std::mutex> lock(mutex_);
    std::shared_ptr<StartedProgram>& latest = latest_[child];
    if (latest) {
        latest->idGivenAgain_ = true;
        // The id could only come again once its earlier process had been collected: by
        // something else in the process, then, and how it ended is lost.
        if (!latest->collected_) {
            latest->collected_ = true;
            latest->end_.phase = ProgramState::Phase::Ended;
            std::erase(uncollected_, latest);
        }
    }
    latest = program;
    uncollected_.push_back(program);
    started = std::move(program);
    return 0;
}

void StartedPrograms::Collect(const StartedProgram& program) {
    if (program.collected_) return;
    int status = 0;
    pid_t result = 0;
    do {
        result = ::waitpid(program.pid_, &status, WNOHANG);
    } while (result < 0 && errno == EINTR);
    if (result == 0) return;
    program.collected_ = true;
    program.end_.phase = ProgramState::Phase::Ended;
    // Not this process's child any more: something else collected it, and how it ended is lost.
    if (result != program.pid_) return;
    if (WIFEXITED(status)) program.end_.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) program.end_.endSignal = WTERMSIG(status);
}

ProgramState StartedPrograms::Look(const StartedProgram& program) {
    std::lock_guard<std::mutex> lock(mutex_);
    Collect(program);
    if (!program.collected_) return {ProgramState::Phase::Running, {}, {}};
    return program.end_;
}

ProgramState StartedPrograms::Look(long pid) {
    std::shared_ptr<StartedProgram> program;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto found = latest_.find(static_cast<pid_t>(pid));
        if (found == latest_.end()) return {};
        program = found->second;
    }
    return Look(*program);
}

ProgramState StartedPrograms::Look(const StartResult& started) {
    if (const std::shared_ptr<StartedProgram> program = StartedProgramOf(started)) {
        return Look(*program);
    }
    return Look(started.processId);
}

ProgramState StartedPrograms::AwaitEnd(const StartedProgram& program, int timeoutMs) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    UniqueFd ended;
    {
        // Opened while the program is not collected, so that the id is still the program's.
        std::lock_guard<std::mutex> lock(mutex_);
        if (!program.collected_) ended = OpenPidFd(program.pid_);
    }
    for (;;) {
        const ProgramState state = Look(program);
        if (state.phase != ProgramState::Phase::Running) return state;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return state;
        const int leftMs = static_cast<int>(left.count());
        if (ended.Valid()) {
            pollfd end{ended.Get(), POLLIN, 0};
            const int ready = ::poll(&end, 1, leftMs);
            // Readable means ended, and the next look collects it. A poll that fails, or a
            // program still running after all, makes the wait look now and then instead of
            // spinning.
            const bool early = ready > 0 || (ready < 0 && errno != EINTR);
            if (early && Look(program).phase == ProgramState::Phase::Running) ended.Close();
        } else {
            SleepMilliseconds(std::min(leftMs, kLookAgainMs));
        }
    }
}

bool StartedPrograms::Signal(const StartedProgram& program, int signalNumber) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (program.collected_) return false;
    return ::kill(program.pid_, signalNumber) == 0;
}

ProgramIdentity StartedPrograms::IdentityLocked(const StartedProgram& program) {
    Collect(program);
    ProgramIdentity identity;
    identity.pid = program.pid_;
    identity.started = program.started_;
    identity.phase = program.collected_ ? ProgramState::Phase::Ended : ProgramState::Phase::Running;
    identity.idGivenAgain = program.idGivenAgain_;
    return identity;
}

ProgramIdentity StartedPrograms::Identity(const StartedProgram& program) {
    std::lock_guard<std::mutex> lock(mutex_);
    return IdentityLocked(program);
}

ProgramIdentity StartedPrograms::Identity(long pid) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = latest_.find(static_cast<pid_t>(pid));
    if (found == latest_.end()) {
        ProgramIdentity unknown;
        unknown.pid = pid;
        return unknown;
    }
    return IdentityLocked(*found->second);
}

ProgramIdentity StartedPrograms::Identity(const StartResult& started) {
    if (const std::shared_ptr<StartedProgram> program = StartedProgramOf(started)) {
        return Identity(*program);
    }
    return Identity(started.processId);
}

std::shared_ptr<StartedProgram> StartedProgramOf(const StartResult& started) {
    return std::static_pointer_cast<StartedProgram>(started.hold);
}

}  // namespace zorvi::platform
