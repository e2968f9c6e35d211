// The Linux side of started programs' windows: which processes are a program's, and the watch
// that puts window states, with its bounds. Programs are started in a session of their own, as
// the launcher starts them.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/process_family_posix.h"
#include "platform/program_windows.h"
#include "support/temp_folder.h"

extern char** environ;

namespace zorvi::platform::test_program_windows_posix {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// /bin/sh -c script, in a session of its own; collected when the test goes.
class Started {
public:
    explicit Started(const std::string& script) {
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
        std::vector<const char*> argv = {"/bin/sh", "-c", script.c_str(), nullptr};
        pid_t pid = 0;
        EXPECT_EQ(posix_spawn(&pid, "/bin/sh", nullptr, &attributes,
                              const_cast<char* const*>(argv.data()), environ),
                  0);
        posix_spawnattr_destroy(&attributes);
        result_.processId = pid;
    }
    ~Started() {
        kill(static_cast<pid_t>(-result_.processId), SIGKILL);
        waitpid(static_cast<pid_t>(result_.processId), nullptr, 0);
    }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

    const StartResult& Result() const { return result_; }
    long Id() const { return result_.processId; }
    void Collect() { waitpid(static_cast<pid_t>(result_.processId), nullptr, 0); }

private:
    StartResult result_;
};

template <typename Condition>
bool Within(milliseconds time, Condition condition) {
    const auto end = Clock::now() + time;
    while (!condition()) {
        if (Clock::now() >= end) return false;
        std::this_thread::sleep_for(milliseconds(10));
    }
    return true;
}

TEST(ProcessFamily, AChildIsTheProgramsAlsoOnceItsParentHasEnded) {
    test::TempFolder folder;
    const std::string childFile = folder.Path().string() + "/child";
    Started program("sleep 3 & echo $! > '" + childFile + "'; exit 0");
    long child = 0;
    ASSERT_TRUE(Within(milliseconds(5000), [&] {
        std::ifstream file(childFile);
        return static_cast<bool>(file >> child) && child > 0;
    }));
    program.Collect();  // the script has ended; its child runs on
    EXPECT_TRUE(BelongsToProgram(child, program.Id()));
    EXPECT_TRUE(BelongsToProgram(program.Id(), program.Id()));
    EXPECT_FALSE(BelongsToProgram(getpid(), program.Id()));
    EXPECT_FALSE(BelongsToProgram(0, program.Id()));
    EXPECT_TRUE(ProgramOrItsChildrenRun(program.Id()));
    kill(static_cast<pid_t>(child), SIGKILL);
    EXPECT_TRUE(Within(milliseconds(5000), [&] { return !ProgramOrItsChildrenRun(program.Id()); }));
}

// Programs such as launch scripts hand over to a child and end. One look at the processes is not
// one moment, so a handover during a look must not make the program seem ended. Here the handover
// goes on and on, one each 40 ms, and the program is asked about without a break.
TEST(ProcessFamily, AProgramHandingOverToAChildNeverSeemsEnded) {
    test::TempFolder folder;
    const std::string relay = folder.Path().string() + "/relay.sh";
    const std::string done = folder.Path().string() + "/done";
    {
        std::ofstream script(relay);
        script << "if [ \"$1\" -gt 0 ]; then sleep 0.04; /bin/sh '" << relay
               << "' $(($1 - 1)) & else : > '" << done << "'; fi\n";
    }
    Started program("/bin/sh '" + relay + "' 40 & exit 0");
    int looks = 0;
    for (;;) {
        const bool runs = ProgramOrItsChildrenRun(program.Id());
        if (!runs) {
            EXPECT_TRUE(std::ifstream(done).good())
                << "taken as ended in a handover, after " << looks << " looks";
            break;
        }
        ++looks;
    }
}

// A child that leaves the program's session once its parent has ended has no parent and no
// session left that lead to the program; it was seen as the program's before, and stays so.
TEST(ProcessFamily, AChildThatLeavesTheSessionAfterItsParentEndedStaysTheProgramsAndRuns) {
    test::TempFolder folder;
    const std::string childFile = folder.Path().string() + "/child";
    const std::string leftFile = folder.Path().string() + "/left";
    // Not a group leader (no job control in sh -c), setsid(1) calls setsid() itself and the
    // child keeps its process id.
    Started program("(sleep 1; : > '" + leftFile + "'; exec setsid sleep 20) & echo $! > '" +
                    childFile + "'; exit 0");
    long child = 0;
    ASSERT_TRUE(Within(milliseconds(5000), [&] {
        std::ifstream file(childFile);
        return static_cast<bool>(file >> child) && child > 0;
    }));
    program.Collect();
    // Looked at while the child is still in the session, as a wait looks now and then.
    const auto sessionOf = [](long pid) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        long parent = 0, group = 0, session = 0;
        char state = 0;
        const std::size_t nameEnd = text.rfind(')');
        if (nameEnd == std::string::npos) return 0L;
        std::sscanf(text.c_str() + nameEnd + 1, " %c %ld %ld %ld", &state, &parent, &group,
                    &session);
        return session;
    };
    bool left = false;
    ASSERT_TRUE(Within(milliseconds(10000), [&] {
        EXPECT_TRUE(ProgramOrItsChildrenRun(program.Id()));
        left = std::ifstream(leftFile).good() && sessionOf(child) == child;
        return left;
    })) << "the child did not leave the session";
    EXPECT_TRUE(ProgramOrItsChildrenRun(program.Id()));
    EXPECT_TRUE(BelongsToProgram(child, program.Id()));
    EXPECT_TRUE(EndedPrograms({program.Id()}).empty());
    kill(static_cast<pid_t>(child), SIGKILL);
    EXPECT_TRUE(Within(milliseconds(5000), [&] { return !ProgramOrItsChildrenRun(program.Id()); }));
}

