#pragma once
// The editor's system services on the system it runs on. Each front end owns one and passes it to
// its form; the logic itself never calls the system.

#include <string>

#include "editor/editor_system.h"

namespace zorvi::editor {

// The registry key (Windows) or settings file (elsewhere) of the machine-wide settings.
inline constexpr const char* kSettingsProgram = "Zorvi";
inline constexpr const char* kLanguageFileSetting = "Language file";

class DesktopSystem : public EditorSystem {
public:
    // launcher: the launcher that runs test lists on systems where the editor starts it itself,
    // and that login entries run; by default the one installed beside the running program.
    DesktopSystem();
    explicit DesktopSystem(std::string launcher);

    char PathSeparator() const override;
    std::string ProgramFileFilter() const override;
    std::string TemporaryDirectory() override;
    platform::NewFileResult CreateNewFile(const std::string& path, const std::string& bytes,
                                          platform::FileError& error) override;
    void RemoveFile(const std::string& path) override;
    platform::ListOpening OpenLaunchList(const std::string& path) override;
    system_settings::SettingRead ReadLanguageSetting() override;
    system_settings::SettingWrite WriteLanguageSetting(const std::string& path) override;
    bool SamePath(const std::string& a, const std::string& b) const override;
    std::string CanonicalPath(const std::string& path) const override;
    std::vector<system_settings::LoginEntry> LoginEntries() override;
    system_settings::LoginChange AddLoginEntry(const std::string& listPath) override;
    system_settings::LoginChange RemoveLoginEntry(const std::string& listPath) override;
    autostart::AutostartScan AutostartPrograms() override;
    system_settings::TurnedOff TurnOffAutostartEntry(
        const autostart::AutostartProgram& entry) override;
    std::optional<std::string> RunRecordsFolder(std::string& why) override;
    std::vector<platform::FolderItem> FolderItems(const std::string& path) override;
    platform::FileContents ReadFile(const std::string& path) override;
    bool WriteFile(const std::string& path, const std::string& bytes,
                   platform::FileError& error) override;
    std::string LocalTimeText(std::int64_t unixSeconds) const override;

private:
    std::string launcher_;
};

}  // namespace zorvi::editor
