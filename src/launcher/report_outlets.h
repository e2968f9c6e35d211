#pragma once
// Where the launcher's words go out: standard output and error, the status window, the logs.
// SystemLaunchPlatform puts each on the platform layer; tests record what reaches them.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/records_folder.h"
#include "platform/run_log.h"
#include "platform/status_window.h"

namespace zorvi::launcher {

class UserOutput {
public:
    virtual ~UserOutput() = default;
    // Text the user asked for (the usage, the version, a check's report): on standard output.
    virtual void ShowText(const std::string& text) = 0;
    // One line about something that went wrong, for the user to read afterwards: on standard
    // error where there is one.
    virtual void ReportProblem(const std::string& text) = 0;
};

class StatusWindows {
public:
    virtual ~StatusWindows() = default;
    // Null when there is nowhere to show it.
    virtual std::unique_ptr<platform::StatusWindow> OpenStatusWindow(
        const std::string& firstText) = 0;
};

// The logs asked for on the command line.
class RunLogs {
public:
    virtual ~RunLogs() = default;
    // Null, with error set to the system's words, when the file cannot be opened.
    virtual std::unique_ptr<platform::RunLog> OpenLogFile(const std::string& path,
                                                          std::string& error) = 0;
    // Null where the system has no log of its own.
    virtual std::unique_ptr<platform::RunLog> OpenSystemLog() = 0;
    // The run's record (--record), emptied; null, with error set, as a log file.
    virtual std::unique_ptr<platform::RunLog> OpenRecordFile(const std::string& path,
                                                             std::string& error) = 0;

    // Where runs keep their records (see kept_record.h): the user's runs folder, none with why
    // when there is none; the one spelling of a list's path, which names the list's folder in it;
    // folders made, listed, and old records deleted.
    virtual std::optional<std::string> RunRecordsFolder(std::string& why) = 0;
    virtual std::string CanonicalListPath(const std::string& list) = 0;
    virtual bool MakeFolders(const std::string& path, std::string& error) = 0;
    virtual std::vector<platform::FolderItem> FolderItems(const std::string& path) = 0;
    virtual void RemoveRecord(const std::string& path) = 0;
};

}  // namespace zorvi::launcher
