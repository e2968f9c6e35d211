#pragma once
// What the launch run needs from the system, in narrow parts: files, pauses, memory, and the
// programs it starts. SystemLaunchPlatform puts each on the platform layer; tests put recording
// ones in their place. What the run tells goes to its report (run_report.h), not here.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "launcher/entry_conditions.h"
#include "launcher/start_conditions.h"
#include "platform/desktop_session.h"
#include "platform/file_io.h"
#include "platform/process.h"
#include "platform/program_wait.h"

namespace zorvi::launcher {

// The list's file and the folder it is looked for in.
class LaunchFiles {
public:
    virtual ~LaunchFiles() = default;
    virtual std::optional<std::string> CurrentDirectory() = 0;
    virtual char PathSeparator() const = 0;
    // Whether the list can be read at all, before its keys are read.
    virtual platform::ReadCheck CheckReadable(const std::string& path) = 0;
    virtual void RemoveFile(const std::string& path) = 0;
    // A whole file (a run's record, for --timeline); none when it cannot be read, with why.
    virtual std::optional<std::string> ReadFile(const std::string& path, std::string& error) = 0;
    // Writes the file whole or leaves it as it was; false, with why, when it cannot.
    virtual bool WriteFile(const std::string& path, const std::string& bytes,
                           std::string& error) = 0;
};

// The run's pauses, which a request to stop the launcher ends early.
class RunPauses {
public:
    virtual ~RunPauses() = default;
    // Waits the milliseconds (0 still yields), or less when the launcher is asked to stop. Returns
    // the number of the signal that asked for the stop (then and at every later pause), or none
    // when the pause ran its time.
    virtual std::optional<int> PauseUnlessStopped(int milliseconds) = 0;
};

// An entry's freemem: memory made available before its start.
class MemoryRelease {
public:
    virtual ~MemoryRelease() = default;
    virtual std::uint64_t AvailablePhysicalMemory() = 0;
    virtual void AllocateAndTouch(std::uint64_t bytes) = 0;
};

// Starting the entries' programs, waiting for them, and the states of their windows.
class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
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
    // Begins to follow the desktop's windows before a start whose window is waited for or changed:
    // where a window is known by when it came (a compositor that names no process), one that
    // comes at once must come after the watch has begun.
    virtual void FollowWindows() {}
    // Called at every look of a wait that looks now and then (wait=settled), so that the run can
    // follow the machine's load meanwhile.
    virtual void LookAlongWhileWaiting(std::function<void()> look) { (void)look; }
    // Whether a state asked for has been neither put nor given up yet; each is given up by itself
    // once its time is up.
    virtual bool WindowStatesPending() = 0;
    // Gives up the states still pending and tells what became of each state asked for.
    virtual std::vector<platform::WindowStateOutcome> TakeWindowStates() = 0;
    // Whether windows can be seen and states put on them here.
    virtual platform::WindowStateSupport WindowSupport() = 0;
    // The desktop session that the programs' windows come up in.
    virtual platform::DesktopSession WindowSession() = 0;
};

// The parts a run (and a check, which reads the list as a run does) is given.
struct RunSystem {
    LaunchFiles& files;
    RunPauses& pauses;
    MemoryRelease& memory;
    ProgramStarter& programs;
    // What the entries' conditions ask of the machine; without it every condition holds.
    MachineFacts* machine = nullptr;
    // What the entries' start_when waits for; without it nothing is waited for.
    MachineReadiness* readiness = nullptr;
};

}  // namespace zorvi::launcher
