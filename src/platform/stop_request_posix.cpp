#include "platform/stop_request.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/sleep.h"

namespace zorvi::platform {
namespace {

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The handler only writes the signal's number into a pipe, the one thing a handler may safely do;
// the pause watches the pipe. Both ends are close-on-exec and non-blocking, so started programs
// do not inherit them and a burst of signals cannot block the handler.
int stopPipe[2] = {-1, -1};
int stopSignal = 0;  // the first stop read from the pipe; every later pause ends at once

void NoteStop(int signalNumber) {
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = write(stopPipe[1], &byte, 1);
    errno = savedErrno;
}

bool TakeStopFromPipe() {
    unsigned char byte = 0;
    if (read(stopPipe[0], &byte, 1) != 1) return false;
    stopSignal = byte;
    return true;
}

}  // namespace

void CatchStopRequests() {
    if (stopPipe[0] >= 0 || pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    for (const int signalNumber : kStopSignals) {
        struct sigaction current {};
        if (sigaction(signalNumber, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = NoteStop;
        sigemptyset(&action.sa_mask);
        // Calls other than the pause go on as if nothing happened; the pause's poll ends anyway.
        action.sa_flags = SA_RESTART;
        sigaction(signalNumber, &action, nullptr);
    }
}

std::optional<int> PauseUnlessStopped(int milliseconds) {
    if (stopSignal != 0) return stopSignal;
    if (stopPipe[0] < 0) {
        SleepMilliseconds(milliseconds);
        return std::nullopt;
    }
    if (milliseconds <= 0) sched_yield();
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd pipeEnd{stopPipe[0], POLLIN, 0};
        const int timeout = left.count() > 0 ? static_cast<int>(left.count()) : 0;
        if (poll(&pipeEnd, 1, timeout) > 0 && TakeStopFromPipe()) return stopSignal;
        if (timeout == 0) return std::nullopt;
    }
}

void EndAsStoppedBy(int signalNumber) {
    signal(signalNumber, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signalNumber);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signalNumber);
}

}  // namespace zorvi::platform
