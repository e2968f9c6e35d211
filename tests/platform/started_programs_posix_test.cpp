// The owner of started programs: what it tells of each program, and which children it leaves
// alone. Programs are started as the launcher starts them, each in a session of its own.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "platform/command_line.h"
#include "platform/process.h"
#include "platform/process_stat_posix.h"
#include "platform/started_programs_posix.h"

namespace zorvi::platform::test_started_programs_posix {
namespace {

using Phase = ProgramState::Phase;

StartResult StartScript(const std::string& script) {
    ProcessStart start;
    start.program = "/bin/sh";
    start.params = "-c " + JoinParams({script});
    return StartProcess(start);
}

// A child of the test's own making, as a library of the process would make one; it has ended
// (a zombie) when this returns.
pid_t EndedForeignChild(int exitCode) {
    const pid_t child = fork();
    if (child == 0) _exit(exitCode);
    for (int look = 0; look < 1000; ++look) {
        ProcessStat stat;
        if (!ReadProcessStat(child, stat) || !Running(stat)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return child;
}

StartResult Foreign(pid_t pid) {
    StartResult result;
    result.processId = pid;
    return result;
}

TEST(StartedPrograms, TellsOfEachProgramWhetherItRunsAndHowItEnded) {
    StartedPrograms& owner = StartedPrograms::Instance();
    const pid_t foreign = EndedForeignChild(7);
    const struct {
        const char* what;
        std::function<StartResult()> start;
        Phase phase;
        std::optional<int> exitCode;
        std::optional<int> endSignal;
    } cases[] = {
        {"exits with a code", [] { return StartScript("exit 3"); }, Phase::Ended, 3, {}},
        {"ended by a signal",
         [] { return StartScript("kill -TERM $$"); },
         Phase::Ended,
         {},
         SIGTERM},
        {"still running", [] { return StartScript("exec sleep 30"); }, Phase::Running, {}, {}},
        {"collected by something else, which alone knows how it ended",
         [] {
             const StartResult started = StartScript("exit 3");
             waitpid(static_cast<pid_t>(started.processId), nullptr, 0);
             return started;
         },
         Phase::Ended,
         {},
         {}},
        {"an id never started here", [] { return Foreign(1); }, Phase::Unknown, {}, {}},
        {"an ended child that something else started",
         [&] { return Foreign(foreign); },
         Phase::Unknown,
         {},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const StartResult started = c.start();
        ASSERT_GT(started.processId, 0);
        const std::shared_ptr<StartedProgram> program = StartedProgramOf(started);
        ASSERT_EQ(program != nullptr, c.phase != Phase::Unknown);
        if (program && c.phase == Phase::Ended) owner.AwaitEnd(*program, 10000);
        for (const ProgramState& state : {owner.Look(started), owner.Look(started.processId)}) {
            EXPECT_EQ(state.phase, c.phase);
            EXPECT_EQ(state.exitCode, c.exitCode);
            EXPECT_EQ(state.endSignal, c.endSignal);
        }
        const ProgramIdentity identity = owner.Identity(started);
        EXPECT_EQ(identity.pid, started.processId);
        EXPECT_EQ(identity.phase, c.phase);
        EXPECT_EQ(identity.started.has_value(), c.phase != Phase::Unknown)
            << "the start time is read while the id is certainly the program's";
        if (program) {
            // A signal reaches the program only while it is not collected.
            EXPECT_EQ(owner.Signal(*program, SIGKILL), c.phase == Phase::Running);
            const ProgramState end = owner.AwaitEnd(*program, 10000);
            EXPECT_EQ(end.phase, Phase::Ended);
            if (c.phase == Phase::Running) {
                EXPECT_EQ(end.endSignal, SIGKILL);
            }
        }
    }
    // Each start above collected the programs that had ended; the foreign child is still there
    // for its own wait.
    int status = 0;
    ASSERT_EQ(waitpid(foreign, &status, WNOHANG), foreign);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7);
}

}  // namespace
}  // namespace zorvi::platform::test_started_programs_posix
