/*
 * Carries out the editor's requests to the system by handing each one to a platform or
 * system_settings function and returning that function's answer. The launcher's path is the one
 * piece of state: set at construction, it is read when a list is opened and when a login entry is
 * added. Failures go back to the caller in results or out parameters, and no message is shown
 * here. Adding a login entry is the one request with checks of its own.
 */
#include "editor/desktop_system.h"

#include "system_settings/autostart_programs.h"
#include "platform/desktop_open.h"
#include "platform/file_io.h"
#include "platform/file_system_style.h"
#include "platform/local_time.h"
#include "platform/records_folder.h"
#include "system_settings/login_setting.h"
#include "platform/remove_file.h"
#include "platform/temp_directory.h"

namespace zorvi::editor {

DesktopSystem::DesktopSystem() : launcher_(platform::LauncherBesideThisProgram()) {}

DesktopSystem::DesktopSystem(std::string launcher) : launcher_(std::move(launcher)) {}

// The platform:: prefix matters wherever both functions share a name: a bare PathSeparator() would
// find this method and call itself without end.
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

// Reading and writing must use the same two names, or a stored path would not be found again.
system_settings::SettingRead DesktopSystem::ReadLanguageSetting() {
    return system_settings::ReadMachineSetting(kSettingsProgram, kLanguageFileSetting);
}

system_settings::SettingWrite DesktopSystem::WriteLanguageSetting(const std::string& path) {
    return system_settings::WriteMachineSetting(kSettingsProgram, kLanguageFileSetting, path);
}

bool DesktopSystem::SamePath(const std::string& a, const std::string& b) const {
    return platform::SamePath(a, b);
}

std::string DesktopSystem::CanonicalPath(const std::string& path) const {
    return platform::CanonicalPath(path);
}

std::vector<system_settings::LoginEntry> DesktopSystem::LoginEntries() {
    return system_settings::LoginEntries();
}

system_settings::LoginChange DesktopSystem::AddLoginEntry(const std::string& listPath) {
    // An entry runs the list's file: for a file that is not there it would start nothing.
    const platform::ReadCheck check = platform::CheckReadable(listPath);
    // Both checks come before the change, so a failure returns with the reason and no entry is
    // added.
    if (check.problem != platform::ReadProblem::None) return {false, {}, check.systemText, {}};
    // The entry gets the path that this search returns, not launcher_ directly; an empty path
    // means failure, with the reason in error.
    const platform::LoginLauncher launcher = platform::FindLoginLauncher(launcher_);
    if (launcher.path.empty()) return {false, {}, launcher.error, {}};
    return system_settings::AddLoginEntry(launcher.path, listPath);
}

// Unlike adding, this does not ask for a readable file, so the entry of a deleted list is not
// refused here.
system_settings::LoginChange DesktopSystem::RemoveLoginEntry(const std::string& listPath) {
    return system_settings::RemoveLoginEntry(listPath);
}

autostart::AutostartScan DesktopSystem::AutostartPrograms() {
    return system_settings::AutostartPrograms();
}

system_settings::TurnedOff DesktopSystem::TurnOffAutostartEntry(
    const autostart::AutostartProgram& entry) {
    return system_settings::TurnOffAutostartEntry(entry);
}

std::optional<std::string> DesktopSystem::RunRecordsFolder(std::string& why) {
    return platform::RunRecordsFolder(why);
}

std::vector<platform::FolderItem> DesktopSystem::FolderItems(const std::string& path) {
    return platform::FolderItems(path);
}

platform::FileContents DesktopSystem::ReadFile(const std::string& path) {
    return platform::ReadWholeFile(path);
}

bool DesktopSystem::WriteFile(const std::string& path, const std::string& bytes,
                              platform::FileError& error) {
    // Replaces a file already at path, where CreateNewFile needs an unused name.
    return platform::ReplaceFileAtomically(path, bytes, error);
}

std::string DesktopSystem::LocalTimeText(std::int64_t unixSeconds) const {
    return platform::LocalTimeText(unixSeconds);
}

}  // namespace zorvi::editor
