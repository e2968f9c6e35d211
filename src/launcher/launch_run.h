#pragma once
// The launcher's run: read a launch list and start its entries one after another.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "launcher/launch_list.h"
#include "launcher/launch_platform.h"
#include "launcher/launcher_command.h"
#include "zorvi/version.h"

namespace zorvi::launcher {

inline constexpr std::string_view kFirstStatusText =
    "Zorvi " ZORVI_VERSION_TEXT " is now working...";

// The list path for the command-line text (list_format::ListPathFor with the platform's separator
// and current directory). None when a bare file name meets a current directory that cannot be read.
std::optional<std::string> ResolveListPath(std::string_view commandTail, LaunchPlatform& platform);

using ListOpener = std::function<std::unique_ptr<LaunchList>(const std::string& path)>;

// The launcher's exit codes besides 0 (every enabled entry started) and 128 + a signal's number.
inline constexpr int kExitNoCurrentDirectory = 1;
// No list given, the list unreadable, an entry not started, a wrong command line, a check's
// problem.
inline constexpr int kExitSomethingFailed = 2;

// How long the launcher looks for a started program's first window to put its window state on, when
// the start cannot pass the state on (X11): programs that start at login are often slow to show
// one. A wait for the window that is longer extends it.
inline constexpr std::int32_t kWindowStateWatchMs = 30'000;
// How often the end of a run looks whether the window states still pending have been settled.
inline constexpr std::int32_t kWindowStateLookMs = 10;

// The least time a failed start stays in the status window, so that someone watching can read it.
inline constexpr std::int32_t kShortestFailureShownMs = 1000;

struct LauncherEnd {
    // kExitNoCurrentDirectory when the current directory was needed and could not be read;
    // 128 + the signal's number after a stop, as a shell gives it for a program that a signal
    // ended; kExitSomethingFailed when the list could not be read or an entry could not be
    // started; else 0.
    int exitCode = 0;
    // The signal that stopped the run early, to end the process with once it has cleaned up.
    std::optional<int> stopSignal;
};

// The path of the list that the command line names, once it is known to be readable; else none,
// the user has been told why, and end says how the launcher ends.
struct ReadableList {
    std::optional<std::string> path;
    LauncherEnd end;
};
// listWords: how many command-line words made the name; with more than one, a missing file is
// told with the reminder that the words were one name.
ReadableList FindReadableList(std::string_view listText, LaunchPlatform& platform,
                              std::size_t listWords = 1);

// What the command line asks for: the usage, the version, a refusal of a wrong command line, a
// check of the list, or its run.
LauncherEnd RunCommand(const LauncherCommand& command, CommandLineStyle style,
                       LaunchPlatform& platform, const ListOpener& open);

// The whole run. A stop asked during a pause ends it there, the way the last entry would have:
// a temporary list is deleted, then the status window goes. The programs started so far run on.
LauncherEnd RunLauncher(std::string_view commandTail, LaunchPlatform& platform,
                        const ListOpener& open, std::size_t listWords = 1);

struct EntryValues;

// The steps for the entries of one list.
class LaunchRun {
public:
    LaunchRun(LaunchPlatform& platform, LaunchList& list, std::string listPath, bool statusShown)
        : platform_(platform),
          list_(list),
          listPath_(std::move(listPath)),
          statusShown_(statusShown) {}

    void RunSection(const std::string& sectionName);
    void FreeMemory(std::int16_t megabytes, const std::string& itemSuffix);
    // The signal that ended a pause early; once there is one, no more entries are to run.
    std::optional<int> StopSignal() const { return stopSignal_; }
    // How many entries could not be started so far.
    int FailedStarts() const { return failedStarts_; }
    // Does nothing unless the status window is shown.
    void ShowStatus(const std::string& text, bool bringToTop);

private:
    // False when a stop was asked during the pause.
    bool Pause(std::int32_t milliseconds);
    // Waits for the started program as the entry asks. False when a stop was asked meanwhile;
    // holdFailure is set to the least time the status shows an end the user would take as a
    // failure.
    bool WaitForProgram(const EntryValues& entry, const platform::StartResult& started,
                        const std::string& sectionName, std::int32_t& holdFailure);
    void BringStatusToTop();

    LaunchPlatform& platform_;
    LaunchList& list_;
    std::string listPath_;
    bool statusShown_;
    std::optional<int> stopSignal_;
    int failedStarts_ = 0;
};

}  // namespace zorvi::launcher
