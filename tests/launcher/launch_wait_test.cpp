// Waiting for a started program's window or end: what the status window says, how long the run
// waits, and what the log tells afterwards, against a recording platform.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "launcher/command_dispatch.h"
#include "recording_platform.h"

namespace zorvi::launcher::test_launch_wait {
namespace {

using platform::WaitEnd;
using recording::EventLog;
using recording::ListContents;
using recording::RecordingList;
using recording::RecordingPlatform;
using recording::Without;
using ::testing::ElementsAreArray;

// What a run leaves for the checks. The platform and the list write to the same log, so a test can
// check the order of events across both. The exit code of -1 stands only until the run has
// returned its own.
struct WaitRunResult {
    EventLog log;
    int exitCode = -1;
};

// Runs the launcher's own argument parsing and command handling on a POSIX command line, with only
// the platform and the list replaced. An empty setUp is allowed and leaves the platform as
// prepared here.
WaitRunResult RunWith(const ListContents& contents,
                      const std::function<void(RecordingPlatform&)>& setUp) {
    // Declared before the platform, which is given its log to write to, so the log is destroyed
    // after the platform.
    WaitRunResult result;
    RecordingPlatform platform(result.log);
    // These are set before setUp is called, so a test can still replace them.
    platform.separator = '/';
    platform.currentDirectory = "/home/user";
    if (setUp) setUp(platform);
    const LauncherCommand command = ParsePosixArguments({"--log", "/tmp/z.log", "/l/run.zrv"});
    result.exitCode =
        RunCommand(command, CommandLineStyle::Posix, platform.System(), [&](const std::string&) {
            // The path asked for is ignored: every list opened during the run has the same
            // contents and records into the same log.
            return std::make_unique<RecordingList>(contents, result.log);
        }).exitCode;
    return result;
}

// The events from the start of the entry's program on, without reads and the log's first and
// last lines.
EventLog FromStart(const EventLog& log) {
    // Searching backwards from position 0 can match only at position 0, so this is a test for a
    // prefix, used throughout these tests. If nothing was started, the result is empty, and a
    // comparison with expected events fails instead of passing unnoticed.
    const auto start = std::find_if(log.begin(), log.end(),
                                    [](const std::string& e) { return e.rfind("start ", 0) == 0; });
    EventLog kept;
    for (auto event = start; event != log.end(); ++event) {
        if (event->rfind("read ", 0) == 0 || event->rfind("step Zorvi", 0) == 0 ||
            event->rfind("step ends", 0) == 0) {
            continue;
        }
        // The details of a start are cut off, so the expectations here do not depend on them. A
        // second program's start is kept as another "start", which is how an unwanted one would
        // show up.
        kept.push_back(event->rfind("start ", 0) == 0 ? "start" : *event);
    }
    return kept;
}

// Builds the outcome the platform is to report for a wait. A program that ended has either an exit
// code or an end signal; both stay empty for a wait that saw no end. The signal that stops the
// launcher itself is not set here.
WaitEnd Ended(WaitEnd::How how, std::optional<int> exitCode = std::nullopt,
              std::optional<int> endSignal = std::nullopt) {
    WaitEnd end;
    end.how = how;
    end.exitCode = exitCode;
    end.endSignal = endSignal;
    return end;
}

// A list with the single entry A. It has no wait_timeout key, so a wait uses the default of 60000
// ms unless the test adds one. An empty wait gives a key with an empty value, not a missing key.
ListContents OneEntry(const std::string& wait, const std::string& visible = "1",
                      const std::string& pauseAfter = "500") {
    return {{"config", {{"order", "A"}, {"visible", visible}}},
            {"A", {{"program", "/bin/a"}, {"pause_after", pauseAfter}, {"wait", wait}}}};
}

TEST(LaunchWait, EachWayAWaitEndsIsShownAndLoggedAndTheRunGoesOn) {
    using How = WaitEnd::How;
    // Only an "exit" wait that saw the program end gets its own text in the status window; the
    // other outcomes go to the log alone. After exit code 0 the pausing text replaces that text
    // and the pause stays at 500 ms. After code 3 or a signal the pausing text is left out, so the
    // message stays, and the pause is raised from 500 to 1000 ms.
    const struct {
        const char* what;
        const char* wait;
        WaitEnd end;
        EventLog afterWait;  // the events after the platform's wait
    } cases[] = {
        {"window shown",
         "window",
         Ended(How::Done),
         {"step [A] its window is shown", "text Pausing for 500 milliseconds after item [A]...",
          "top", "step [A] pause of 500 ms after", "pause 500", "top", "destroy"}},
        {"no window in time",
         "window",
         Ended(How::TimedOut),
         {"step [A] no window within 60000 ms; the run goes on",
          "text Pausing for 500 milliseconds after item [A]...", "top",
          "step [A] pause of 500 ms after", "pause 500", "top", "destroy"}},
        {"ended without a window",
         "window",
         Ended(How::EndedWithoutWindow, 1),
         {"step [A] ended with exit code 1 without showing a window",
          "text Pausing for 500 milliseconds after item [A]...", "top",
          "step [A] pause of 500 ms after", "pause 500", "top", "destroy"}},
        {"no X display",
         "window",
         Ended(How::CannotSee),
         {"step [A] its window cannot be seen (no X display, or it has gone or does not answer); the run goes on",
          "text Pausing for 500 milliseconds after item [A]...", "top",
          "step [A] pause of 500 ms after", "pause 500", "top", "destroy"}},
        {"ended well",
         "exit",
         Ended(How::Done, 0),
         {"text Item [A] ended with exit code 0.", "top", "step [A] ended with exit code 0",
          "text Pausing for 500 milliseconds after item [A]...", "top",
          "step [A] pause of 500 ms after", "pause 500", "top", "destroy"}},
        // An end the user would take as a failure stays in view for a second, as a failed start.
        {"ended with a failure code",
         "exit",
         Ended(How::Done, 3),
         {"text Item [A] ended with exit code 3.", "top", "step [A] ended with exit code 3",
          "step [A] pause of 1000 ms after", "pause 1000", "top", "destroy"}},
        {"killed",
         "exit",
         Ended(How::Done, std::nullopt, 9),
         {"text Item [A] was ended by signal 9.", "top", "step [A] was ended by signal 9",
          "step [A] pause of 1000 ms after", "pause 1000", "top", "destroy"}},
        {"still running",
         "exit",
         Ended(How::TimedOut),
         {"step [A] still runs after 60000 ms; the run goes on",
          "text Pausing for 500 milliseconds after item [A]...", "top",
          "step [A] pause of 500 ms after", "pause 500", "top", "destroy"}},
    };
    for (const auto& c : cases) {
        const WaitRunResult run = RunWith(OneEntry(c.wait), [&](RecordingPlatform& p) {
            // Without this switch the log has no "step" lines, as the tests that leave it off show
            // by their expected events.
            p.recordSteps = true;
            // Outcomes are looked up by the program's path, so a test with several entries can
            // give each its own.
            p.waitEnds["/bin/a"] = c.end;
        });
        const bool forWindow = std::string(c.wait) == "window";
        // The events up to the platform's wait are the same for every row but for the words for
        // window or end, so they are built once here and the row's own events are appended. The
        // text is shown before the wait begins, since the wait holds up the run.
        EventLog expected = {
            "start",
            "step [A] started /bin/a (process 1001)",
            forWindow ? "text Waiting for the window of item [A]..."
                      : "text Waiting for item [A] to end...",
            "top",
            forWindow ? "step [A] waits for its window, at most 60000 ms"
                      : "step [A] waits for its end, at most 60000 ms",
            std::string("wait ") + c.wait + " 60000 for /bin/a",
        };
        expected.insert(expected.end(), c.afterWait.begin(), c.afterWait.end());
        EXPECT_THAT(FromStart(run.log), ElementsAreArray(expected)) << c.what;
        // A program that ended badly or never showed a window did start: the run did its part.
        EXPECT_EQ(run.exitCode, 0) << c.what;
    }
}

// The longer pause is there to keep a message readable, and with visible=0 there is no message.
// Exit code 3 therefore leaves the 200 ms as they are, where a visible run would pause for 1000
// ms.
TEST(LaunchWait, WithoutAStatusWindowAFailureCodeDoesNotLengthenThePause) {
    const WaitRunResult run = RunWith(OneEntry("exit", "0", "200"), [](RecordingPlatform& p) {
        p.waitEnds["/bin/a"] = Ended(WaitEnd::How::Done, 3);
    });
    EXPECT_THAT(FromStart(run.log),
                ElementsAreArray(EventLog{"start", "wait exit 60000 for /bin/a", "pause 200"}));
}

TEST(LaunchWait, TheTimeoutIsTheDefaultForZeroOrLessAndHeldAtADay) {
    // The upper limit is 24 * 60 * 60 * 1000 = 86400000 ms. The rows take the values on both sides
    // of each border: 0 and 1 at the lower one, 86400000 and 86400001 at the upper one. The last
    // row is the largest 32-bit signed number.
    const struct {
        const char* timeout;  // null: no key
        const char* waited;
    } cases[] = {
        {nullptr, "60000"},       {"0", "60000"},
        {"-5", "60000"},          {"1", "1"},
        {"2500", "2500"},         {"86400000", "86400000"},
        {"86400001", "86400000"}, {"2147483647", "86400000"},
    };
    for (const auto& c : cases) {
        ListContents list = OneEntry("exit", "0");
        // The key is added only when the row has a value, so the first row tests a missing key and
        // not an empty one.
        if (c.timeout != nullptr) list["A"]["wait_timeout"] = c.timeout;
        const WaitRunResult run = RunWith(list, {});
        // A count of exactly one checks the number passed to the platform and also that the run
        // waits only once.
        EXPECT_EQ(std::count(run.log.begin(), run.log.end(),
                             std::string("wait exit ") + c.waited + " for /bin/a"),
                  1)
            << (c.timeout ? c.timeout : "no key");
    }
}

TEST(LaunchWait, OnlyTheExactWordsWaitAndNoWaitFollowsAFailedStartOrASkippedEntry) {
    // The words are compared with their case and without trimming: "Exit" and "exit " do not wait.
    // An unknown word is treated as "none" and does not keep the entry from being run.
    const struct {
        const char* wait;
        bool waits;
    } words[] = {{"window", true}, {"exit", true},   {"none", false}, {"", false},
                 {"Exit", false},  {"exit ", false}, {"yes", false},  {"Window", false}};
    for (const auto& w : words) {
        const WaitRunResult run = RunWith(OneEntry(w.wait, "0"), {});
        const bool waited = std::any_of(run.log.begin(), run.log.end(), [](const std::string& e) {
            return e.rfind("wait ", 0) == 0;
        });
        EXPECT_EQ(waited, w.waits) << "[" << w.wait << "]";
    }

    // Bad is tried and fails to start, Off is passed over as disabled. Both ask for a wait, so any
    // wait event in this run would belong to a program that is not running.
    ListContents list = {
        {"config", {{"order", "Bad,Off"}, {"visible", "0"}}},
        {"Bad", {{"program", "/bin/bad"}, {"wait", "exit"}}},
        {"Off", {{"program", "/bin/off"}, {"wait", "exit"}, {"disabled", "1"}}},
    };
    const WaitRunResult run = RunWith(list, [](RecordingPlatform& p) {
        p.failingStarts["/bin/bad"] = {platform::StartFailure::ProgramNotFound, "", 0, {}};
    });
    // A search without a match gives npos, which differs from 0, so this fails only for an event
    // that begins with "wait ".
    for (const std::string& event : run.log) EXPECT_NE(event.rfind("wait ", 0), 0u) << event;
    // A failed start makes the run's exit code 2, whereas a program that started and then ended
    // with a failure code leaves it at 0.
    EXPECT_EQ(run.exitCode, 2);
}

TEST(LaunchWait, AStopDuringAWaitEndsTheRunAsAStopDuringAPause) {
    ListContents list = OneEntry("window");
    // B follows A so that a run that went on after the stop would leave a second "start" in the
    // log. With temp=1 the list is to be deleted after the run, and a stop must not prevent that.
    list["config"]["order"] = "A,B";
    list["config"]["temp"] = "1";
    list["B"] = {{"program", "/bin/b"}};
    const WaitRunResult run = RunWith(list, [](RecordingPlatform& p) {
        // Filled in by hand because Ended has no parameter for the stop signal.
        WaitEnd stopped;
        stopped.how = WaitEnd::How::Stopped;
        stopped.stopSignal = 15;
        p.waitEnds["/bin/a"] = stopped;
    });
    // The shell's convention for an end by a signal: 128 plus its number, here 143 for SIGTERM.
    EXPECT_EQ(run.exitCode, 128 + 15);
    const EventLog events = FromStart(run.log);
    const auto wait = std::find(events.begin(), events.end(), "wait window 60000 for /bin/a");
    // Must end the test on failure: the next check starts one past this position, which is not
    // valid for the end of the log.
    ASSERT_NE(wait, events.end());
    // After the stop there is no pause_after of 500 ms, no pausing text and no start of B; only
    // the clean-up remains, first the list and then the status window.
    EXPECT_THAT(EventLog(wait + 1, events.end()),
                ElementsAreArray(EventLog{"delete /l/run.zrv", "destroy"}));
}

}  // namespace
}  // namespace zorvi::launcher::test_launch_wait

