#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "platform/process_family_posix.h"
#include "platform/program_wait.h"
#include "platform/stop_request.h"

namespace zorvi::platform {
namespace {

using Clock = std::chrono::steady_clock;

// How often a wait looks again. An end is seen within this time; a window within it and the
// time the window watch takes to learn of it.
constexpr int kExitLookMs = 10;
constexpr int kWindowLookMs = 50;
constexpr int kFamilyLookMs = 200;

class Deadline {
public:
    explicit Deadline(int timeoutMs) : end_(Clock::now() + std::chrono::milliseconds(timeoutMs)) {}
    int LeftMs() const {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end_ - Clock::now());
        return left.count() > 0 ? static_cast<int>(left.count()) : 0;
    }

private:
    Clock::time_point end_;
};

// Collects the program if it has ended, with how it ended. False while it runs. A program that is
// not the caller's child (or was collected before) counts as ended, with nothing known.
bool Collected(long programId, WaitEnd& end) {
    int status = 0;
    pid_t result = 0;
    do {
        result = waitpid(static_cast<pid_t>(programId), &status, WNOHANG);
    } while (result < 0 && errno == EINTR);
    if (result == 0) return false;
    if (result > 0 && WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
    if (result > 0 && WIFSIGNALED(status)) end.endSignal = WTERMSIG(status);
    return true;
}

WaitEnd With(WaitEnd::How how, WaitEnd end = {}) {
    end.how = how;
    return end;
}

}  // namespace

WaitEnd WaitForExit(const StartResult& started, int timeoutMs) {
    const Deadline deadline(timeoutMs);
    WaitEnd end;
    for (;;) {
        if (Collected(started.processId, end)) return With(WaitEnd::How::Done, end);
        const int left = deadline.LeftMs();
        if (left == 0) return With(WaitEnd::How::TimedOut);
        if (const std::optional<int> stop = PauseUnlessStopped(std::min(left, kExitLookMs))) {
            end.stopSignal = stop;
            return With(WaitEnd::How::Stopped, end);
        }
    }
}

WaitEnd WaitForWindow(ProgramWindows* windows, const StartResult& started, int timeoutMs) {
    if (windows == nullptr) return With(WaitEnd::How::CannotSee);
    const Deadline deadline(timeoutMs);
    WaitEnd end;
    bool ended = false;
    // The program's processes are looked at now and then also while it runs, so that a child
    // that leaves its session later is known as the program's.
    Clock::time_point nextFamilyLook = Clock::now();
    for (;;) {
        if (windows->Shown(started)) return With(WaitEnd::How::Done);
        if (!windows->Seeing()) return With(WaitEnd::How::CannotSee);
        // A window mapped just before its program ended is looked for once more after the end.
        if (!ended) ended = Collected(started.processId, end);
        if (ended || Clock::now() >= nextFamilyLook) {
            const bool familyRuns = ProgramOrItsChildrenRun(started.processId);
            nextFamilyLook = Clock::now() + std::chrono::milliseconds(kFamilyLookMs);
            if (ended && !familyRuns) {
                if (windows->Shown(started)) return With(WaitEnd::How::Done);
                return With(WaitEnd::How::EndedWithoutWindow, end);
            }
        }
        const int left = deadline.LeftMs();
        if (left == 0) return With(WaitEnd::How::TimedOut);
        if (const std::optional<int> stop = PauseUnlessStopped(std::min(left, kWindowLookMs))) {
            WaitEnd stopped;
            stopped.stopSignal = stop;
            return With(WaitEnd::How::Stopped, stopped);
        }
    }
}

}  // namespace zorvi::platform
