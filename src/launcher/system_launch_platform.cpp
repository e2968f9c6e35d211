#include "launcher/system_launch_platform.h"

#include "platform/current_directory.h"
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

void SystemLaunchPlatform::StartProcess(const platform::ProcessStart& start) {
    platform::StartProcess(start);
}

void SystemLaunchPlatform::RemoveFile(const std::string& path) { platform::RemoveFile(path); }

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