namespace zorvi::launcher::test_launch_wait {
namespace {

// All three entries have a pause before and after, so a window state that delayed the run or
// changed a pause would show up as a difference between two logs. Only the window word varies from
// call to call.
ListContents ThreeEntries(const char* window) {
    ListContents list = {{"config", {{"order", "A,B,C"}, {"visible", "1"}}}};
    for (const char* name : {"A", "B", "C"}) {
        list[name] = {{"program", std::string("/bin/") + name},
                      {"window", window},
                      {"pause_before", "100"},
                      {"pause_after", "250"}};
    }
    return list;
}

// Where the start cannot pass the state on, it is put on the window later, in the background:
// the run's steps and pauses are exactly those of a run without states.
TEST(LaunchWindowStates, TheRunsTimingIsTheSameWithOrWithoutWindowStates) {
    // The run to compare with: "norm" asks for no state, so nothing is put on a window.
    const EventLog plain = RunWith(ThreeEntries("norm"), {}).log;
    for (const char* word : {"max", "min", "hide"}) {
        const EventLog withStates = RunWith(ThreeEntries(word), {}).log;
        // These events are taken out of both logs because they may differ when states are asked
        // for. What is left, the pauses with their lengths among it, must agree in content and
        // order.
        const std::initializer_list<std::string_view> apart = {"put ", "states pending?",
                                                               "take states", "start "};
        EXPECT_EQ(Without(withStates, apart), Without(plain, apart)) << word;
        // One state for each of the entries A, B and C.
        EXPECT_EQ(std::count_if(withStates.begin(), withStates.end(),
                                [](const std::string& e) { return e.rfind("put ", 0) == 0; }),
                  3)
            << word;
        // The outcomes are collected as the very last event, even after the status window is
        // destroyed. A run without states does not ask for them at all, as the check after the
        // loop shows.
        EXPECT_EQ(withStates.back(), "take states") << word;
    }
    EXPECT_EQ(std::count(plain.begin(), plain.end(), "take states"), 0);
}

// The watch lasts 30000 ms, or the wait's timeout if that is longer and the wait is for the
// window. So "window" with 5000 still gives 30000 and with 90000 gives 90000, while "exit" with
// 90000 stays at 30000, since that wait says nothing about when a window comes. "Max" is not taken
// as "max" and puts no state.
TEST(LaunchWindowStates, AStateIsWatchedForHalfAMinuteOrAsLongAsTheWaitForTheWindow) {
    const struct {
        const char* window;
        const char* wait;
        const char* timeout;
        const char* put;  // null: no state is put
    } cases[] = {
        {"norm", "none", "0", nullptr},
        {"Max", "none", "0", nullptr},
        {"max", "none", "0", "put maximized on /bin/a [A] for 30000"},
        {"min", "exit", "90000", "put minimized on /bin/a [A] for 30000"},
        {"hide", "window", "5000", "put hidden on /bin/a [A] for 30000"},
        {"max", "window", "90000", "put maximized on /bin/a [A] for 90000"},
    };
    for (const auto& c : cases) {
        ListContents list = OneEntry(c.wait, "0");
        list["A"]["window"] = c.window;
        list["A"]["wait_timeout"] = c.timeout;
        const EventLog log = RunWith(list, {}).log;
        const auto put = std::find_if(log.begin(), log.end(),
                                      [](const std::string& e) { return e.rfind("put ", 0) == 0; });
        // Leaves the row here, because the checks below read the event that was found.
        if (c.put == nullptr) {
            EXPECT_EQ(put, log.end()) << c.window;
            continue;
        }
        ASSERT_NE(put, log.end()) << c.window;
        EXPECT_EQ(*put, c.put);
        // Put before any wait, so that a window waited for gets its state as soon as it comes.
        const auto wait = std::find_if(
            log.begin(), log.end(), [](const std::string& e) { return e.rfind("wait ", 0) == 0; });
        // Rows with wait "none" have no wait event and so no order to check. The iterators point
        // into the same log, so the smaller one is the earlier event.
        if (wait != log.end()) {
            EXPECT_LT(put, wait) << c.window;
        }
    }

    // A program that failed to start will have no window, so no state may be put for it.
    ListContents failing = OneEntry("none", "0");
    failing["A"]["window"] = "max";
    const EventLog log = RunWith(failing, [](RecordingPlatform& p) {
                             p.failingStarts["/bin/a"] = {platform::StartFailure::Other, "", 0, {}};
                         }).log;
    for (const std::string& event : log) EXPECT_NE(event.rfind("put ", 0), 0u) << event;
}

TEST(LaunchWindowStates, WhatBecameOfEachStateIsLoggedAtTheEnd) {
    using std::chrono::milliseconds;
    ListContents list = OneEntry("none", "0");
    list["A"]["window"] = "max";
    const WaitRunResult run = RunWith(list, [](RecordingPlatform& p) {
        p.recordSteps = true;
        // The list has only the entry A, yet three outcomes are logged: the lines are made from
        // what the platform reports, not from the list. The times are measured from each program's
        // start.
        p.stateOutcomes = {
            {"A", platform::WindowState::Maximized, true, milliseconds(1200)},
            {"B", platform::WindowState::Hidden, true, milliseconds(40)},
            {"C", platform::WindowState::Minimized, false, milliseconds(30000)},
        };
    });
    const auto finish = std::find(run.log.begin(), run.log.end(), "take states");
    ASSERT_NE(finish, run.log.end());
    // A state that was given up is only logged; the exit code stays 0.
    EXPECT_THAT(EventLog(finish + 1, run.log.end()),
                ElementsAreArray(EventLog{
                    "step [A] window maximized, 1200 ms after its start",
                    "step [B] window hidden (minimized, off the task bar), 40 ms after its start",
                    "step [C] window=min given up after 30000 ms: no window came (or the program "
                    "ended first)",
                    "step ends with exit code 0",
                }));
}

}  // namespace
}  // namespace zorvi::launcher::test_launch_wait

