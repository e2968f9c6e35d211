// The launcher waiting for a started program's window or end, for real: a wait probe that shows
// a window or ends after a delay, and a probe entry after it whose start time tells when the run
// went on. The same table runs on Linux (X11) and, in the Windows build, under Wine.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "launcher_fixture.h"
#include "support/temp_folder.h"

namespace zorvi::integration::test_launcher_wait_integration {
namespace {

class LauncherWaitIntegration : public LauncherIntegration {
protected:
    std::string WaitSection(const std::string& name, const std::string& params,
                            const std::string& keys) const {
        return "[" + name + "]\nprogram=" + waitProbe_ + "\nparams=" + params + "\n" + keys;
    }

    // When each window of a wait probe was on the screen, earliest first.
    std::vector<std::int64_t> ShownTimes() const {
        std::vector<std::int64_t> times;
        for (const auto& entry : fs::directory_iterator(root_ / "out")) {
            if (entry.path().extension() != ".shown") continue;
            std::ifstream file(entry.path());
            std::int64_t time = 0;
            if (file >> time) times.push_back(time);
        }
        std::sort(times.begin(), times.end());
        return times;
    }

    const std::string waitProbe_ = HostPath(ZORVI_WAIT_PROBE_PATH);
};

bool WindowsCanBeShown() {
#ifdef _WIN32
    return true;
#else
    return std::getenv("DISPLAY") != nullptr;
#endif
}

// Each case: a first entry that is waited for, then a probe "after" whose start tells when the
// run went on, at least earliestMs and at most latestMs after the launcher's start (or after the
// window was shown, for windowFirst).
TEST_F(LauncherWaitIntegration, TheRunGoesOnWhenTheProgramHasShownItsWindowOrEndedOrTheTimeIsUp) {
    const struct {
        const char* what;
        const char* params;
        const char* keys;
        bool needsWindows;
        bool windowFirst;
        std::int64_t earliestMs;
        std::int64_t latestMs;
        const char* logged;
    } cases[] = {
        {"end with a code", "exit 800 3", "wait=exit\n", false, false, 800, 20000,
         "[Waited] ended with exit code 3"},
        {"end not in time", "exit 2500 0", "wait=exit\nwait_timeout=400\n", false, false, 400, 2400,
         "[Waited] still runs after 400 ms; the run goes on"},
        {"window", "window 700 1500", "wait=window\n", true, true, 0, 20000,
         "[Waited] its window is shown"},
        {"window from a child", "window 700 1500 child", "wait=window\n", true, true, 0, 20000,
         "[Waited] its window is shown"},
        {"window without its process id", "window 700 1500 nopid", "wait=window\n", true, true, 0,
         20000, "[Waited] its window is shown"},
        {"no window in time", "none 2500", "wait=window\nwait_timeout=400\n", true, false, 400,
         2400, "[Waited] no window within 400 ms; the run goes on"},
        {"ended without a window", "exit 300 4", "wait=window\n", true, false, 300, 20000,
         "[Waited] ended with exit code 4 without showing a window"},
        // Settled: no more than a tenth of a CPU over the last second, so not before 0.9 s
        // after the work ends.
        {"settled after its work", "busy 1500 4000", "wait=settled\n", false, false, 2400, 20000,
         "[Waited] has settled"},
        {"settled once the child it started is done", "busy 1500 4000 child", "wait=settled\n",
         false, false, 2400, 20000, "[Waited] has settled"},
        {"at rest from the start", "none 4000", "wait=settled\n", false, false, 900, 20000,
         "[Waited] has settled"},
        {"never settles in time", "busy 5000 0", "wait=settled\nwait_timeout=1500\n", false, false,
         1500, 4900, "[Waited] has not settled within 1500 ms; the run goes on"},
        {"ends while still at work", "busy 600 0", "wait=settled\n", false, false, 600, 20000,
         "[Waited] ended with exit code 0 (nothing of it runs any more)"},
    };
    for (const auto& c : cases) {
        if (c.needsWindows && !WindowsCanBeShown()) continue;
        for (const auto& entry : fs::directory_iterator(root_ / "out")) fs::remove(entry.path());
        const std::string logFile = (root_ / "wait.log").string();
        fs::remove(logFile);
        const fs::path list = WriteList("wait.zrv", "[config]\norder=Waited,After\nvisible=0\n" +
                                                        WaitSection("Waited", c.params, c.keys) +
                                                        ProbeSection("After", "after"));
        const LauncherRun run = Launch(list.string(), Lists().string(), {"--log", logFile});
        EXPECT_EQ(run.exitCode, 0) << c.what;
        const std::vector<ProbeRecord> records = Records();
        ASSERT_EQ(records.size(), 1u) << c.what;
        std::int64_t from = started_;
        if (c.windowFirst) {
            const std::vector<std::int64_t> shown = ShownTimes();
            ASSERT_EQ(shown.size(), 1u) << c.what << ": the window was not shown";
            from = shown.front();
        }
        EXPECT_GE(records[0].startMs - from, c.earliestMs) << c.what;
        EXPECT_LE(records[0].startMs - from, c.latestMs) << c.what;
        const std::string log = test::ReadBytes(logFile);
        EXPECT_NE(log.find(c.logged), std::string::npos) << c.what << "\n" << log;
    }
}

// --record for real: the record holds when the waited-for window came, and each run's record
// replaces the one before.
TEST_F(LauncherWaitIntegration, TheRecordHoldsWhenTheWindowCame) {
    if (!WindowsCanBeShown()) GTEST_SKIP() << "no display to show a window on";
    const std::string record = (root_ / "run.json").string();
    test::WriteBytes(record, "an older record\n");
    const fs::path list =
        WriteList("record.zrv", "[config]\norder=Waited,After\nvisible=0\n" +
                                    WaitSection("Waited", "window 700 1500", "wait=window\n") +
                                    ProbeSection("After", "after"));
    const LauncherRun run = Launch(list.string(), Lists().string(), {"--record", record});
    EXPECT_EQ(run.exitCode, 0);
    const std::string text = test::ReadBytes(record);
    EXPECT_EQ(text.find("an older record"), std::string::npos);
    EXPECT_EQ(text.rfind("{\"t\":0.000,\"event\":\"record\",\"version\":1,", 0), 0u) << text;
    const std::string shown =
        ",\"event\":\"wait_ended\",\"entry\":\"Waited\",\"for\":\"window\",\"how\":\"done\"}";
    const std::size_t at = text.find(shown);
    ASSERT_NE(at, std::string::npos) << text;
    const std::size_t lineStart = text.rfind("{\"t\":", at);
    const double seconds = std::stod(text.substr(lineStart + 5, at - lineStart - 5));
    EXPECT_GE(seconds, 0.7) << text;
    EXPECT_LT(seconds, 20.0) << text;
    EXPECT_NE(text.find("\"event\":\"ended\",\"exit_code\":0}\n"), std::string::npos) << text;
#ifndef _WIN32
    // Every line is JSON to a reader that is not ours.
    const std::string parse =
        "python3 -c 'import json, sys; [json.loads(l) for l in open(sys.argv[1])]' " + record;
    EXPECT_EQ(std::system(parse.c_str()), 0) << text;
    // Its picture is well-formed XML, with the window in it.
    const std::string picture = (root_ / "run.svg").string();
    const std::string draw =
        launcher_ + " --timeline " + record + " -o " + picture + " && xmllint --noout " + picture;
    EXPECT_EQ(std::system(draw.c_str()), 0);
    EXPECT_NE(test::ReadBytes(picture).find("window shown at"), std::string::npos);
#endif
}

}  // namespace
}  // namespace zorvi::integration::test_launcher_wait_integration
