#include <algorithm>
#include <chrono>

#include "platform/process_family_posix.h"
#include "platform/program_activity.h"
#include "platform/program_wait.h"
#include "platform/started_programs_posix.h"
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

// False while the program runs; else true, with how it ended when that is known. A program not
// started here counts as ended, with nothing known: there is nothing to wait for.
bool Ended(const StartResult& started, WaitEnd& end) {
    const ProgramState state = StartedPrograms::Instance().Look(started);
    if (state.phase == ProgramState::Phase::Running) return false;
    end.exitCode = state.exitCode;
    end.endSignal = state.endSignal;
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
        if (Ended(started, end)) return With(WaitEnd::How::Done, end);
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
        if (!ended) ended = Ended(started, end);
        if (ended || Clock::now() >= nextFamilyLook) {
            const bool familyRuns =
                ProgramOrItsChildrenRun(StartedPrograms::Instance().Identity(started));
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

WaitEnd WaitUntilSettled(const StartResult& started, int timeoutMs,
                         const std::function<void()>& eachLook) {
    const Deadline deadline(timeoutMs);
    FamilyActivity activity;
    QuietStretch stretch(kSettledLimits);
    WaitEnd end;
    for (;;) {
        const FamilyUse use = FamilyUseOf(started);
        if (use.empty() && Ended(started, end)) return With(WaitEnd::How::Done, end);
        activity.Add(use);
        const auto now =
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch());
        stretch.Add(activity.Reading(static_cast<std::uint64_t>(now.count())));
        if (eachLook) eachLook();
        if (stretch.Quiet()) return With(WaitEnd::How::Done);
        const int left = deadline.LeftMs();
        if (left == 0) return With(WaitEnd::How::TimedOut);
        if (const std::optional<int> stop = PauseUnlessStopped(std::min(left, kSettleLookMs))) {
            WaitEnd stopped;
            stopped.stopSignal = stop;
            return With(WaitEnd::How::Stopped, stopped);
        }
    }
}

}  // namespace zorvi::platform