namespace zorvi::launcher::test_launch_wait {
namespace {

// After the last entry the launcher waits for the windows still awaited, in short pauses that a
// stop signal ends as it ends any pause; what is still pending then is given up.
TEST(LaunchWindowStates, TheEndWaitsForPendingStatesInPausesThatAStopEnds) {
    ListContents list = OneEntry("none", "0", "0");
    list["A"]["window"] = "min";
    // Makes the run delete its list, which gives the log a mark for the end of the entries. It
    // also shows that the deletion does not wait for the windows still awaited.
    list["config"]["temp"] = "1";
    // With two looks that find states pending, the third look ends the waiting, so there are two
    // pauses of 10 ms. In the second row the entry's pauses are numbers 1 and 2 and these are 3
    // and 4, so the stop falls into the second of them. No further look follows, but the states
    // are still taken, and the exit code is 143.
    const struct {
        const char* what;
        int stopAtPause;  // the entry's two pauses come first
        EventLog end;
        int exitCode;
    } cases[] = {
        {"settled after two looks",
         0,
         {"delete /l/run.zrv", "states pending?", "pause 10", "states pending?", "pause 10",
          "states pending?", "take states"},
         0},
        {"stopped while waiting",
         4,
         {"delete /l/run.zrv", "states pending?", "pause 10", "states pending?", "pause 10",
          "stopped by 15", "take states"},
         128 + 15},
    };
    for (const auto& c : cases) {
        const WaitRunResult run = RunWith(list, [&](RecordingPlatform& p) {
            p.pendingLooks = 2;
            p.stopAtPause = c.stopAtPause;
        });
        const auto deleted = std::find(run.log.begin(), run.log.end(), "delete /l/run.zrv");
        ASSERT_NE(deleted, run.log.end()) << c.what;
        EXPECT_THAT(Without(EventLog(deleted, run.log.end()), {"read "}), ElementsAreArray(c.end))
            << c.what;
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what;
    }
}

}  // namespace
}  // namespace zorvi::launcher::test_launch_wait

