#pragma once
// What the editor's logic asks of the operating system for the test run, the language file and
// Run at login and the import of autostart entries: the folder and exclusive creation of test
// lists, opening a file with the desktop, the machine-wide setting that names the language file,
// and the lists that run at login. DesktopSystem implements it once per system for every front end;
// tests answer it themselves.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "autostart/autostart_import.h"
#include "system_settings/autostart_programs.h"
#include "platform/desktop_open.h"
#include "system_settings/machine_setting.h"
#include "platform/file_io.h"
#include "platform/records_folder.h"
#include "system_settings/login_setting.h"

namespace zorvi::editor {

class EditorSystem {
public:
    virtual ~EditorSystem() = default;

    virtual char PathSeparator() const = 0;
    // The file dialog's filter for choosing a program.
    virtual std::string ProgramFileFilter() const = 0;

    // The folder for test lists, as the system names it (it may end in a separator).
    virtual std::string TemporaryDirectory() = 0;
    // Creates path holding bytes, under a name nobody else holds: nothing already there is opened
    // or followed, and the bytes go in through the handle of the creation.
    virtual platform::NewFileResult CreateNewFile(const std::string& path, const std::string& bytes,
                                                  platform::FileError& error) = 0;
    virtual void RemoveFile(const std::string& path) = 0;
    // Hands the list at path to the launcher and returns without waiting for it.
    virtual platform::ListOpening OpenLaunchList(const std::string& path) = 0;

    // The setting "Language file".
    virtual system_settings::SettingRead ReadLanguageSetting() = 0;
    virtual system_settings::SettingWrite WriteLanguageSetting(const std::string& path) = 0;

    // Whether two paths name the same file, as this system compares file names.
    virtual bool SamePath(const std::string& a, const std::string& b) const = 0;
    // The spelling of the path that all spellings of the file share (links, "..", short names
    // resolved), as login entries hold lists.
    virtual std::string CanonicalPath(const std::string& path) const = 0;
    // The lists that run at login through entries of ours, and setting one to run or not, with
    // the launcher that belongs to this editor.
    virtual std::vector<system_settings::LoginEntry> LoginEntries() = 0;
    virtual system_settings::LoginChange AddLoginEntry(const std::string& listPath) = 0;
    virtual system_settings::LoginChange RemoveLoginEntry(const std::string& listPath) = 0;
    // The programs that the desktop starts at login by itself, and turning one of its entries off
    // the desktop's own way.
    virtual autostart::AutostartScan AutostartPrograms() = 0;
    virtual system_settings::TurnedOff TurnOffAutostartEntry(
        const autostart::AutostartProgram& entry) = 0;

    // The records that runs keep (timeline/kept_records.h): the user's runs folder, none with why
    // when there is none; what a folder holds; a record read whole; a picture written over any
    // file of its name; a moment (seconds since 1970 in UTC) as the user's clock shows it.
    virtual std::optional<std::string> RunRecordsFolder(std::string& why) = 0;
    virtual std::vector<platform::FolderItem> FolderItems(const std::string& path) = 0;
    virtual platform::FileContents ReadFile(const std::string& path) = 0;
    virtual bool WriteFile(const std::string& path, const std::string& bytes,
                           platform::FileError& error) = 0;
    virtual std::string LocalTimeText(std::int64_t unixSeconds) const = 0;
};

}  // namespace zorvi::editor