TEST(ProcessFamily, AnEndedProgramNotYetCollectedCountsAsEnded) {
    Started program("exit 0");
    EXPECT_TRUE(Within(milliseconds(5000), [&] { return !ProgramOrItsChildrenRun(program.Id()); }));
}

class WindowStateWatch : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
        windows_ = OpenProgramWindows();
        if (!windows_) GTEST_SKIP() << "the X display cannot be opened";
    }
    std::unique_ptr<ProgramWindows> windows_;
};

// The bounds of a state whose window does not come: its time, the end of its program, and the
// end of the run. None of them needs a window manager.
TEST_F(WindowStateWatch, AStateWithoutAWindowIsGivenUpAtItsTimeOrWhenItsProgramEnds) {
    Started running("sleep 20");
    Started ending("exit 0");
    const auto now = Clock::now();
    windows_->PutStateWhenShown(running.Result(), WindowState::Maximized, "Running",
                                now + milliseconds(400));
    windows_->PutStateWhenShown(ending.Result(), WindowState::Minimized, "Ending",
                                now + milliseconds(60000));
    windows_->PutStateWhenShown(running.Result(), WindowState::Normal, "Normal",
                                now + milliseconds(60000));
    EXPECT_TRUE(windows_->StatesPending());
    ASSERT_TRUE(Within(milliseconds(10000), [&] { return !windows_->StatesPending(); }));
    const std::vector<WindowStateOutcome> outcomes = windows_->TakeStates();
    ASSERT_EQ(outcomes.size(), 2u) << "a normal window has no state to put";
    EXPECT_EQ(outcomes[0].tag, "Running");
    EXPECT_FALSE(outcomes[0].applied);
    EXPECT_GE(outcomes[0].after.count(), 400);
    EXPECT_EQ(outcomes[1].tag, "Ending");
    EXPECT_EQ(outcomes[1].state, WindowState::Minimized);
    EXPECT_FALSE(outcomes[1].applied);
    EXPECT_LT(outcomes[1].after.count(), 10000) << "given up with its program, not at its time";
}

TEST_F(WindowStateWatch, TakingTheStatesGivesUpThoseStillPending) {
    Started running("sleep 20");
    windows_->PutStateWhenShown(running.Result(), WindowState::Hidden, "Tray",
                                Clock::now() + milliseconds(60000));
    const std::vector<WindowStateOutcome> outcomes = windows_->TakeStates();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(outcomes[0].applied);
    EXPECT_FALSE(windows_->StatesPending());
    EXPECT_TRUE(windows_->TakeStates().empty()) << "each outcome is told once";
}

}  // namespace
}  // namespace zorvi::platform::test_program_windows_posix
