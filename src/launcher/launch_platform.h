#pragma once
// What the launch run needs from the system. SystemLaunchPlatform puts it on the platform layer;
// tests put a recording implementation in its place.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "autostart/autostart_import.h"
#include "platform/file_io.h"
#include "system_settings/login_setting.h"
#include "platform/process.h"
#include "platform/program_wait.h"

namespace zorvi::launcher {

class LaunchPlatform {
public:
    virtual ~LaunchPlatform() = default;

    virtual std::optional<std::string> CurrentDirectory() = 0;
    virtual char PathSeparator() const = 0;
    // Waits the milliseconds (0 still yields), or less when the launcher is asked to stop. Returns
    // the number of the signal that asked for the stop (then and at every later pause), or none
    // when the pause ran its time.
    virtual std::optional<int> Sleep(int milliseconds) = 0;
    virtual std::uint64_t AvailablePhysicalMemory() = 0;
    virtual void AllocateAndTouch(std::uint64_t bytes) = 0;
    virtual platform::StartResult StartProcess(const platform::ProcessStart& start) = 0;
    // What a start would meet, without starting anything.
    virtual platform::ProgramCheck CheckProgram(const platform::ProcessStart& start) = 0;
    // Waits, at most timeoutMs, for a started program's first top-level window or for its end, or
    // until the launcher is asked to stop.
    virtual platform::WaitEnd WaitForProgram(const platform::StartResult& started,
                                             platform::ProgramWait wait, int timeoutMs) = 0;
    // Puts the state on the started program's first top-level window once it shows one, without
    // holding up the run, for at most watchMs. Nothing is left to do where the start passed the
    // state on (Windows).
    virtual void PutWindowState(const platform::StartResult& started, platform::WindowState state,
                                const std::string& sectionName, int watchMs) = 0;
    // Whether a state asked for has been neither put nor given up yet; each is given up by itself
    // once its time is up.
    virtual bool WindowStatesPending() = 0;
    // Gives up the states still pending and tells what became of each state asked for.
    virtual std::vector<platform::WindowStateOutcome> TakeWindowStates() = 0;
    // Whether windows can be seen and states put on them here.
    virtual platform::WindowStateSupport WindowSupport() = 0;
    virtual void RemoveFile(const std::string& path) = 0;
    // Whether the list can be read at all, before its keys are read.
    virtual platform::ReadCheck CheckReadable(const std::string& path) = 0;
    // One line about something that went wrong, for the user to read afterwards: on standard
    // error where there is one.
    virtual void ReportProblem(const std::string& text) = 0;
    // The logs asked for on the command line. False, with error set to the system's words, when
    // the file cannot be opened; false when the system has no log of its own.
    virtual bool OpenLogFile(const std::string& path, std::string& error) = 0;
    virtual bool OpenSystemLog() = 0;
    // One step of the run, for the logs that are open (problems reach them through ReportProblem).
    virtual void LogStep(const std::string& text) = 0;
    // Whether a log is open, so that a run without one does not compose its steps.
    virtual bool Logging() const = 0;
    // The lists that run at login; an entry added runs this launcher with the logs asked for.
    virtual std::vector<system_settings::LoginEntry> LoginEntries() = 0;
    virtual system_settings::LoginChange AddLoginEntry(
        const std::string& listPath, const system_settings::LoginLogging& logging) = 0;
    virtual system_settings::LoginChange RemoveLoginEntry(const std::string& listPath) = 0;
    // The programs that the desktop starts at login by itself
    // (system_settings/autostart_programs.h).
    virtual autostart::AutostartScan AutostartPrograms() = 0;
    // Text the user asked for (the usage, the version, a check's report): on standard output.
    virtual void ShowText(const std::string& text) = 0;

    virtual void CreateStatusWindow(const std::string& firstText) = 0;
    virtual void SetStatusText(const std::string& text) = 0;
    virtual void BringStatusToTop() = 0;
    virtual void DestroyStatusWindow() = 0;
};

}  // namespace zorvi::launcher
