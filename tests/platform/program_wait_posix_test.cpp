// Waiting for started programs on Linux: the waits ask the owner of started programs, which
// collects only the programs started through it, and tells each program apart from a later one
// that gets its process id.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "platform/command_line.h"
#include "platform/process.h"
#include "platform/program_wait.h"
#include "platform/program_windows.h"

namespace zorvi::platform::test_program_wait_posix {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

StartResult StartShell(const std::string& script) {
    ProcessStart start;
    start.program = "/bin/sh";
    start.params = "-c " + JoinParams({script});
    return StartProcess(start);
}

// The system gives the next process the id after the one written here. Only root may write it;
// another process may take the id first, so the start is tried again a few times.
std::optional<StartResult> StartShellWithId(long id, const std::string& script) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        const int last = open("/proc/sys/kernel/ns_last_pid", O_WRONLY | O_CLOEXEC);
        if (last < 0) return std::nullopt;
        const std::string before = std::to_string(id - 1);
        const bool written =
            write(last, before.data(), before.size()) == static_cast<ssize_t>(before.size());
        close(last);
        if (!written) return std::nullopt;
        StartResult started = StartShell(script);
        if (started.processId == id) return started;
        kill(static_cast<pid_t>(started.processId), SIGKILL);
        WaitForExit(started, 5000);
    }
    return std::nullopt;
}

// A child that something else in the process started, such as a library, and will wait for
// itself: neither a start nor a wait may collect it, or its own wait finds nothing.
TEST(ProgramWait, AChildStartedElsewhereIsLeftForItsOwnWait) {
    const pid_t foreign = fork();
    if (foreign == 0) _exit(7);
    // Ended before the starts below, which collect the programs that have ended.
    std::this_thread::sleep_for(milliseconds(100));
    for (int i = 0; i < 3; ++i) {
        const StartResult started = StartShell("exit 0");
        ASSERT_TRUE(started.Started());
        EXPECT_EQ(WaitForExit(started, 10000).how, WaitEnd::How::Done);
    }
    StartResult notOurs;
    notOurs.processId = foreign;
    const WaitEnd end = WaitForExit(notOurs, 1000);
    EXPECT_EQ(end.how, WaitEnd::How::Done) << "nothing to wait for";
    EXPECT_FALSE(end.exitCode.has_value());
    int status = 0;
    ASSERT_EQ(waitpid(foreign, &status, WNOHANG), foreign) << "collected by the launcher's code";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7);
}

// Process ids wrap round (with 32,768 of them, every few minutes on a busy machine), so a later
// program of the same run can get the id of one that has ended. The ended one stays ended, with
// its own exit code, and neither its waits nor its window state take the later one for it.
TEST(ProgramWait, AnEndedProgramStaysEndedWhenALaterOneGetsItsId) {
    const StartResult first = StartShell("exit 4");
    ASSERT_TRUE(first.Started());
    ASSERT_EQ(WaitForExit(first, 10000).exitCode, 4);
    const std::optional<StartResult> later = StartShellWithId(first.processId, "exec sleep 30");
    if (!later) GTEST_SKIP() << "the next process id cannot be chosen here (it needs root)";

    WaitEnd end = WaitForExit(first, 2000);
    EXPECT_EQ(end.how, WaitEnd::How::Done);
    EXPECT_EQ(end.exitCode, 4);
    EXPECT_EQ(WaitForExit(*later, 50).how, WaitEnd::How::TimedOut);

    std::unique_ptr<ProgramWindows> windows;
    if (std::getenv("DISPLAY") != nullptr) windows = OpenProgramWindows();
    if (windows) {
        EXPECT_EQ(WaitForWindow(windows.get(), first, 3000).how, WaitEnd::How::EndedWithoutWindow);
        windows->PutStateWhenShown(first, WindowState::Minimized, "First",
                                   Clock::now() + milliseconds(60000));
        const auto bound = Clock::now() + milliseconds(5000);
        while (windows->StatesPending() && Clock::now() < bound) {
            std::this_thread::sleep_for(milliseconds(20));
        }
        EXPECT_FALSE(windows->StatesPending()) << "the state waits for the later program";
    }

    kill(static_cast<pid_t>(later->processId), SIGKILL);
    end = WaitForExit(*later, 10000);
    EXPECT_EQ(end.how, WaitEnd::How::Done);
    EXPECT_EQ(end.endSignal, SIGKILL);
}

}  // namespace
}  // namespace zorvi::platform::test_program_wait_posix
