#include "platform/status_window_helper_posix.h"

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <utility>

#include "platform/shortened_text.h"
#include "platform/started_programs_posix.h"
#include "platform/status_window_x11.h"
#include "platform/unique_fd_posix.h"

namespace zorvi::platform {
namespace {

// Bounds on waiting for the helper, so that a hung X server cannot hold up the run: the window
// coming up, and the window going at the end.
constexpr int kShowTimeoutMs = 10000;
constexpr int kCloseTimeoutMs = 5000;

// Waits until the socket has something to read or has been closed by the helper.
bool AwaitHelper(int socket, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        pollfd end{socket, POLLIN, 0};
        if (poll(&end, 1, static_cast<int>(left.count())) > 0) return true;
    }
}

// In the helper, between fork and its end. The launcher's stop signals are the launcher's to
// act on: it takes the window away itself, after deleting a temporary list, by closing the socket.
[[noreturn]] void BeHelper(int commandSocket, const std::string& firstText, long ownerPid) {
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) signal(signalNumber, SIG_IGN);
    // A server gone while Xlib writes must end in the I/O error handler, not in a signal.
    signal(SIGPIPE, SIG_IGN);
    // Nothing else the launcher holds open (a test's pipes, its terminal's input) is kept alive.
    if (dup2(commandSocket, 3) != 3) _exit(1);
    close_range(4, ~0u, 0);
    // Whatever happens in here, the helper must never return into the launcher's code.
    try {
        ServeX11StatusWindow(3, firstText, ownerPid);
    } catch (...) {
        _exit(1);
    }
    _exit(0);
}

class HelperStatusWindow final : public StatusWindow {
public:
    HelperStatusWindow(std::shared_ptr<StartedProgram> helper, UniqueFd socket)
        : helper_(std::move(helper)), socket_(std::move(socket)) {}
    ~HelperStatusWindow() override { Close(); }
    HelperStatusWindow(const HelperStatusWindow&) = delete;
    HelperStatusWindow& operator=(const HelperStatusWindow&) = delete;

    void SetText(const std::string& text) override {
        Send(kSetTextCommand + ShortenedForDisplay(text, kMostDrawnBytes));
    }
    void BringToTop() override { Send(std::string(1, kRaiseCommand)); }

    // The launcher waits until the helper has taken the window away, so that it is gone when the
    // launcher ends.
    void Close() {
        if (!socket_.Valid()) return;
        shutdown(socket_.Get(), SHUT_WR);
        char ignored;
        const bool gone = AwaitHelper(socket_.Get(), kCloseTimeoutMs) &&
                          recv(socket_.Get(), &ignored, 1, MSG_DONTWAIT) <= 0;
        Drop(gone);
    }

    // Ends a helper that is still at work, without waiting for it.
    void Abandon() {
        if (socket_.Valid()) Drop(false);
    }

private:
    // A message that cannot go at once means the helper is gone or stuck: the run goes on without
    // its window. MSG_NOSIGNAL: a closed socket is an error here, not a SIGPIPE. A full socket
    // means the helper is stuck (in a server that does not answer), and only then is it ended
    // here; one that closed its end is ending by itself.
    void Send(const std::string& message) {
        if (!socket_.Valid()) return;
        if (send(socket_.Get(), message.data(), message.size(), MSG_DONTWAIT | MSG_NOSIGNAL) < 0) {
            Drop(errno != EAGAIN && errno != EWOULDBLOCK);
        }
    }

    // The owner of started programs sends the signal and waits, so that neither reaches a process
    // that has the helper's id after it was collected. The wait is bounded all the same: a
    // helper that closed the socket but hangs on its way out is left to end by itself.
    void Drop(bool helperEnded) {
        StartedPrograms& owner = StartedPrograms::Instance();
        if (!helperEnded) owner.Signal(*helper_, SIGKILL);
        socket_.Close();
        owner.AwaitEnd(*helper_, kCloseTimeoutMs);
    }

    std::shared_ptr<StartedProgram> helper_;
    UniqueFd socket_;
};

}  // namespace

std::unique_ptr<StatusWindow> OpenX11StatusWindow(const std::string& firstText) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') return nullptr;
    // Messages keep their bounds, so one text is one message whatever its bytes.
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) return nullptr;
    UniqueFd launcherEnd(ends[0]);
    UniqueFd helperEnd(ends[1]);
    const long owner = static_cast<long>(getpid());
    std::shared_ptr<StartedProgram> helper;
    const int error = StartedPrograms::Instance().Start(
        [&](pid_t& child) {
            child = fork();
            if (child == 0) {
                launcherEnd.Close();
                BeHelper(helperEnd.Get(), firstText, owner);
            }
            return child < 0 ? errno : 0;
        },
        helper);
    helperEnd.Close();
    if (error != 0 || !helper) return nullptr;
    const int socket = launcherEnd.Get();
    auto window = std::make_unique<HelperStatusWindow>(std::move(helper), std::move(launcherEnd));
    if (!AwaitHelper(socket, kShowTimeoutMs)) {
        window->Abandon();  // a display that does not answer
        return nullptr;
    }
    char answer = 0;
    if (recv(socket, &answer, 1, 0) != 1 || answer != kWindowShown) return nullptr;  // none
    return window;
}

}  // namespace zorvi::platform
