// start_when=idle for real: the list itself first starts a load (programs that keep every CPU
// busy, or one that writes to the disk) and then an entry that waits for the machine to settle,
// whose start time tells when the run went on. The same table runs on Linux and, in the Windows
// build, under Wine; nothing else runs beside these tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "launcher_fixture.h"
#include "support/temp_folder.h"

namespace zorvi::integration::test_launcher_idle_integration {
namespace {

class LauncherIdleIntegration : public LauncherIntegration {
protected:
    const std::string waitProbe_ = HostPath(ZORVI_WAIT_PROBE_PATH);
};

TEST_F(LauncherIdleIntegration, AnEntryStartsOnceTheLoadBeforeItHasEndedOrAtItsTimeout) {
    const int cpus = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    const struct {
        const char* what;
        const char* load;  // the wait probe's params
        int loads;
        const char* keys;
        bool linuxOnly;
        std::int64_t earliestMs;  // the entry's start after the launcher's
        std::int64_t latestMs;
        const char* logged;
    } cases[] = {
        {"every CPU busy, and as many more programs", "busy 3000 0", 2 * cpus,
         "start_when=idle\nstart_timeout=40000\n", false, 3000, 20000,
         "[After] ready to start after"},
        // Windows tells how busy the disks are only to a program that may read the disk's own
        // counters; Wine not at all.
        {"the disk written to", "write 3000 0", 2, "start_when=idle\nstart_timeout=40000\n", true,
         3000, 20000, "[After] ready to start after"},
        {"a load that outlasts the timeout", "busy 9000 0", 2 * cpus,
         "start_when=idle\nstart_timeout=2500\n", false, 2500, 8000,
         "[After] start_when idle did not come within 2500 ms; it starts anyway"},
    };
    for (const auto& c : cases) {
#ifdef _WIN32
        if (c.linuxOnly) continue;
#endif
        for (const auto& entry : fs::directory_iterator(root_ / "out"))
            fs::remove_all(entry.path());
        const std::string logFile = (root_ / "idle.log").string();
        fs::remove(logFile);
        std::string order;
        std::string sections;
        for (int i = 0; i < c.loads; ++i) {
            const std::string name = "Load" + std::to_string(i);
            order += name + ",";
            sections += "[" + name + "]\nprogram=" + waitProbe_ + "\nparams=" + c.load + "\n";
        }
        const fs::path list =
            WriteList("idle.zrv", "[config]\norder=" + order + "After\nvisible=0\n" + sections +
                                      ProbeSection("After", "after", c.keys));
        const LauncherRun run = Launch(list.string(), Lists().string(), {"--log", logFile});
        EXPECT_EQ(run.exitCode, 0) << c.what;
        const std::vector<ProbeRecord> records = Records();
        ASSERT_EQ(records.size(), 1u) << c.what;
        EXPECT_GE(records[0].startMs - started_, c.earliestMs) << c.what;
        EXPECT_LE(records[0].startMs - started_, c.latestMs) << c.what;
        const std::string log = test::ReadBytes(logFile);
        EXPECT_NE(log.find(c.logged), std::string::npos) << c.what << "\n" << log;
    }
}

}  // namespace
}  // namespace zorvi::integration::test_launcher_idle_integration
