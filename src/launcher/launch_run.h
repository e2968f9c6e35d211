#pragma once
// The launcher's run: read a launch list and start its entries one after another. It takes what it
// needs from the system through RunSystem and tells each step to its report.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "launcher/launch_list.h"
#include "launcher/launcher_end.h"
#include "launcher/run_report.h"
#include "launcher/run_system.h"

namespace zorvi::launcher {

// How long the launcher looks for a started program's first window to put its window state on, when
// the start cannot pass the state on (X11): programs that start at login are often slow to show
// one. A wait for the window that is longer extends it.
inline constexpr std::int32_t kWindowStateWatchMs = 30'000;
// How often the end of a run looks whether the window states still pending have been settled.
inline constexpr std::int32_t kWindowStateLookMs = 10;

// The least time a failed start stays in the status window, so that someone watching can read it.
inline constexpr std::int32_t kShortestFailureShownMs = 1000;

// The whole run. A stop asked during a pause ends it there, the way the last entry would have:
// a temporary list is deleted, then the status window goes. The programs started so far run on.
LauncherEnd RunLauncher(std::string_view commandTail, const RunSystem& system, RunReport& report,
                        const ListOpener& open, std::size_t listWords = 1);

struct EntryValues;

// The steps for the entries of one list.
class LaunchRun {
public:
    LaunchRun(const RunSystem& system, RunReport& report, LaunchList& list, std::string listPath,
              bool statusShown)
        : system_(system),
          report_(report),
          list_(list),
          listPath_(std::move(listPath)),
          statusShown_(statusShown),
          unseenDesktop_(platform::UnseenDesktop(system.programs.WindowSession())) {
        if (system.readiness != nullptr) {
            calm_.emplace(*system.readiness);
            system.programs.LookAlongWhileWaiting([this] { calm_->Look(); });
        }
    }
    ~LaunchRun() { system_.programs.LookAlongWhileWaiting({}); }
    LaunchRun(const LaunchRun&) = delete;
    LaunchRun& operator=(const LaunchRun&) = delete;

    void RunSection(const std::string& sectionName);
    // The signal that ended a pause or a wait early; once there is one, no more entries are to
    // run.
    std::optional<int> StopSignal() const { return stopSignal_; }
    // How many entries could not be started so far.
    int FailedStarts() const { return failedStarts_; }
    // The desktop whose programs' windows cannot all be seen (a Wayland session); empty where
    // they can.
    const std::string& UnseenDesktop() const { return unseenDesktop_; }

private:
    // False when a stop was asked during the pause.
    bool PauseUnlessStopped(std::int32_t milliseconds, const std::string& sectionName);
    void FreeMemory(std::int16_t megabytes, const std::string& sectionName);
    // Waits until the entry's start_when holds, at most its start_timeout. False when a stop was
    // asked meanwhile.
    bool AwaitStartConditions(const EntryValues& entry, const std::string& sectionName);
    // Waits for the started program as the entry asks. False when a stop was asked meanwhile;
    // holdFailure is set to the least time the status shows an end the user would take as a
    // failure.
    bool WaitForProgram(const EntryValues& entry, const platform::StartResult& started,
                        const std::string& sectionName, std::int32_t& holdFailure);
    void NoteStop(std::optional<int> signal);

    RunSystem system_;
    RunReport& report_;
    LaunchList& list_;
    std::string listPath_;
    bool statusShown_;
    std::string unseenDesktop_;
    std::optional<int> stopSignal_;
    int failedStarts_ = 0;
    // The machine's load through the run, for start_when=idle; none without the machine's word.
    std::optional<MachineCalm> calm_;
};

}  // namespace zorvi::launcher
