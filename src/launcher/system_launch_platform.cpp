#include "launcher/system_launch_platform.h"

#include "platform/current_directory.h"
#include "platform/error_output.h"
#include "platform/file_system_style.h"
#include "platform/memory.h"
#include "platform/remove_file.h"
#include "platform/stop_request.h"

namespace zorvi::launcher {

std::optional<std::string> SystemLaunchPlatform::CurrentDirectory() {
    return platform::CurrentDirectory();
}

char SystemLaunchPlatform::PathSeparator() const { return platform::PathSeparator(); }

std::optional<int> SystemLaunchPlatform::Sleep(int milliseconds) {
    return platform::PauseUnlessStopped(milliseconds);
}

std::uint64_t SystemLaunchPlatform::AvailablePhysicalMemory() {
    return platform::AvailablePhysicalMemory();
}

void SystemLaunchPlatform::AllocateAndTouch(std::uint64_t bytes) {
    platform::AllocateAndTouch(bytes);
}

platform::StartResult SystemLaunchPlatform::StartProcess(const platform::ProcessStart& start) {
    return platform::StartProcess(start);
}

void SystemLaunchPlatform::RemoveFile(const std::string& path) { platform::RemoveFile(path); }

platform::ReadCheck SystemLaunchPlatform::CheckReadable(const std::string& path) {
    return platform::CheckReadable(path);
}

void SystemLaunchPlatform::ReportProblem(const std::string& text) {
    platform::WriteErrorLine(text);
}

void SystemLaunchPlatform::CreateStatusWindow(const std::string& firstText) {
    statusWindow_ = platform::OpenStatusWindow(firstText);
}

void SystemLaunchPlatform::SetStatusText(const std::string& text) {
    if (statusWindow_) statusWindow_->SetText(text);
}

void SystemLaunchPlatform::BringStatusToTop() {
    if (statusWindow_) statusWindow_->BringToTop();
}

void SystemLaunchPlatform::DestroyStatusWindow() { statusWindow_.reset(); }

}  // namespace zorvi::launcher
