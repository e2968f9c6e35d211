// The real launcher under what only POSIX systems do to it: signals, an X server that goes away,
// a fifo given as its list.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "launcher_fixture.h"
#include "launcher_process_posix.h"
#include "test_session_bus_posix.h"
#include "test_x_server_posix.h"

namespace zorvi::integration::test_launcher_posix_integration {
namespace {

class LauncherPosixIntegration : public LauncherIntegration {
protected:
    // Waits until count probes have left their records; false when they do not come in time.
    bool AwaitRecords(std::size_t count) const {
        const std::int64_t deadline = NowMs() + kTimeoutMs / 2;
        while (Records().size() < count) {
            if (NowMs() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    LauncherProcessEnd LaunchActing(const fs::path& list, const LauncherActions& actions,
                                    int timeoutMs = kTimeoutMs) {
        const LauncherProcessEnd end =
            RunLauncherActing(launcher_, list.string(), Lists().string(), timeoutMs, actions);
        EXPECT_TRUE(end.finished) << "the launcher or a started program did not end";
        return end;
    }
};

// With a window manager on the display, each state reaches the program's first window, also when
// that window comes from a child and carries no _NET_WM_PID; a window that never comes is given
// up. The states are read back from the server by the windows' own programs.
TEST_F(LauncherPosixIntegration, WindowStatesReachTheFirstWindowThroughTheWindowManager) {
    std::unique_ptr<TestXServer> server = TestXServer::Start();
    if (!server) GTEST_SKIP() << "Xvfb cannot be started";
    if (!server->StartWindowManager()) GTEST_SKIP() << "openbox cannot be started";
    const std::string waitProbe = HostPath(ZORVI_WAIT_PROBE_PATH);
    const auto entry = [&](const std::string& name, const std::string& params,
                           const std::string& window) {
        return "[" + name + "]\nprogram=" + waitProbe + "\nparams=" + params + " tag=" + name +
               "\nwindow=" + window + "\n";
    };
    const fs::path list =
        WriteList("states.zrv", "[config]\norder=Max,Min,Hide,Late,Never\nvisible=0\n" +
                                    entry("Max", "window 200 2500", "max") +
                                    entry("Min", "window 200 2500", "min") +
                                    entry("Hide", "window 200 2500", "hide") +
                                    entry("Late", "window 700 2500 child nopid", "max") +
                                    entry("Never", "none 1500", "min"));
    const std::string logFile = (root_ / "states.log").string();
    const LauncherRun run = Launch(list.string(), Lists().string(), {"--log", logFile});
    EXPECT_EQ(run.exitCode, 0);

    const auto state = [&](const std::string& name) {
        return test::ReadBytes((root_ / "out" / (name + ".shown.state")).string());
    };
    const struct {
        const char* name;
        std::vector<const char*> has;
        std::vector<const char*> hasNot;
        const char* logged;
    } cases[] = {
        {"Max",
         {"WM_STATE 1\n", "_NET_WM_STATE_MAXIMIZED_VERT\n", "_NET_WM_STATE_MAXIMIZED_HORZ\n"},
         {"_NET_WM_STATE_HIDDEN\n"},
         "[Max] window maximized, "},
        {"Min", {"WM_STATE 3\n"}, {"_NET_WM_STATE_SKIP_TASKBAR\n"}, "[Min] window minimized, "},
        // Hidden is iconic and off the task bar, never withdrawn (WM_STATE 0).
        {"Hide",
         {"WM_STATE 3\n", "_NET_WM_STATE_SKIP_TASKBAR\n"},
         {"WM_STATE 0\n"},
         "[Hide] window hidden (minimized, off the task bar), "},
        {"Late",
         {"WM_STATE 1\n", "_NET_WM_STATE_MAXIMIZED_VERT\n", "_NET_WM_STATE_MAXIMIZED_HORZ\n"},
         {},
         "[Late] window maximized, "},
    };
    const std::string log = test::ReadBytes(logFile);
    for (const auto& c : cases) {
        const std::string read = state(c.name);
        for (const char* part : c.has) {
            EXPECT_NE(read.find(part), std::string::npos) << c.name << " lacks " << part << read;
        }
        for (const char* part : c.hasNot) {
            EXPECT_EQ(read.find(part), std::string::npos) << c.name << " has " << part << read;
        }
        EXPECT_NE(log.find(c.logged), std::string::npos) << c.name << "\n" << log;
    }
    EXPECT_NE(log.find("[Never] window=min given up after"), std::string::npos) << log;
}

// A program that detaches itself: its child leaves the session once the program has ended, and
// shows its window after that. The window is still the program's, for the wait and for the state.
TEST_F(LauncherPosixIntegration, AChildThatLeavesTheSessionAfterItsProgramEndedStillHasItsWindow) {
    std::unique_ptr<TestXServer> server = TestXServer::Start();
    if (!server) GTEST_SKIP() << "Xvfb cannot be started";
    if (!server->StartWindowManager()) GTEST_SKIP() << "openbox cannot be started";
    const fs::path list = WriteList(
        "leaving.zrv", "[config]\norder=Leaving,Next\nvisible=0\n[Leaving]\nprogram=" +
                           HostPath(ZORVI_WAIT_PROBE_PATH) +
                           "\nparams=window 500 2500 child leave tag=Leaving\nwait=window\n"
                           "wait_timeout=30000\nwindow=max\n" +
                           ProbeSection("Next", "next"));
    const std::string logFile = (root_ / "leaving.log").string();
    const LauncherRun run = Launch(list.string(), Lists().string(), {"--log", logFile});
    EXPECT_EQ(run.exitCode, 0);
    const std::string state = test::ReadBytes((root_ / "out" / "Leaving.shown.state").string());
    EXPECT_NE(state.find("_NET_WM_STATE_MAXIMIZED_VERT\n"), std::string::npos) << state;
    const std::string log = test::ReadBytes(logFile);
    EXPECT_NE(log.find("[Leaving] its window is shown"), std::string::npos) << log;
    EXPECT_NE(log.find("[Leaving] window maximized, "), std::string::npos) << log;
    EXPECT_EQ(ParamsOf(Records()), (std::vector<Params>{{"next"}}));
}

// A session that ends or an X server that restarts must not stop a run halfway: the status
// window goes and the rest of the list runs.
TEST_F(LauncherPosixIntegration, XServerGoneDuringAPauseLeavesTheRestOfTheListRunning) {
    std::unique_ptr<TestXServer> server = TestXServer::Start();
    if (!server) GTEST_SKIP() << "Xvfb cannot be started";
    const fs::path list =
        WriteList("lost-display.zrv",
                  "[config]\norder=First,Second,Third\n" +
                      ProbeSection("First", "first", "pause_after=1500\n") +
                      ProbeSection("Second", "second", "pause_before=200\npause_after=200\n") +
                      ProbeSection("Third", "third"));
    std::atomic<bool> windowShown = false;
    LauncherActions actions;
    actions.meanwhile = [&](long pid) {
        if (!AwaitRecords(1)) return;  // the launcher is in the pause after First
        windowShown = server->AwaitStatusWindowOf(pid, 5000);
        server->Kill();
    };
    const LauncherProcessEnd end = LaunchActing(list, actions);
    EXPECT_TRUE(windowShown) << "the window must have been there to be lost";
    EXPECT_EQ(end.signal, 0);
    EXPECT_EQ(end.exitCode, 0);
    EXPECT_EQ(ParamsOf(Records()), (std::vector<Params>{{"first"}, {"second"}, {"third"}}));
}

// Whether the process has ended (a zombie not yet collected counts), waiting up to timeoutMs.
bool EndsWithin(long pid, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        const std::size_t nameEnd = text.rfind(')');
        if (nameEnd == std::string::npos || text.compare(nameEnd, 3, ") Z") == 0) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// An entry that waits for a window that never comes, with a window state pending meanwhile, and an
// entry after it.
std::string WaitedAndNext(const std::string& waitProbe, const std::string& next, int lifeMs) {
    return "[config]\norder=Waited,Next\n[Waited]\nprogram=" + waitProbe + "\nparams=none " +
           std::to_string(lifeMs) + "\nwait=window\nwait_timeout=30000\nwindow=min\n" + next;
}

// The waits for windows and the window states need the X server only for the windows: a server
// killed during a wait for a window leaves the rest of the list running, with the usual exit code.
TEST_F(LauncherPosixIntegration, XServerKilledDuringAWaitForAWindowLeavesTheRestOfTheListRunning) {
    std::unique_ptr<TestXServer> server = TestXServer::Start();
    if (!server) GTEST_SKIP() << "Xvfb cannot be started";
    const fs::path list = WriteList(
        "killed-in-wait.zrv",
        WaitedAndNext(HostPath(ZORVI_WAIT_PROBE_PATH), ProbeSection("Next", "next"), 6000));
    std::atomic<bool> windowShown = false;
    LauncherActions actions;
    actions.meanwhile = [&](long pid) {
        windowShown = server->AwaitStatusWindowOf(pid, 10000);
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));  // in the wait by now
        server->Kill();
    };
    const LauncherProcessEnd end = LaunchActing(list, actions);
    EXPECT_TRUE(windowShown) << "the launcher did not use the server";
    EXPECT_EQ(end.signal, 0);
    EXPECT_EQ(end.exitCode, 0);
    EXPECT_EQ(ParamsOf(Records()), (std::vector<Params>{{"next"}}));
}

// In a Wayland session the launcher sees only the windows of programs that run through XWayland:
// it does not wait for a window that it may never see, nor stay after its last entry for a state
// still pending, and its log says why. Nothing needs to listen on the Wayland display for that.
TEST_F(LauncherPosixIntegration, AWaylandSessionNeitherWaitsForWindowsNorStaysForTheirStates) {
    SetEnvironment("WAYLAND_DISPLAY", "wayland-zorvi-test");
    SetEnvironment("XDG_CURRENT_DESKTOP", "sway");
    const fs::path list =
        WriteList("wayland.zrv", WaitedAndNext(HostPath(ZORVI_WAIT_PROBE_PATH),
                                               ProbeSection("Next", "next", "window=max\n"), 4000));
    const std::string logFile = (root_ / "wayland.log").string();
    const LauncherRun run = Launch(list.string(), Lists().string(), {"--log", logFile});
    EXPECT_EQ(run.exitCode, 0);
    const std::vector<ProbeRecord> records = Records();
    ASSERT_EQ(ParamsOf(records), (std::vector<Params>{{"next"}}));
    // Without a wait, the next entry comes long before the waited program ends (4 s).
    EXPECT_LT(records[0].startMs - started_, 2500) << "the launcher waited for the window";
    const std::string log = zorvi::test::ReadBytes(logFile);
    for (const char* line :
         {"[Waited] its window cannot be seen in this Wayland session (sway): the launcher sees "
          "only the windows of programs that run through XWayland; the run goes on",
          "[Next] window=max given up after", "cannot be seen"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line << " in\n" << log;
    }
}

// In a Wayland session without an X display the run's status is one desktop notification, replaced
// in place at each step and closed at the end, on the session bus's notification server.
TEST_F(LauncherPosixIntegration, AWaylandSessionWithoutXShowsTheStatusAsOneNotification) {
    const std::unique_ptr<TestSessionBus> bus = TestSessionBus::Start(root_);
    ASSERT_TRUE(bus) << "dbus-daemon or the tests' notification server did not start";
    const char* display = std::getenv("DISPLAY");
    const std::string previousDisplay = display ? display : "";
    SetEnvironment("DISPLAY", "");
    SetEnvironment("WAYLAND_DISPLAY", "wayland-zorvi-test");
    const fs::path list = WriteList("notified.zrv", "[config]\norder=A,B\nvisible=1\n" +
                                                        ProbeSection("A", "a", Spacing()) +
                                                        ProbeSection("B", "b", Spacing()));
    const LauncherRun run = Launch(list.string());
    SetEnvironment("DISPLAY", previousDisplay);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(ParamsOf(Records()), (std::vector<Params>{{"a"}, {"b"}}));

    // "notify <replaces> <id> <summary>|<body>|<progress>", then "close <id>".
    const std::vector<std::string> calls = bus->NotificationCalls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls.front().rfind("notify 0 1 Zorvi|", 0), 0u) << calls.front();
    bool sawA = false;
    bool sawB = false;
    std::vector<std::string> progress;
    for (std::size_t i = 1; i + 1 < calls.size(); ++i) {
        EXPECT_EQ(calls[i].rfind("notify 1 1 Zorvi|", 0), 0u) << "replaced in place: " << calls[i];
        sawA = sawA || calls[i].find("[A]") != std::string::npos;
        sawB = sawB || calls[i].find("[B]") != std::string::npos;
        const std::string value = calls[i].substr(calls[i].rfind('|') + 1);
        if (progress.empty() || progress.back() != value) progress.push_back(value);
    }
    EXPECT_TRUE(sawA && sawB) << "each entry's step is shown";
    EXPECT_EQ(progress, (std::vector<std::string>{"0", "50"})) << "the bar as the entries begin";
    EXPECT_EQ(calls.back(), "close 1");
}

// A stopped server answers nothing and keeps its connections open. The run still ends within its
// bounds and goes on with the next entry; a stop signal during the wait ends it as at any other
// time; a check of a list returns.
TEST_F(LauncherPosixIntegration, XServerStoppedHoldsUpNeitherTheRunNorAStopSignalNorACheck) {
    const struct {
        const char* name;
        int signal;  // sent during the wait; 0: none
    } cases[] = {{"ToTheEnd", 0}, {"SIGTERM", SIGTERM}};
    for (const auto& c : cases) {
        std::unique_ptr<TestXServer> server = TestXServer::Start();
        if (!server) GTEST_SKIP() << "Xvfb cannot be started";
        const fs::path list = WriteList(
            "stopped.zrv",
            WaitedAndNext(HostPath(ZORVI_WAIT_PROBE_PATH), ProbeSection("Next", c.name), 20000));
        std::atomic<bool> windowShown = false;
        std::atomic<bool> endedSoon = false;
        LauncherActions actions;
        actions.meanwhile = [&](long pid) {
            windowShown = server->AwaitStatusWindowOf(pid, 10000);
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));  // in the wait by now
            server->Stop();
            if (c.signal == 0) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            kill(static_cast<pid_t>(pid), c.signal);
            // Long before the program waited for ends (20 s after its start), though the
            // status window on the stopped server is waited for (5 s at most) and the window
            // watch may be in the middle of a question to the server (2 s at most).
            endedSoon = EndsWithin(pid, 14000);
        };
        const LauncherProcessEnd end = LaunchActing(list, actions);
        EXPECT_TRUE(windowShown) << c.name << ": the launcher did not use the server";
        if (c.signal == 0) {
            EXPECT_EQ(end.exitCode, 0) << c.name;
            EXPECT_EQ(ParamsOf(Records()), (std::vector<Params>{{c.name}}));
        } else {
            EXPECT_EQ(end.signal, c.signal) << c.name;
            EXPECT_TRUE(endedSoon) << c.name << ": the stop signal was not followed at once";
            EXPECT_EQ(ParamsOf(Records()), (std::vector<Params>{{"ToTheEnd"}}))
                << "the entry after the stop was started";
        }
    }

