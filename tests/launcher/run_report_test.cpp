// The run's report as a record of the run would read it: one event per step, in the run's order,
// each with its time, the process on a start and how each wait ended.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "launcher/launch_run.h"
#include "recording_platform.h"

namespace zorvi::launcher::test_run_report {
namespace {

using recording::EventLog;
using recording::ListContents;
using recording::RecordingList;
using recording::RecordingPlatform;
using ::testing::ElementsAreArray;

// Each event in a few words: its kind and what a record of the run needs of it.
struct EventWords {
    // The leading space lets the callers put this straight after their verb, as in "skipped [Off]
    // disabled".
    static std::string Of(std::string_view section) { return " [" + std::string(section) + "]"; }
    static std::string HowWords(platform::WaitEnd::How how) {
        switch (how) {
            case platform::WaitEnd::How::Done: return "done";
            case platform::WaitEnd::How::TimedOut: return "timed out";
            case platform::WaitEnd::How::Stopped: return "stopped";
            case platform::WaitEnd::How::EndedWithoutWindow: return "ended without window";
            case platform::WaitEnd::How::CannotSee: return "cannot see";
        }
        // Each case above returns, so this is reached only by a value outside the listed ones.
        // Without a default in the switch, a compiler that checks enum switches can still point
        // out a new way for a wait to end.
        return "?";
    }