namespace zorvi::launcher::test_launch_wait {
namespace {

// In a Wayland session the launcher sees only the windows of programs that run through XWayland,
// and cannot tell them from the others before a window comes: a wait for a window would last its
// whole timeout for every program that speaks Wayland. It ends at once and says why; a wait for
// the end is a wait as anywhere, and in an X11 session a wait for a window is one too.
TEST(LaunchWaylandSession, AWaitForAWindowEndsAtOnceAndAWaitForTheEndWaits) {
    // Both sessions have an X display, so the difference in outcome comes from the kind of session
    // alone and not from a missing display.
    const platform::DesktopSession sway{.kind = platform::SessionKind::Wayland,
                                        .compositor = platform::Compositor::Sway,
                                        .xDisplay = true};
    const platform::DesktopSession x11{.kind = platform::SessionKind::X11, .xDisplay = true};
    // In the first row there is no "wait window" event: the launcher decides from the session and
    // does not ask the platform to wait. The other rows set no outcome, so they get the recording
    // platform's default, a window shown or an end with exit code 0.
    const struct {
        const char* name;
        platform::DesktopSession session;
        const char* wait;
        EventLog fromStart;
    } cases[] = {
        {"window on Wayland",
         sway,
         "window",
         {"start", "step [A] started /bin/a (process 1001)",
          "step [A] waits for its window, at most 60000 ms",
          "step [A] its window cannot be seen in this Wayland session (sway): the launcher sees "
          "only the windows of programs that run through XWayland; the run goes on",
          "step [A] pause of 500 ms after", "pause 500"}},
        {"end on Wayland",
         sway,
         "exit",
         {"start", "step [A] started /bin/a (process 1001)",
          "step [A] waits for its end, at most 60000 ms", "wait exit 60000 for /bin/a",
          "step [A] ended with exit code 0"}},
        {"window on X11",
         x11,
         "window",
         {"start", "step [A] started /bin/a (process 1001)",
          "step [A] waits for its window, at most 60000 ms", "wait window 60000 for /bin/a",
          "step [A] its window is shown"}},
    };
    for (const auto& c : cases) {
        const EventLog log = RunWith(OneEntry(c.wait, "0"), [&](RecordingPlatform& p) {
                                 p.recordSteps = true;
                                 p.session = c.session;
                             }).log;
        const EventLog fromStart = FromStart(log);
        // Checked first because the next line takes that many events from the front, which would
        // run past the end of a shorter log. Events after those in the row are not compared.
        ASSERT_GE(fromStart.size(), c.fromStart.size()) << c.name;
        EXPECT_THAT(EventLog(fromStart.begin(), fromStart.begin() + c.fromStart.size()),
                    ElementsAreArray(c.fromStart))
            << c.name;
    }
}

// After the last entry, a state still awaited in a Wayland session may be for a window the
// launcher never sees: it does not stay for it, and says why the state was given up.
TEST(LaunchWaylandSession, TheEndDoesNotStayForPendingStates) {
    using std::chrono::milliseconds;
    ListContents list = OneEntry("none", "0", "0");
    list["A"]["window"] = "max";
    list["config"]["temp"] = "1";
    const WaitRunResult run = RunWith(list, [](RecordingPlatform& p) {
        p.recordSteps = true;
        // In an X11 session these two looks would cost two pauses of 10 ms. Here the expected
        // events have neither a "states pending?" nor a pause between the deletion and the taking
        // of the states.
        p.pendingLooks = 2;
        p.session = {.kind = platform::SessionKind::Wayland,
                     .compositor = platform::Compositor::KWin,
                     .xDisplay = true};
        // Given up without a window having come. The session changes the reason in the log: it
        // names XWayland and the desktop, where an X11 run says that no window came or the program
        // ended first.
        p.stateOutcomes = {{"A", platform::WindowState::Maximized, false, milliseconds(15)}};
    });
    const auto deleted = std::find(run.log.begin(), run.log.end(), "delete /l/run.zrv");
    ASSERT_NE(deleted, run.log.end());
    EXPECT_THAT(Without(EventLog(deleted, run.log.end()), {"read "}),
                ElementsAreArray(EventLog{
                    "delete /l/run.zrv",
                    "step list deleted (temp=1): /l/run.zrv",
                    "take states",
                    "step [A] window=max given up after 15 ms: no window came through XWayland, "
                    "and the windows of this Wayland session (KDE Plasma) cannot be seen",
                    "step ends with exit code 0",
                }));
    EXPECT_EQ(run.exitCode, 0);
}

}  // namespace
}  // namespace zorvi::launcher::test_launch_wait