    std::unique_ptr<TestXServer> server = TestXServer::Start();
    if (!server) GTEST_SKIP() << "Xvfb cannot be started";
    server->Stop();
    const fs::path list =
        WriteList("check-stopped.zrv",
                  "[config]\norder=A\nvisible=0\n" + ProbeSection("A", "a", "window=max\n"));
    const LauncherRun check = Launch(list.string(), Lists().string(), {"--check"});
    EXPECT_TRUE(check.finished) << "the check waited for the stopped server";
    EXPECT_EQ(check.exitCode, 0) << check.output << check.errors;
}

// Stopped during a pause, the launcher ends as a run to the end would have: a temporary list is
// deleted and the window goes; then it ends by the signal, for its parent to see. The program
// already started runs on; the next one is never started.
TEST_F(LauncherPosixIntegration, StopSignalDuringAPauseDeletesATemporaryListAndTheWindow) {
    std::unique_ptr<TestXServer> server = TestXServer::Start();
    if (!server) GTEST_SKIP() << "Xvfb cannot be started";
    const struct {
        const char* name;
        int signal;
    } cases[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}};
    std::size_t started = 0;  // probe records so far: one per launcher run
    for (const auto& c : cases) {
        // Now and then, on a busy machine, a launcher's window has not been seen on the test's
        // server (cause not found: the launcher then runs without one). Such a run says nothing
        // about taking the window away, so it is run once more; the second must show it.
        for (int attempt = 1; attempt <= 2; ++attempt) {
            const fs::path list =
                WriteList(std::string(c.name) + ".zrv",
                          "[config]\norder=Started,Never\ntemp=1\n" +
                              ProbeSection("Started", c.name, "pause_after=30000\n") +
                              ProbeSection("Never", "never"));
            std::atomic<long> launcher = 0;
            std::atomic<bool> windowShown = false;
            LauncherActions actions;
            actions.meanwhile = [&](long pid) {
                launcher = pid;
                if (!AwaitRecords(started + 1)) return;  // the launcher is in the long pause
                windowShown = server->AwaitStatusWindowOf(pid, 5000);
                kill(static_cast<pid_t>(pid), c.signal);
            };
            const LauncherProcessEnd end = LaunchActing(list, actions);
            ++started;
            EXPECT_EQ(end.signal, c.signal) << c.name;
            EXPECT_FALSE(fs::exists(list)) << c.name << ": the temporary list is left behind";
            EXPECT_FALSE(server->ShowsStatusWindowOf(launcher)) << c.name;
            if (windowShown) break;
            std::printf("%s, attempt %d: the launcher's window was not seen\n", c.name, attempt);
            EXPECT_LT(attempt, 2) << c.name << ": the launcher's window was not seen twice";
        }
    }
    std::vector<Params> expected;
    for (const Params& p : ParamsOf(Records())) {
        if (expected.empty() || expected.back() != p) expected.push_back(p);
    }
    EXPECT_EQ(expected, (std::vector<Params>{{"SIGTERM"}, {"SIGINT"}, {"SIGHUP"}}))
        << "one record for each run, repeated runs aside";
}

// nohup starts a program with SIGHUP ignored so that it outlives its terminal; the launcher
// keeps it that way.
TEST_F(LauncherPosixIntegration, StopSignalIgnoredAtTheStartStaysIgnored) {
    const fs::path list =
        WriteList("nohup.zrv", "[config]\norder=First,Second\ntemp=1\nvisible=0\n" +
                                   ProbeSection("First", "first", "pause_after=1000\n") +
                                   ProbeSection("Second", "second"));
    LauncherActions actions;
    actions.ignoredSignals = {SIGHUP};
    actions.meanwhile = [&](long pid) {
        if (AwaitRecords(1)) kill(static_cast<pid_t>(pid), SIGHUP);
    };
    const LauncherProcessEnd end = LaunchActing(list, actions);
    EXPECT_EQ(end.signal, 0);
    EXPECT_EQ(end.exitCode, 0);
    EXPECT_EQ(ParamsOf(Records()), (std::vector<Params>{{"first"}, {"second"}}));
    EXPECT_FALSE(fs::exists(list));
}

// A list that is no regular file cannot be read, and the launcher says so without waiting for a
// writer to a fifo.
TEST_F(LauncherPosixIntegration, ListThatIsNoRegularFileRunsNothingAndEndsAtOnce) {
    constexpr int kAtOnceMs = 10000;  // far more than a start takes on a busy machine
    const fs::path fifo = Lists() / "fifo.zrv";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const fs::path folder = Lists() / "folder.zrv";
    fs::create_directories(folder);
    for (const fs::path& list : {fifo, folder}) {
        const LauncherProcessEnd end = LaunchActing(list, {}, kAtOnceMs);
        EXPECT_EQ(end.exitCode, 2) << list;
    }
    EXPECT_TRUE(Records().empty());
}

// A log that is a fifo nobody reads from is said to be no log, and the run goes on without it
// instead of waiting for a reader before its first entry.
TEST_F(LauncherPosixIntegration, LogFifoWithoutAReaderIsRefusedAndTheRunGoesOn) {
    const fs::path fifo = root_ / "log.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const fs::path list =
        WriteList("logged.zrv", "[config]\norder=One\nvisible=0\n" + ProbeSection("One", "one"));
    const LauncherRun run = Launch(list.string(), Lists().string(), {"--log", fifo.string()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.errors.find("the log file " + fifo.string() +
                              " cannot be opened (it is not a regular file); the run goes on"),
              std::string::npos)
        << run.errors;
    EXPECT_EQ(ParamsOf(Records()), (std::vector<Params>{{"one"}}));
}

// Names from a list reach a terminal written out, so that a list cannot command it: in a check's
// report and in a failure's line alike.
TEST_F(LauncherPosixIntegration, NamesFromAListCannotCommandTheTerminal) {
    const std::string name = "Bad\x1b]0;owned\x07";
    const fs::path list = WriteList("hostile.zrv", "[config]\norder=" + name + "\nvisible=0\n[" +
                                                       name + "]\nprogram=/nowhere\n");
    const LauncherRun check = Launch(list.string(), Lists().string(), {"--check"});
    const LauncherRun run = Launch(list.string());
    for (const LauncherRun& r : {check, run}) {
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ((r.output + r.errors).find('\x1b'), std::string::npos) << r.output << r.errors;
        EXPECT_NE((r.output + r.errors).find("[Bad\\x1b]0;owned\\x07]"), std::string::npos)
            << r.output << r.errors;
    }
}

}  // namespace
}  // namespace zorvi::integration::test_launcher_posix_integration
