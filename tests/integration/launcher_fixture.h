#pragma once
// The fixture of the launcher's integration tests: a folder of lists, one for the probes' records
// and a working folder, all taken away after the test.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "launcher_host.h"
#include "probe_records.h"
#include "support/temp_folder.h"

namespace zorvi::integration {

namespace fs = std::filesystem;
using Params = std::vector<std::string>;

inline constexpr int kTimeoutMs = 60000;
inline const std::string kMark = "zorvi-probe-mark-7431";

inline std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

class LauncherIntegration : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root_ / "out");
        fs::create_directories(root_ / "lists");
        fs::create_directories(root_ / "work");
        fs::create_directories(root_ / "captured");
        SetEnvironment("ZORVI_PROBE_OUT", (root_ / "out").string());
        SetEnvironment("ZORVI_PROBE_MARK", kMark);
        // An X11 session (or Windows), wherever the tests run: in a Wayland session the launcher
        // would not wait for windows. Empty counts as unset.
        for (const char* variable : {"WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP",
                                     "SWAYSOCK", "HYPRLAND_INSTANCE_SIGNATURE"}) {
            SetEnvironment(variable, "");
        }
    }

    fs::path Lists() const { return root_ / "lists"; }
    fs::path Work() const { return root_ / "work"; }

    fs::path WriteList(const std::string& name, const std::string& text) {
        const fs::path path = Lists() / name;
        zorvi::test::WriteBytes(path.string(), text);
        return path;
    }

    // A section that starts the probe with these params and keys.
    std::string ProbeSection(const std::string& name, const std::string& params,
                             const std::string& moreKeys = "") const {
        return "[" + name + "]\nprogram=" + probe_ + "\nparams=" + params + "\n" + moreKeys;
    }

    LauncherRun Launch(const std::string& argument) { return Launch(argument, Lists().string()); }
    LauncherRun Launch(const std::string& argument, const std::string& directory,
                       const std::vector<std::string>& options = {}) {
        started_ = NowMs();
        const LauncherRun run = RunLauncher(launcher_, argument, directory, kTimeoutMs,
                                            (root_ / "captured").string(), options);
        EXPECT_TRUE(run.finished) << "the launcher or a started program did not end";
        return run;
    }

    std::vector<ProbeRecord> Records() const { return ReadProbeRecords(root_ / "out"); }

    static std::vector<Params> ParamsOf(const std::vector<ProbeRecord>& records) {
        std::vector<Params> all;
        for (const ProbeRecord& record : records) all.push_back(record.Params());
        return all;
    }

    std::string Spacing() const { return "pause_after=" + std::to_string(StartSpacingMs()) + "\n"; }

    const std::string launcher_ = HostPath(ZORVI_LAUNCHER_PATH);
    const std::string probe_ = HostPath(ZORVI_PROBE_PATH);
    zorvi::test::TempFolder folder_;  // removed with everything in it after the test
    const fs::path root_ = folder_.Path();
    std::int64_t started_ = 0;
};

}  // namespace zorvi::integration