    std::string operator()(const event::ListOpened& e) const {
        return "list opened " + std::string(e.order) + (e.statusShown ? " shown" : " not shown");
    }
    // A reason other than Disabled is worded "no program", so a new skip reason needs its own
    // words here.
    std::string operator()(const event::Skipped& e) const {
        return "skipped" + Of(e.section) +
               (e.why == event::SkipReason::Disabled ? " disabled" : " no program");
    }
    std::string operator()(const event::PausingBefore& e) const {
        return "pausing before" + Of(e.section) + " " + std::to_string(e.milliseconds);
    }
    std::string operator()(const event::PauseEnded& e) const {
        return "pause ended" + Of(e.section);
    }
    std::string operator()(const event::Starting& e) const {
        return "starting" + Of(e.section) + " " + e.start.program;
    }
    std::string operator()(const event::Started& e) const {
        return "started" + Of(e.section) + " process " + std::to_string(e.processId);
    }
    std::string operator()(const event::StartFailed& e) const {
        return "start failed" + Of(e.section) + " " + e.result.systemText;
    }
    std::string operator()(const event::Waiting& e) const {
        return "waiting" + Of(e.section) + " " + std::to_string(e.timeoutMs);
    }
    // The exit code is optional and is worded only when the wait brought one. A code of 0 is still
    // written, since the test is for presence and not for the value.
    std::string operator()(const event::WaitEnded& e) const {
        return "wait ended" + Of(e.section) + " " + HowWords(e.end.how) +
               (e.end.exitCode ? " exit code " + std::to_string(*e.end.exitCode) : "");
    }
    std::string operator()(const event::PausingAfter& e) const {
        return "pausing after" + Of(e.section) + " " + std::to_string(e.milliseconds) +
               (e.endShown ? " end shown" : "");
    }
    std::string operator()(const event::Stopped& e) const {
        return "stopped by " + std::to_string(e.signal);
    }
    std::string operator()(const event::EntriesDone&) const { return "entries done"; }
    // The count is written without its unit; the 250 ms set for Win below becomes "state applied
    // [Win] 250".
    std::string operator()(const event::StateApplied& e) const {
        return "state applied" + Of(e.section) + " " + std::to_string(e.after.count());
    }
    // The exact overloads above win over this template. It lets std::visit compile for event kinds
    // without words of their own, and such an event still takes a place in the list as "other", so
    // an unexpected one fails the comparison.
    template <class Other>
    std::string operator()(const Other&) const {
        return "other";
    }
};

// A sink that keeps each event's words and time.
class RecordingSink final : public RunReport {
public:
    // Both vectors grow by one for each event, so the same index in words and times means the same
    // event.
    void Take(const RunEvent& event) override {
        words.push_back(std::visit(EventWords{}, event.what));
        times.push_back(event.at);
    }
    std::vector<std::string> words;
    std::vector<RunClock::time_point> times;
};

// The sink is added to the report as the user gets it, after the status window and the logs.
TEST(RunReport, EachStepIsOneEventInOrderWithItsTimeTheProcessAndHowAWaitEnded) {
    const struct {
        const char* what;
        // 0 lets the run go to its end. 3 stops it in its third pause, and a pause of 0 ms counts:
        // before Bad (0), after Bad (1000), before Job (20). No "pause ended [Job]" follows then,
        // but "entries done" still does.
        int stopAtPause;
        std::vector<std::string> events;
        int exitCode;
    } cases[] = {
        {"to its end",
         0,
         {"list opened Off,Bad,Job,Win shown",
          "skipped [Off] disabled",
          "pausing before [Bad] 0",
          "pause ended [Bad]",
          "starting [Bad] /bin/bad",
          "start failed [Bad] gone",
          "pausing after [Bad] 1000 end shown",
          "pause ended [Bad]",
          "pausing before [Job] 20",
          "pause ended [Job]",
          "starting [Job] /bin/job",
          "started [Job] process 1001",
          "waiting [Job] 60000",
          "wait ended [Job] done exit code 3",
          "pausing after [Job] 1000 end shown",
          "pause ended [Job]",
          "pausing before [Win] 0",
          "pause ended [Win]",
          "starting [Win] /bin/win",
          "started [Win] process 1002",
          "pausing after [Win] 0",
          "pause ended [Win]",
          "entries done",
          "state applied [Win] 250"},
         2},
        {"stopped in Job's pause before",
         3,
         {"list opened Off,Bad,Job,Win shown", "skipped [Off] disabled", "pausing before [Bad] 0",
          "pause ended [Bad]", "starting [Bad] /bin/bad", "start failed [Bad] gone",
          "pausing after [Bad] 1000 end shown", "pause ended [Bad]", "pausing before [Job] 20",
          "stopped by 15", "entries done"},
         128 + 15},
    };
    // Log, platform, report and sink are made anew for each case, so no event or pause count
    // carries over.
    for (const auto& c : cases) {
        EventLog log;
        RecordingPlatform platform(log);
        platform.separator = '/';
        platform.stopAtPause = c.stopAtPause;
        // The text "gone" is what the event hands on as systemText, and it comes back in "start
        // failed [Bad] gone".
        platform.failingStarts["/bin/bad"] = {platform::StartFailure::Other, "gone", 0, {}};
        // Indexing creates the wait end for this program and only the exit code is set; the way it
        // ended keeps its default, which the events show as "done".
        platform.waitEnds["/bin/job"].exitCode = 3;
        // Win's state is expected after "entries done", although Win started earlier: the outcome
        // is reported once all entries have been gone through.
        platform.stateOutcomes = {
            {"Win", platform::WindowState::Maximized, true, std::chrono::milliseconds(250)}};
        // Each entry takes another path: Off is skipped, Bad fails to start, Job is waited for and
        // Win gets a window state.
        const ListContents contents = {
            {"config", {{"order", "Off,Bad,Job,Win"}}},
            {"Off", {{"program", "/bin/off"}, {"disabled", "1"}}},
            {"Bad", {{"program", "/bin/bad"}}},
            {"Job", {{"program", "/bin/job"}, {"wait", "exit"}, {"pause_before", "20"}}},
            {"Win", {{"program", "/bin/win"}, {"window", "max"}}},
        };
        UserRunReport report(platform, platform);
        RecordingSink sink;
        // This has to come before the run, or the sink would miss "list opened".
        report.Add(sink);
        const LauncherEnd end = RunLauncher(
            "/l/run.zrv", platform.Run(), report,
            [&](const std::string&) { return std::make_unique<RecordingList>(contents, log); });
        // The match covers order and number, so an extra, missing or swapped event fails.
        EXPECT_THAT(sink.words, ElementsAreArray(c.events)) << c.what;
        // Equal neighbours count as sorted, so two steps within one clock tick pass; only a time
        // that goes back fails.
        EXPECT_TRUE(std::is_sorted(sink.times.begin(), sink.times.end())) << c.what;
        EXPECT_EQ(end.exitCode, c.exitCode) << c.what;
    }
}

}  // namespace
}  // namespace zorvi::launcher::test_run_report
