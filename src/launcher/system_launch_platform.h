#pragma once
// The launch run's services from the platform layer of the system the launcher is built for.

#include <memory>
#include <vector>

#include "launcher/launch_platform.h"
#include "platform/run_log.h"
#include "platform/status_window.h"

namespace zorvi::launcher {

class SystemLaunchPlatform final : public LaunchPlatform {
public:
    std::optional<std::string> CurrentDirectory() override;
    char PathSeparator() const override;
    std::optional<int> Sleep(int milliseconds) override;
    std::uint64_t AvailablePhysicalMemory() override;
    void AllocateAndTouch(std::uint64_t bytes) override;
    platform::StartResult StartProcess(const platform::ProcessStart& start) override;
    platform::ProgramCheck CheckProgram(const platform::ProcessStart& start) override;
    platform::WaitEnd WaitForProgram(const platform::StartResult& started,
                                     platform::ProgramWait wait, int timeoutMs) override;
    void PutWindowState(const platform::StartResult& started, platform::WindowState state,
                        const std::string& sectionName, int watchMs) override;
    bool WindowStatesPending() override;
    std::vector<platform::WindowStateOutcome> TakeWindowStates() override;
    platform::WindowStateSupport WindowSupport() override;
    void RemoveFile(const std::string& path) override;
    platform::ReadCheck CheckReadable(const std::string& path) override;
    void ReportProblem(const std::string& text) override;
    void ShowText(const std::string& text) override;
    std::vector<system_settings::LoginEntry> LoginEntries() override;
    autostart::AutostartScan AutostartPrograms() override;
    system_settings::LoginChange AddLoginEntry(
        const std::string& listPath, const system_settings::LoginLogging& logging) override;
    system_settings::LoginChange RemoveLoginEntry(const std::string& listPath) override;
    bool OpenLogFile(const std::string& path, std::string& error) override;
    bool OpenSystemLog() override;
    void LogStep(const std::string& text) override;
    bool Logging() const override { return !logs_.empty(); }

    void CreateStatusWindow(const std::string& firstText) override;
    void SetStatusText(const std::string& text) override;
    void BringStatusToTop() override;
    void DestroyStatusWindow() override;

private:
    void WriteToLogs(const std::string& text, bool failure);
    // Opened when first needed: most lists wait for no window.
    platform::ProgramWindows* Windows();

    std::unique_ptr<platform::StatusWindow> statusWindow_;
    std::vector<std::unique_ptr<platform::RunLog>> logs_;
    std::unique_ptr<platform::ProgramWindows> windows_;
    bool windowsOpened_ = false;
};

}  // namespace zorvi::launcher
