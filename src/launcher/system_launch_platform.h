#pragma once
// The launch run's services from the platform layer of the system the launcher is built for.

#include <memory>

#include "launcher/launch_platform.h"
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
    void RemoveFile(const std::string& path) override;
    platform::ReadCheck CheckReadable(const std::string& path) override;
    void ReportProblem(const std::string& text) override;

    void CreateStatusWindow(const std::string& firstText) override;
    void SetStatusText(const std::string& text) override;
    void BringStatusToTop() override;
    void DestroyStatusWindow() override;

private:
    std::unique_ptr<platform::StatusWindow> statusWindow_;
};

}  // namespace zorvi::launcher
