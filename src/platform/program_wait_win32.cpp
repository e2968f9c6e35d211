/*
 * Implements the three waits on the process handle held in StartResult. The wait for exit blocks
 * on that handle, while the other two poll until a deadline, looking for a window or feeding the
 * family's use into a quiet stretch. Both polling waits treat the program as over only when its
 * own process has ended and no family process is found.
 */
#include <windows.h>

#include <algorithm>
#include <chrono>

#include "platform/process_family_win32.h"
#include "platform/program_activity.h"
#include "platform/program_wait.h"

namespace zorvi::platform {
namespace {

// How often the window wait looks again once the program waits for input.
constexpr DWORD kWindowLookMs = 50;

WaitEnd With(WaitEnd::How how, WaitEnd end = {}) {
    end.how = how;
    return end;
}

// Polls without blocking. The handle is tested first because GetExitCodeProcess also succeeds for
// a running process, giving 259 (STILL_ACTIVE), which a program may return as its real code too.
bool Ended(HANDLE program, WaitEnd& end) {
    if (WaitForSingleObject(program, 0) != WAIT_OBJECT_0) return false;
    DWORD code = 0;
    if (GetExitCodeProcess(program, &code)) end.exitCode = static_cast<int>(code);
    return true;
}

}  // namespace

// Windows sends the launcher no stop requests (stop_request.h), so these waits run their time.

WaitEnd WaitForExit(const StartResult& started, int timeoutMs) {
    // Without a handle there is nothing to wait for, so the end is reported with no exit code.
    if (!started.hold) return With(WaitEnd::How::Done);
    const HANDLE program = started.hold.get();
    if (WaitForSingleObject(program, static_cast<DWORD>(timeoutMs)) != WAIT_OBJECT_0) {
        return With(WaitEnd::How::TimedOut);
    }
    WaitEnd end;
    Ended(program, end);
    return With(WaitEnd::How::Done, end);
}

WaitEnd WaitForWindow(ProgramWindows* windows, const StartResult& started, int timeoutMs) {
    if (windows == nullptr || !started.hold) return With(WaitEnd::How::CannotSee);
    const HANDLE program = started.hold.get();
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
    for (;;) {
        const ULONGLONG now = GetTickCount64();
        // The comparison keeps the unsigned subtraction from wrapping once the deadline has
        // passed. With the deadline at 10,000 and now at 9,970, the pauses below are cut to 30 ms.
        const DWORD left = now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
        // A program with windows is ready for them once it first waits for input; for one without
        // a message loop this fails at once and only the windows tell.
        WaitForInputIdle(program, std::min(left, kWindowLookMs));
        if (windows->Shown(started)) return With(WaitEnd::How::Done);
        WaitEnd end;
        // A launcher process may end while a child has yet to show its window, so the wait goes on
        // as long as the family has a running process.
        if (Ended(program, end) &&
            RunningFamilyOf(program, static_cast<unsigned long>(started.processId)).empty()) {
            return With(WaitEnd::How::EndedWithoutWindow, end);
        }
        // Tested after the look, so even a timeout of 0 checks once for a window.
        if (left == 0) return With(WaitEnd::How::TimedOut);
        Sleep(std::min(left, kWindowLookMs));
    }
}

WaitEnd WaitUntilSettled(const StartResult& started, int timeoutMs,
                         const std::function<void()>& eachLook) {
    if (!started.hold) return With(WaitEnd::How::Done);
    const HANDLE program = started.hold.get();
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
    FamilyActivity activity;
    QuietStretch stretch(kSettledLimits);
    for (;;) {
        const FamilyUse use = FamilyUseOf(started);
        WaitEnd end;
        // Both tests are needed: the use may be empty because no process could be opened, and the
        // program may have ended while its children run on.
        if (use.empty() && Ended(program, end)) return With(WaitEnd::How::Done, end);
        activity.Add(use);
        const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
        stretch.Add(activity.Reading(static_cast<std::uint64_t>(now.count())));
        if (eachLook) eachLook();
        if (stretch.Quiet()) return With(WaitEnd::How::Done);
        // The time is taken afresh, since measuring and eachLook have used some of it.
        const ULONGLONG at = GetTickCount64();
        if (at >= deadline) return With(WaitEnd::How::TimedOut);
        Sleep(static_cast<DWORD>(std::min<ULONGLONG>(deadline - at, kSettleLookMs)));
    }
}

}  // namespace zorvi::platform