namespace zorvi::launcher::test_launch_wait {
namespace {

// The status tells how far the run has come, as the share of the order's entries before the
// one that begins now; an entry passed over counts as one begun.
TEST(LaunchStatus, TheProgressIsTheShareOfEntriesBegunBefore) {
    // Off is disabled and Gone has no section of its own, but both stay in the count of four.
    const ListContents list = {
        {"config", {{"order", "A,Off,B,Gone"}, {"visible", "1"}}},
        {"A", {{"program", "/bin/a"}}},
        {"Off", {{"program", "/bin/off"}, {"disabled", "1"}}},
        {"B", {{"program", "/bin/b"}}},
    };
    const EventLog log = RunWith(list, [](RecordingPlatform& p) { p.recordProgress = true; }).log;
    EventLog progress;
    for (const std::string& event : log) {
        if (event.rfind("progress ", 0) == 0) progress.push_back(event);
    }
    // With four entries the shares before each are 0/4, 1/4, 2/4 and 3/4. There is no 100, since
    // the status is set when an entry begins and not when the last one is done.
    EXPECT_THAT(progress, ElementsAreArray(
                              EventLog{"progress 0", "progress 25", "progress 50", "progress 75"}));
}

}  // namespace
}  // namespace zorvi::launcher::test_launch_wait
