/*
 * Carries out the launcher's calls on the system, handing nearly all of them straight to platform
 * and system_settings functions. What it adds is a little state for windows: Windows() opens the
 * window access on the first call that needs it and keeps the result, while WindowStatesPending()
 * and TakeWindowStates() look only at what is already open. A state is therefore asked for with
 * PutWindowState() first and its outcome collected afterwards. ReadFile(), WriteFile() and
 * AddLoginEntry() turn failures into text for the caller.
 */
#include "launcher/system_launch_platform.h"

#include <chrono>

#include "system_settings/autostart_programs.h"
#include "launcher/run_messages.h"
#include "platform/current_directory.h"
#include "platform/file_io.h"
#include "platform/user_output.h"
#include "platform/file_system_style.h"
#include "platform/memory.h"
#include "platform/remove_file.h"
#include "platform/stop_request.h"
#include "platform/this_program.h"

namespace zorvi::launcher {

std::optional<std::string> SystemLaunchPlatform::CurrentDirectory() {
    return platform::CurrentDirectory();
}

char SystemLaunchPlatform::PathSeparator() const { return platform::PathSeparator(); }

std::optional<int> SystemLaunchPlatform::PauseUnlessStopped(int milliseconds) {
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

// Counts from the steady clock's own starting point, which is no date, so only the difference
// between two readings means anything. Setting the system's time does not move it. Parts of a
// millisecond are cut off: 1,999,999 ns gives 1.
std::int64_t SystemLaunchPlatform::NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

platform::ProgramCheck SystemLaunchPlatform::CheckProgram(const platform::ProcessStart& start) {
    return platform::CheckProgram(start);
}

// Only the wait for a window needs the window access, and only the settled wait is given
// lookAlong_. With None nothing is waited for and a default WaitEnd comes back.
platform::WaitEnd SystemLaunchPlatform::WaitForProgram(const platform::StartResult& started,
                                                       platform::ProgramWait wait, int timeoutMs) {
    switch (wait) {
        case platform::ProgramWait::Window:
            return platform::WaitForWindow(Windows(), started, timeoutMs);
        case platform::ProgramWait::Exit: return platform::WaitForExit(started, timeoutMs);
        case platform::ProgramWait::Settled:
            return platform::WaitUntilSettled(started, timeoutMs, lookAlong_);
        case platform::ProgramWait::None: break;
    }
    return {};
}

// The time limit is fixed here: with watchMs at 5000 it lies five seconds after this call, not
// after the program's start. Where no window access can be had the request is dropped silently;
// WindowSupport() tells a caller so beforehand.
void SystemLaunchPlatform::PutWindowState(const platform::StartResult& started,
                                          platform::WindowState state,
                                          const std::string& sectionName, int watchMs) {
    if (platform::ProgramWindows* windows = Windows()) {
        windows->PutStateWhenShown(
            started, state, sectionName,
            std::chrono::steady_clock::now() + std::chrono::milliseconds(watchMs));
    }
}

// A run that asked for no state has opened nothing to look at.
bool SystemLaunchPlatform::WindowStatesPending() { return windows_ && windows_->StatesPending(); }

// Looks at windows_ and not at Windows(), so that collecting outcomes never opens the window
// access.
std::vector<platform::WindowStateOutcome> SystemLaunchPlatform::TakeWindowStates() {
    if (!windows_) return {};
    return windows_->TakeStates();
}

// Opens the window access if that has not been tried yet, so the answer is a real one even before
// the first program.
platform::WindowStateSupport SystemLaunchPlatform::WindowSupport() {
    platform::ProgramWindows* windows = Windows();
    return windows ? windows->StateSupport() : platform::WindowStateSupport::NoDisplay;
}

// The session is asked for once and kept, so a change after the first call is not seen.
platform::DesktopSession SystemLaunchPlatform::WindowSession() {
    if (!session_) session_ = platform::CurrentDesktopSession();
    return *session_;
}

// windowsOpened_ is kept apart from windows_ because opening can give null: testing the pointer
// alone would try again on each call. The object stays owned here, so callers must not delete it.
platform::ProgramWindows* SystemLaunchPlatform::Windows() {
    if (!windowsOpened_) {
        windows_ = platform::OpenProgramWindows();
        windowsOpened_ = true;
    }
    return windows_.get();
}

void SystemLaunchPlatform::RemoveFile(const std::string& path) { platform::RemoveFile(path); }

std::optional<std::string> SystemLaunchPlatform::ReadFile(const std::string& path,
                                                          std::string& error) {
    platform::FileContents contents = platform::ReadWholeFile(path);
    if (contents.readable) return std::move(contents.bytes);
    // The failed read gives no reason here, so the path is looked at a second time to find one.
    // That look can find nothing wrong, for instance when the file has changed in between, hence
    // the general text. On success error is left untouched.
    const platform::ReadCheck check = platform::CheckReadable(path);
    error = check.problem == platform::ReadProblem::None ? std::string("it cannot be read")
                                                         : UnreadableListText(path, check);
    return std::nullopt;
}

bool SystemLaunchPlatform::WriteFile(const std::string& path, const std::string& bytes,
                                     std::string& error) {
    platform::FileError failure;
    if (platform::ReplaceFileAtomically(path, bytes, failure)) return true;
    error = failure.text;
    return false;
}

platform::ReadCheck SystemLaunchPlatform::CheckReadable(const std::string& path) {
    return platform::CheckReadable(path);
}

void SystemLaunchPlatform::ReportProblem(const std::string& text) {
    platform::WriteErrorLine(text);
}

std::unique_ptr<platform::RunLog> SystemLaunchPlatform::OpenLogFile(const std::string& path,
                                                                    std::string& error) {
    return platform::OpenRunLogFile(path, error);
}

std::unique_ptr<platform::RunLog> SystemLaunchPlatform::OpenSystemLog() {
    return platform::OpenSystemRunLog();
}

void SystemLaunchPlatform::ShowText(const std::string& text) { platform::WriteOutputText(text); }

autostart::AutostartScan SystemLaunchPlatform::AutostartPrograms() {
    return system_settings::AutostartPrograms();
}

std::string SystemLaunchPlatform::CanonicalListPath(const std::string& list) {
    return platform::CanonicalPath(list);
}

void SystemLaunchPlatform::RemoveRecord(const std::string& path) { platform::RemoveFile(path); }

std::vector<system_settings::LoginEntry> SystemLaunchPlatform::LoginEntries() {
    return system_settings::LoginEntries();
}

system_settings::LoginChange SystemLaunchPlatform::AddLoginEntry(
    const std::string& listPath, const system_settings::LoginLogging& logging) {
    const std::string launcher = platform::ThisProgramPath();
    // The login entry has to name the program to start, so without a path nothing is registered
    // and the caller gets a change that carries only the error.
    if (launcher.empty()) {
        system_settings::LoginChange change;
        change.error = "the launcher's own path cannot be found";
        return change;
    }
    return system_settings::AddLoginEntry(launcher, listPath, logging);
}

system_settings::LoginChange SystemLaunchPlatform::RemoveLoginEntry(const std::string& listPath) {
    return system_settings::RemoveLoginEntry(listPath);
}

std::unique_ptr<platform::StatusWindow> SystemLaunchPlatform::OpenStatusWindow(
    const std::string& firstText) {
    return platform::OpenStatusWindow(firstText);
}

}  // namespace zorvi::launcher
