#include "editor/desktop_system.h"

#include "platform/autostart_programs.h"
#include "platform/desktop_open.h"
#include "platform/file_io.h"
#include "platform/file_system_style.h"
#include "platform/login_setting.h"
#include "platform/remove_file.h"
#include "platform/temp_directory.h"

namespace zorvi::editor {

DesktopSystem::DesktopSystem() : launcher_(platform::LauncherBesideThisProgram()) {}

DesktopSystem::DesktopSystem(std::string launcher) : launcher_(std::move(launcher)) {}

char DesktopSystem::PathSeparator() const { return platform::PathSeparator(); }

std::string DesktopSystem::ProgramFileFilter() const { return platform::ProgramFileFilter(); }

std::string DesktopSystem::TemporaryDirectory() {
    return platform::FolderClosedToOthers(platform::TemporaryDirectory());
}

platform::NewFileResult DesktopSystem::CreateNewFile(const std::string& path,
                                                     const std::string& bytes,
                                                     platform::FileError& error) {
    return platform::CreateNewFile(path, bytes, error);
}

void DesktopSystem::RemoveFile(const std::string& path) { platform::RemoveFile(path); }

platform::ListOpening DesktopSystem::OpenLaunchList(const std::string& path) {
    return platform::OpenLaunchList(path, launcher_);
}

platform::SettingRead DesktopSystem::ReadLanguageSetting() {
    return platform::ReadMachineSetting(kSettingsProgram, kLanguageFileSetting);
}

platform::SettingWrite DesktopSystem::WriteLanguageSetting(const std::string& path) {
    return platform::WriteMachineSetting(kSettingsProgram, kLanguageFileSetting, path);
}

bool DesktopSystem::SamePath(const std::string& a, const std::string& b) const {
    return platform::SamePath(a, b);
}

std::string DesktopSystem::CanonicalPath(const std::string& path) const {
    return platform::CanonicalPath(path);
}

std::vector<platform::LoginEntry> DesktopSystem::LoginEntries() { return platform::LoginEntries(); }

platform::LoginChange DesktopSystem::AddLoginEntry(const std::string& listPath) {
    // An entry runs the list's file: for a file that is not there it would start nothing.
    const platform::ReadCheck check = platform::CheckReadable(listPath);
    if (check.problem != platform::ReadProblem::None) return {false, {}, check.systemText, {}};
    const platform::LoginLauncher launcher = platform::FindLoginLauncher(launcher_);
    if (launcher.path.empty()) return {false, {}, launcher.error, {}};
    return platform::AddLoginEntry(launcher.path, listPath);
}

platform::LoginChange DesktopSystem::RemoveLoginEntry(const std::string& listPath) {
    return platform::RemoveLoginEntry(listPath);
}

autostart::AutostartScan DesktopSystem::AutostartPrograms() {
    return platform::AutostartPrograms();
}

platform::TurnedOff DesktopSystem::TurnOffAutostartEntry(const autostart::AutostartProgram& entry) {
    return platform::TurnOffAutostartEntry(entry);
}

}  // namespace zorvi::editor
