#pragma once
// The launcher's parts of the system and a launch list that write everything asked of them into
// one event log, so tests can compare whole sequences: reads, status lines, pauses, starts,
// deletions, log lines.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/command_dispatch.h"
#include "launcher/launch_list.h"
#include "launcher/report_sinks.h"
#include "platform/command_line.h"

namespace zorvi::launcher::recording {

using EventLog = std::vector<std::string>;

// The events that do not begin with any of the prefixes.
inline EventLog Without(const EventLog& log, std::initializer_list<std::string_view> prefixes) {
    EventLog kept;
    for (const std::string& event : log) {
        bool drop = false;
        for (std::string_view prefix : prefixes) drop = drop || event.rfind(prefix, 0) == 0;
        if (!drop) kept.push_back(event);
    }
    return kept;
}

// Sections of keys; a missing section or key reads as the default, as with a file.
using ListContents = std::map<std::string, std::map<std::string, std::string>>;

class RecordingList final : public LaunchList {
public:
    RecordingList(ListContents contents, EventLog& log)
        : contents_(std::move(contents)), log_(log) {}

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) override {
        log_.push_back("read " + std::string(section) + "." + std::string(key));
        if (const std::string* value = Find(section, key)) return *value;
        return std::string(defaultValue);
    }
    std::int32_t ReadInt(std::string_view section, std::string_view key,
                         std::int32_t defaultValue) override {
        log_.push_back("read " + std::string(section) + "." + std::string(key));
        if (const std::string* value = Find(section, key)) {
            return static_cast<std::int32_t>(std::stoll(*value));
        }
        return defaultValue;
    }
    std::vector<std::string> SectionNames() override {
        log_.push_back("read section names");
        std::vector<std::string> names;
        for (const auto& [name, keys] : contents_) names.push_back(name);
        return names;
    }

private:
    const std::string* Find(std::string_view section, std::string_view key) const {
        const auto s = contents_.find(std::string(section));
        if (s == contents_.end()) return nullptr;
        const auto k = s->second.find(std::string(key));
        return k == s->second.end() ? nullptr : &k->second;
    }

    ListContents contents_;
    EventLog& log_;
};

inline const char* WordFor(platform::WindowState window) {
    switch (window) {
        case platform::WindowState::Normal: return "normal";
        case platform::WindowState::Maximized: return "maximized";
        case platform::WindowState::Minimized: return "minimized";
        case platform::WindowState::Hidden: return "hidden";
    }
    return "?";
}

inline const char* WordFor(platform::Priority priority) {
    switch (priority) {
        case platform::Priority::Idle: return "idle";
        case platform::Priority::Normal: return "normal";
        case platform::Priority::High: return "high";
        case platform::Priority::Realtime: return "realtime";
    }
    return "?";
}

inline std::string Describe(const platform::ProcessStart& start) {
    return "start " + start.program + " | " +
           platform::BuildCommandLine(start.program, start.params) +
           " | dir=" + (start.directory ? *start.directory : "<none>") +
           " | window=" + WordFor(start.window) + " | priority=" + WordFor(start.priority);
}

// A status window that records what it is asked, and "destroy" when it goes.
class RecordingStatusWindow final : public platform::StatusWindow {
public:
    RecordingStatusWindow(EventLog& log, const bool& recordingProgress)
        : log_(log), recordingProgress_(recordingProgress) {}
    ~RecordingStatusWindow() override { log_.push_back("destroy"); }
    void SetText(const std::string& text) override { log_.push_back("text " + text); }
    void BringToTop() override { log_.push_back("top"); }
    // Only when recording, so that the sequences of the other tests stay as the run's own.
    void SetProgress(int percent) override {
        if (recordingProgress_) log_.push_back("progress " + std::to_string(percent));
    }

private:
    EventLog& log_;
    const bool& recordingProgress_;
};

