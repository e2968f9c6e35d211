/*
 * One object stands behind the interfaces through which the launcher reaches the system, and
 * System() hands it out under them. Calls that need no more than one platform function are often
 * forwarded right here, the others in the source file. Its state is the window access, the desktop
 * session and a callback for settled waits; the first two are filled on first use, so a run that
 * needs neither asks for neither. FollowWindows() and LookAlongWhileWaiting() prepare for what
 * follows: they have to be called before the waits they are meant for.
 */
#pragma once
// The launcher's parts of the system, on the platform layer of the system it is built for.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/command_dispatch.h"
#include "platform/machine_facts.h"
#include "platform/machine_readiness.h"

namespace zorvi::launcher {

// Where two of the bases declare the same method, the single override here serves both, so a
// change to it reaches the users of each.
class SystemLaunchPlatform final : public LaunchFiles,
                                   public RunPauses,
                                   public MemoryRelease,
                                   public ProgramStarter,
                                   public UserOutput,
                                   public StatusWindows,
                                   public RunLogs,
                                   public LoginLists,
                                   public AutostartSource,
                                   public MachineFacts,
                                   public MachineReadiness {
public:
    // Every part, for the commands to be handed theirs.
    LauncherSystem System() {
        // The same object fills each place, and the places are matched by position, so the order
        // must follow LauncherSystem's members. The pointers lead back to this object, which
        // therefore has to outlive the result and stay where it is.
        return {{*this, *this, *this, *this, this, this}, *this, *this, *this, *this, *this};
    }

    std::optional<std::string> CurrentDirectory() override;
    char PathSeparator() const override;
    platform::ReadCheck CheckReadable(const std::string& path) override;
    void RemoveFile(const std::string& path) override;
    std::optional<std::string> ReadFile(const std::string& path, std::string& error) override;
    bool WriteFile(const std::string& path, const std::string& bytes, std::string& error) override;

    std::optional<int> PauseUnlessStopped(int milliseconds) override;

    std::uint64_t AvailablePhysicalMemory() override;
    void AllocateAndTouch(std::uint64_t bytes) override;

    platform::StartResult StartProcess(const platform::ProcessStart& start) override;
    // Opens the window access ahead of need. The pointer can be dropped because Windows() keeps
    // the object for later calls.
    void FollowWindows() override { Windows(); }
    // Replaces any earlier callback. Whatever it refers to must live until the last settled wait
    // has ended, since it is kept and passed on to each of them.
    void LookAlongWhileWaiting(std::function<void()> look) override {
        lookAlong_ = std::move(look);
    }
    platform::ProgramCheck CheckProgram(const platform::ProcessStart& start) override;
    platform::WaitEnd WaitForProgram(const platform::StartResult& started,
                                     platform::ProgramWait wait, int timeoutMs) override;
    void PutWindowState(const platform::StartResult& started, platform::WindowState state,
                        const std::string& sectionName, int watchMs) override;
    bool WindowStatesPending() override;
    std::vector<platform::WindowStateOutcome> TakeWindowStates() override;
    platform::WindowStateSupport WindowSupport() override;
    platform::DesktopSession WindowSession() override;

    platform::PowerSource Power() override { return platform::CurrentPowerSource(); }
    std::string MachineName() override { return platform::MachineName(); }
    // The machine's name is read anew on each call, and what counts as a match is left to the
    // platform.
    bool IsMachineName(std::string_view name) override {
        return platform::IsMachineName(name, platform::MachineName());
    }
    bool PathExists(const std::string& path) override { return platform::PathExists(path); }
    bool ProgramFileRuns(const std::string& path) override {
        return platform::ProgramFileRuns(path);
    }

    std::int64_t NowMs() override;
    std::optional<platform::LoadCounters> Load() override { return platform::ReadLoadCounters(); }
    platform::Readiness Tray() override { return platform::TrayReady(); }
    platform::Readiness Network() override { return platform::NetworkReady(); }
    platform::Readiness BusName(const std::string& name) override {
        return platform::BusNameOwned(name);
    }

    void ShowText(const std::string& text) override;
    void ReportProblem(const std::string& text) override;

    std::unique_ptr<platform::StatusWindow> OpenStatusWindow(const std::string& firstText) override;

    std::unique_ptr<platform::RunLog> OpenLogFile(const std::string& path,
                                                  std::string& error) override;
    std::unique_ptr<platform::RunLog> OpenSystemLog() override;
    // A record is handed out as a RunLog just as the log file is, but has an opening function of
    // its own.
    std::unique_ptr<platform::RunLog> OpenRecordFile(const std::string& path,
                                                     std::string& error) override {
        return platform::OpenRunRecordFile(path, error);
    }
    std::optional<std::string> RunRecordsFolder(std::string& why) override {
        return platform::RunRecordsFolder(why);
    }
    std::string CanonicalListPath(const std::string& list) override;
    bool MakeFolders(const std::string& path, std::string& error) override {
        return platform::MakeFolders(path, error);
    }
    std::vector<platform::FolderItem> FolderItems(const std::string& path) override {
        return platform::FolderItems(path);
    }
    void RemoveRecord(const std::string& path) override;

    std::vector<system_settings::LoginEntry> LoginEntries() override;
    system_settings::LoginChange AddLoginEntry(
        const std::string& listPath, const system_settings::LoginLogging& logging) override;
    system_settings::LoginChange RemoveLoginEntry(const std::string& listPath) override;

    autostart::AutostartScan AutostartPrograms() override;

private:
    // Opened when first needed: most lists wait for no window.
    platform::ProgramWindows* Windows();

    // Null both before the first opening and after one that gave nothing; windowsOpened_ tells the
    // two apart.
    std::unique_ptr<platform::ProgramWindows> windows_;
    bool windowsOpened_ = false;
    // Empty until the first WindowSession() call, which fills it for the rest of this object's
    // life.
    std::optional<platform::DesktopSession> session_;
    // Empty until LookAlongWhileWaiting() sets it; WaitForProgram() passes it on as it stands.
    std::function<void()> lookAlong_;  // asked once: it may ask the compositor
};

}  // namespace zorvi::launcher
