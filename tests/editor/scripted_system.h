#pragma once
// System services for tests: test lists go into a folder the test chooses, created with the real
// exclusive creation; opening a file with the desktop is recorded together with what the file
// held at that moment; the language setting and the login entries live in memory.

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "editor/editor_system.h"
#include "platform/file_io.h"
#include "platform/records_folder.h"

namespace zorvi::editor::test {

class ScriptedSystem : public EditorSystem {
public:
    // --- the script
    std::string temporaryDirectory;
    std::string programFilter = "Programs|*.prog|All files|*";
    system_settings::SettingRead languageSetting;  // absent until a test sets it
    system_settings::SettingWrite writeResult = system_settings::SettingWrite::Written;
    platform::ListOpening opening;  // what handing a list to the launcher gives
    bool pathsIgnoreCase = false;   // compare paths as Windows does
    // Other spellings of files (a link, "..") and the canonical path each stands for.
    std::map<std::string, std::string> canonicalPaths;
    std::vector<system_settings::LoginEntry> loginEntries;
    std::string loginFailure;  // not empty: adding and removing entries fail for this reason
    autostart::AutostartScan autostartScan;
    // Turning off the entry of this entryName fails for the reason given.
    std::map<std::string, std::string> turnOffRefusals;
    // Called as each entry is turned off, before it is answered.
    std::function<void(const autostart::AutostartProgram&)> onTurnOff;

    // The runs folder; none: the user has none.
    std::optional<std::string> runsFolder;

    // --- the record
    struct Opened {
        std::string path;
        std::string text;  // the file's bytes when it was handed over
    };
    std::vector<Opened> opened;
    std::vector<std::string> settingWrites;
    std::vector<std::string> loginChanges;  // "add <path>", "remove <path>", tried in this order
    std::vector<std::string> turnedOff;     // the entryName of each entry turned off, in order

    char PathSeparator() const override {
        return static_cast<char>(std::filesystem::path::preferred_separator);
    }
    std::string ProgramFileFilter() const override { return programFilter; }
    std::string TemporaryDirectory() override { return temporaryDirectory; }
    platform::NewFileResult CreateNewFile(const std::string& path, const std::string& bytes,
                                          platform::FileError& error) override {
        return platform::CreateNewFile(path, bytes, error);
    }
    void RemoveFile(const std::string& path) override {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    platform::ListOpening OpenLaunchList(const std::string& path) override {
        std::ifstream in(path, std::ios::binary);
        opened.push_back({path, std::string(std::istreambuf_iterator<char>(in), {})});
        return opening;
    }
    system_settings::SettingRead ReadLanguageSetting() override { return languageSetting; }
    system_settings::SettingWrite WriteLanguageSetting(const std::string& path) override {
        settingWrites.push_back(path);
        if (writeResult == system_settings::SettingWrite::Written) {
            languageSetting = {system_settings::SettingRead::Status::Found, path};
        }
        return writeResult;
    }

    bool SamePath(const std::string& a, const std::string& b) const override {
        if (!pathsIgnoreCase) return a == b;
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) ==
                   std::tolower(static_cast<unsigned char>(y));
        });
    }
    std::string CanonicalPath(const std::string& path) const override {
        const auto found = canonicalPaths.find(path);
        return found == canonicalPaths.end() ? path : found->second;
    }
    std::vector<system_settings::LoginEntry> LoginEntries() override { return loginEntries; }
    system_settings::LoginChange AddLoginEntry(const std::string& listPath) override {
        loginChanges.push_back("add " + listPath);
        if (!loginFailure.empty()) return {false, {}, loginFailure, {}};
        RemoveEntries(listPath);
        const std::string list = CanonicalPath(listPath);
        loginEntries.push_back({list, "autostart:" + list});
        return {true, "autostart:" + list, {}, list};
    }
    system_settings::LoginChange RemoveLoginEntry(const std::string& listPath) override {
        loginChanges.push_back("remove " + listPath);
        if (!loginFailure.empty()) return {false, {}, loginFailure, {}};
        if (!RemoveEntries(listPath)) return {false, {}, "no login entry runs " + listPath, {}};
        return {true, "autostart:" + listPath, {}, {}};
    }

    autostart::AutostartScan AutostartPrograms() override { return autostartScan; }
    system_settings::TurnedOff TurnOffAutostartEntry(
        const autostart::AutostartProgram& entry) override {
        if (onTurnOff) onTurnOff(entry);
        turnedOff.push_back(entry.entryName);
        const auto refusal = turnOffRefusals.find(entry.entryName);
        if (refusal != turnOffRefusals.end()) return {false, refusal->second};
        return {true, {}};
    }

private:
    bool RemoveEntries(const std::string& listPath) {
        const auto kept =
            std::remove_if(loginEntries.begin(), loginEntries.end(),
                           [&](const system_settings::LoginEntry& entry) {
                               return SamePath(CanonicalPath(entry.list), CanonicalPath(listPath));
                           });
        const bool removed = kept != loginEntries.end();
        loginEntries.erase(kept, loginEntries.end());
        return removed;
    }
    std::optional<std::string> RunRecordsFolder(std::string& why) override {
        if (!runsFolder) why = "no home folder is known";
        return runsFolder;
    }
    std::vector<platform::FolderItem> FolderItems(const std::string& path) override {
        return platform::FolderItems(path);
    }
    platform::FileContents ReadFile(const std::string& path) override {
        return platform::ReadWholeFile(path);
    }
    bool WriteFile(const std::string& path, const std::string& bytes,
                   platform::FileError& error) override {
        return platform::ReplaceFileAtomically(path, bytes, error);
    }
    // The time in UTC, so that tests know it wherever they run.
    std::string LocalTimeText(std::int64_t unixSeconds) const override {
        using namespace std::chrono;
        const sys_seconds moment{seconds{unixSeconds}};
        const sys_days day = floor<days>(moment);
        const year_month_day date{day};
        const hh_mm_ss time{moment - day};
        char text[40];
        std::snprintf(text, sizeof text, "%04d-%02u-%02u %02ld:%02ld",
                      static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                      static_cast<unsigned>(date.day()), static_cast<long>(time.hours().count()),
                      static_cast<long>(time.minutes().count()));
        return text;
    }
};

}  // namespace zorvi::editor::test