// A log that records each line after its prefix ("step " for the file, "syslog " for the system
// log), a problem's with "problem " after that; only when recording, so that the sequences of the
// other tests stay as the run's own.
class RecordingLog final : public platform::RunLog {
public:
    RecordingLog(EventLog& log, std::string prefix, const bool& recording)
        : log_(log), prefix_(std::move(prefix)), recording_(recording) {}
    void Write(const std::string& text, bool failure) override {
        if (recording_) log_.push_back(prefix_ + (failure ? "problem " : "") + text);
    }

private:
    EventLog& log_;
    std::string prefix_;
    const bool& recording_;
};

// A record's lines, kept as written.
class LinesRecord final : public platform::RunLog {
public:
    explicit LinesRecord(std::vector<std::string>& lines) : lines_(lines) {}
    void Write(const std::string& text, bool) override { lines_.push_back(text); }

private:
    std::vector<std::string>& lines_;
};

// Every part of the system the launcher's commands use, recorded into one event log.
class RecordingPlatform final : public LaunchFiles,
                                public RunPauses,
                                public MemoryRelease,
                                public ProgramStarter,
                                public UserOutput,
                                public StatusWindows,
                                public RunLogs,
                                public LoginLists,
                                public AutostartSource {
public:
    explicit RecordingPlatform(EventLog& log) : log_(log) {}

    RunSystem Run() { return {*this, *this, *this, *this, machine, readiness}; }
    LauncherSystem System() { return {Run(), *this, *this, *this, *this, *this}; }

    std::optional<std::string> currentDirectory = "C:\\work";
    // What the entries' conditions ask of the machine; none: every condition holds.
    MachineFacts* machine = nullptr;
    // What start_when waits for; none: nothing is waited for.
    MachineReadiness* readiness = nullptr;
    // The run's time: each pause takes its whole length.
    std::int64_t clockMs = 0;
    char separator = '\\';
    std::uint64_t availableMemory = std::uint64_t{1} << 40;
    // A stop asked by this signal during the pause with this number (1 for the first); it ends
    // every later pause as well, as the system's pauses do.
    int stopAtPause = 0;
    int stopSignal = 15;
    // Programs whose start fails, with how; every other program starts.
    std::map<std::string, platform::StartResult> failingStarts;
    // What the check of the list's readability answers (not logged: it reads no key).
    platform::ReadCheck listCheck;

    std::optional<std::string> CurrentDirectory() override { return currentDirectory; }
    char PathSeparator() const override { return separator; }
    platform::ReadCheck CheckReadable(const std::string&) override { return listCheck; }
    void RemoveFile(const std::string& path) override { log_.push_back("delete " + path); }
    // Files to read, and those written, by path.
    std::map<std::string, std::string> files;
    std::optional<std::string> ReadFile(const std::string& path, std::string& error) override {
        log_.push_back("read file " + path);
        const auto found = files.find(path);
        if (found == files.end()) {
            error = path + ": cannot be read: there is no such file";
            return std::nullopt;
        }
        return found->second;
    }
    bool WriteFile(const std::string& path, const std::string& bytes, std::string&) override {
        log_.push_back("write file " + path);
        files[path] = bytes;
        return true;
    }

    std::optional<int> PauseUnlessStopped(int milliseconds) override {
        log_.push_back("pause " + std::to_string(milliseconds));
        clockMs += milliseconds;
        ++pauses_;
        if (stopAtPause == 0 || pauses_ < stopAtPause) return std::nullopt;
        log_.push_back("stopped by " + std::to_string(stopSignal));
        return stopSignal;
    }

    std::uint64_t AvailablePhysicalMemory() override {
        log_.push_back("memory");
        return availableMemory;
    }
    void AllocateAndTouch(std::uint64_t bytes) override {
        log_.push_back("allocate " + std::to_string(bytes));
    }

    platform::StartResult StartProcess(const platform::ProcessStart& start) override {
        log_.push_back(Describe(start));
        if (const auto failing = failingStarts.find(start.program);
            failing != failingStarts.end()) {
            return failing->second;
        }
        platform::StartResult started;
        started.processId = ++lastProcessId_;
        programs_[started.processId] = start.program;
        return started;
    }
    // What a check of each program finds; a program not named here is found where it is named.
    std::map<std::string, platform::ProgramCheck> programChecks;
    platform::ProgramCheck CheckProgram(const platform::ProcessStart& start) override {
        if (const auto known = programChecks.find(start.program); known != programChecks.end()) {
            return known->second;
        }
        return {start.program, platform::StartFailure::None};
    }
    // How the wait for each program ends; any other wait ends as asked (an end with exit code 0).
    std::map<std::string, platform::WaitEnd> waitEnds;
    platform::WindowStateSupport windowSupport = platform::WindowStateSupport::Yes;
    platform::DesktopSession session{.kind = platform::SessionKind::X11, .xDisplay = true};
    // What TakeWindowStates tells, and how many looks find states still pending.
    std::vector<platform::WindowStateOutcome> stateOutcomes;
    int pendingLooks = 0;
    platform::WaitEnd WaitForProgram(const platform::StartResult& started,
                                     platform::ProgramWait wait, int timeoutMs) override {
        log_.push_back(std::string("wait ") +
                       (wait == platform::ProgramWait::Window    ? "window"
                        : wait == platform::ProgramWait::Exit    ? "exit"
                        : wait == platform::ProgramWait::Settled ? "settled"
                                                                 : "none") +
                       " " + std::to_string(timeoutMs) + " for " + programs_[started.processId]);
        if (const auto scripted = waitEnds.find(programs_[started.processId]);
            scripted != waitEnds.end()) {
            return scripted->second;
        }
        platform::WaitEnd end;
        if (wait == platform::ProgramWait::Exit) end.exitCode = 0;
        return end;
    }
    void PutWindowState(const platform::StartResult& started, platform::WindowState state,
                        const std::string& sectionName, int watchMs) override {
        log_.push_back(std::string("put ") + WordFor(state) + " on " +
                       programs_[started.processId] + " [" + sectionName + "] for " +
                       std::to_string(watchMs));
        statesPut_ = true;
    }
    // As the system's platform, which has nothing to look at when no state was put.
    bool WindowStatesPending() override {
        if (!statesPut_) return false;
        log_.push_back("states pending?");
        return pendingLooks-- > 0;
    }
    std::vector<platform::WindowStateOutcome> TakeWindowStates() override {
        if (!statesPut_) return {};
        log_.push_back("take states");
        return stateOutcomes;
    }
    platform::WindowStateSupport WindowSupport() override { return windowSupport; }
    platform::DesktopSession WindowSession() override { return session; }

    void ReportProblem(const std::string& text) override { log_.push_back("problem " + text); }
    void ShowText(const std::string& text) override { log_.push_back("output " + text); }

    std::unique_ptr<platform::StatusWindow> OpenStatusWindow(
        const std::string& firstText) override {
        log_.push_back("window " + firstText);
        return std::make_unique<RecordingStatusWindow>(log_, recordProgress);
    }

    // Log files that cannot be opened, with the system's words; the system log is there when
    // systemLog is true. The logs' lines are recorded only when recordSteps is true.
    std::map<std::string, std::string> unopenableLogs;
    bool systemLog = true;
    bool recordSteps = false;
    bool recordProgress = false;
    std::unique_ptr<platform::RunLog> OpenLogFile(const std::string& path,
                                                  std::string& error) override {
        log_.push_back("open log " + path);
        if (const auto refused = unopenableLogs.find(path); refused != unopenableLogs.end()) {
            error = refused->second;
            return nullptr;
        }
        return std::make_unique<RecordingLog>(log_, "step ", recordSteps);
    }
    // The record's lines, when one is opened; a path in unopenableLogs is refused as a log is.
    std::vector<std::string> recordLines;
    std::unique_ptr<platform::RunLog> OpenRecordFile(const std::string& path,
                                                     std::string& error) override {
        log_.push_back("open record " + path);
        if (const auto refused = unopenableLogs.find(path); refused != unopenableLogs.end()) {
            error = refused->second;
            return nullptr;
        }
        // A record in a folder of the runs folder is a file there from now on.
        const std::size_t slash = path.rfind('/');
        if (const auto folder = folders.find(path.substr(0, slash)); folder != folders.end()) {
            folder->second.push_back({path.substr(slash + 1), false, 100});
        }
        return std::make_unique<LinesRecord>(recordLines);
    }
    // The user's runs folder, none for a user without one (noRunsFolderWhy says why); folders
    // that MakeFolders makes, except those in unmakeableFolders; the files in each folder.
    std::optional<std::string> runsFolder = "/home/u/.local/state/zorvi/runs";
    std::map<std::string, std::string> unmakeableFolders;
    std::map<std::string, std::vector<platform::FolderItem>> folders;
    std::optional<std::string> RunRecordsFolder(std::string& why) override {
        if (!runsFolder) why = "no home folder is known";
        return runsFolder;
    }
    std::string CanonicalListPath(const std::string& list) override {
        return list.empty() || list.front() == '/' ? list : "/work/" + list;
    }
    bool MakeFolders(const std::string& path, std::string& error) override {
        log_.push_back("make folders " + path);
        if (const auto refused = unmakeableFolders.find(path); refused != unmakeableFolders.end()) {
            error = refused->second;
            return false;
        }
        folders[path];
        return true;
    }
    std::vector<platform::FolderItem> FolderItems(const std::string& path) override {
        std::vector<platform::FolderItem> items;
        if (const auto folder = folders.find(path); folder != folders.end()) items = folder->second;
        // The folders within it.
        for (const auto& [other, within] : folders) {
            if (other.size() > path.size() + 1 && other.rfind(path + "/", 0) == 0 &&
                other.find('/', path.size() + 1) == std::string::npos) {
                items.push_back({other.substr(path.size() + 1), true, 0});
            }
        }
        return items;
    }
    void RemoveRecord(const std::string& path) override {
        log_.push_back("remove record " + path);
        const std::size_t slash = path.rfind('/');
        std::vector<platform::FolderItem>& items = folders[path.substr(0, slash)];
        const std::string name = path.substr(slash + 1);
        items.erase(
            std::remove_if(items.begin(), items.end(),
                           [&](const platform::FolderItem& item) { return item.name == name; }),
            items.end());
    }

    std::unique_ptr<platform::RunLog> OpenSystemLog() override {
        log_.push_back("open system log");
        if (!systemLog) return nullptr;
        return std::make_unique<RecordingLog>(log_, "syslog ", recordSteps);
    }

    // The login entries there are, and what adding or removing one answers.
    std::vector<system_settings::LoginEntry> loginEntries;
    system_settings::LoginChange loginChange{true, "/home/u/.config/autostart/zorvi-l.desktop", "",
                                             ""};
    std::vector<system_settings::LoginEntry> LoginEntries() override { return loginEntries; }
    // "login add LIST", with " log FILE" and " syslog" when the entry is to write those logs.
    system_settings::LoginChange AddLoginEntry(
        const std::string& listPath, const system_settings::LoginLogging& logging) override {
        log_.push_back("login add " + listPath +
                       (logging.logFile ? " log " + *logging.logFile : "") +
                       (logging.systemLog ? " syslog" : ""));
        return loginChange;
    }
    system_settings::LoginChange RemoveLoginEntry(const std::string& listPath) override {
        log_.push_back("login remove " + listPath);
        return loginChange;
    }

    autostart::AutostartScan autostartScan;
    autostart::AutostartScan AutostartPrograms() override { return autostartScan; }

private:
    EventLog& log_;
    int pauses_ = 0;
    long lastProcessId_ = 1000;
    std::map<long, std::string> programs_;
    bool statesPut_ = false;
};

}  // namespace zorvi::launcher::recording
