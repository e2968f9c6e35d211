// Hundreds of short programs started and ended while waits, a watch and the window watch ask the
// owner of started programs about them, each from a thread of its own. Every program's wait must
// tell its own exit code, no answer may change once a program has ended, and a child started
// elsewhere stays uncollected. Built with ThreadSanitizer (the linux-tsan preset), a data race
// among them fails the test as well.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/command_line.h"
#include "platform/process.h"
#include "platform/process_family_posix.h"
#include "platform/program_wait.h"
#include "platform/program_windows.h"
#include "platform/started_programs_posix.h"

namespace zorvi::platform::test_started_programs_stress_posix {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kPrograms = 300;
constexpr int kStarters = 2;
constexpr int kWaiters = 3;
// Every this many programs, one gets a window state, which the window watch gives up when the
// program ends without a window.
constexpr int kStateEvery = 10;

struct Started {
    StartResult result;
    int exitCode;
};

// What the starters hand to the waiters and to the watch.
struct Handover {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Started> toWait;
    std::vector<Started> all;
    int startersDone = 0;
};

TEST(StartedProgramsUnderLoad, EveryWaitTellsItsOwnProgramsEndWhileOthersAsk) {
    const pid_t foreign = fork();
    if (foreign == 0) _exit(9);

    std::unique_ptr<ProgramWindows> windows;
    if (std::getenv("DISPLAY") != nullptr) windows = OpenProgramWindows();

    Handover handover;
    std::vector<std::thread> threads;
    for (int starter = 0; starter < kStarters; ++starter) {
        threads.emplace_back([&, starter] {
            for (int i = starter; i < kPrograms; i += kStarters) {
                const int exitCode = i % 100;
                ProcessStart start;
                start.program = "/bin/sh";
                start.params = "-c " + JoinParams({"exit " + std::to_string(exitCode)});
                StartResult result = StartProcess(start);
                EXPECT_TRUE(result.Started()) << result.systemText;
                if (windows && i % kStateEvery == 0) {
                    windows->PutStateWhenShown(result, WindowState::Minimized, std::to_string(i),
                                               Clock::now() + milliseconds(120000));
                }
                std::lock_guard<std::mutex> lock(handover.mutex);
                handover.toWait.push_back({result, exitCode});
                handover.all.push_back({std::move(result), exitCode});
                handover.changed.notify_all();
            }
            std::lock_guard<std::mutex> lock(handover.mutex);
            ++handover.startersDone;
            handover.changed.notify_all();
        });
    }
    for (int waiter = 0; waiter < kWaiters; ++waiter) {
        threads.emplace_back([&] {
            for (;;) {
                Started started;
                {
                    std::unique_lock<std::mutex> lock(handover.mutex);
                    handover.changed.wait(lock, [&] {
                        return !handover.toWait.empty() || handover.startersDone == kStarters;
                    });
                    if (handover.toWait.empty()) return;
                    started = handover.toWait.front();
                    handover.toWait.pop_front();
                }
                const WaitEnd end = WaitForExit(started.result, 30000);
                EXPECT_EQ(end.how, WaitEnd::How::Done) << started.result.processId;
                EXPECT_EQ(end.exitCode, started.exitCode) << started.result.processId;
            }
        });
    }
    // The watch asks about the latest programs, as the window watch does, until all have ended.
    std::atomic<bool> over{false};
    std::thread watch([&] {
        StartedPrograms& owner = StartedPrograms::Instance();
        std::map<const void*, ProgramState> endings;
        while (!over) {
            std::vector<Started> latest;
            {
                std::lock_guard<std::mutex> lock(handover.mutex);
                const std::size_t from = handover.all.size() > 16 ? handover.all.size() - 16 : 0;
                latest.assign(handover.all.begin() + static_cast<std::ptrdiff_t>(from),
                              handover.all.end());
            }
            std::vector<ProgramIdentity> identities;
            for (const Started& started : latest) {
                const ProgramState state = owner.Look(started.result);
                EXPECT_NE(state.phase, ProgramState::Phase::Unknown);
                if (state.phase == ProgramState::Phase::Ended) {
                    EXPECT_EQ(state.exitCode, started.exitCode);
                    const auto [ending, first] = endings.emplace(started.result.hold.get(), state);
                    EXPECT_TRUE(first || ending->second.exitCode == state.exitCode);
                } else {
                    EXPECT_EQ(endings.count(started.result.hold.get()), 0u)
                        << "runs again after its end";
                }
                identities.push_back(owner.Identity(started.result));
            }
            WhichEnded(identities);
        }
    });

    for (std::thread& thread : threads) thread.join();
    over = true;
    watch.join();

    if (windows) {
        const auto bound = Clock::now() + milliseconds(30000);
        while (windows->StatesPending() && Clock::now() < bound) {
            std::this_thread::sleep_for(milliseconds(20));
        }
        EXPECT_FALSE(windows->StatesPending()) << "a state waits for a program that has ended";
        for (const WindowStateOutcome& outcome : windows->TakeStates()) {
            EXPECT_FALSE(outcome.applied) << outcome.tag;
        }
    }
    int status = 0;
    ASSERT_EQ(waitpid(foreign, &status, 0), foreign) << "a foreign child was collected";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9);
}

}  // namespace
}  // namespace zorvi::platform::test_started_programs_stress_posix
