#pragma once
// The sinks of a run's report, each turning the events into its own words: problems on standard
// error, the status window's line, a log's steps. UserRunReport puts them together as the launcher
// gives its report to the user.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/report_outlets.h"
#include "launcher/run_report.h"
#include "launcher/start_conditions.h"
#include "zorvi/version.h"

namespace zorvi::launcher {

inline constexpr std::string_view kFirstStatusText =
    "Zorvi " ZORVI_VERSION_TEXT " is now working...";

// The problems, one line each on standard error.
class ProblemLines final : public RunReport {
public:
    explicit ProblemLines(UserOutput& output) : output_(output) {}
    void Take(const RunEvent& event) override;

private:
    UserOutput& output_;
};

// The status window: shown from the opening of a list whose visible asks for it until the entries
// are over, with a line for each step.
class StatusReport final : public RunReport {
public:
    explicit StatusReport(StatusWindows& windows) : windows_(windows) {}
    void Take(const RunEvent& event) override;

private:
    StatusWindows& windows_;
    std::unique_ptr<platform::StatusWindow> window_;
    // The entries of the order, and how many have begun (started, or passed over).
    std::size_t entries_ = 0;
    std::size_t begun_ = 0;
    // What the next start goes without: start_when words that did not come in time.
    std::string startsWithout_;
};

// One log, open: a line for each step, and the problems marked as failures.
class LogReport final : public RunReport {
public:
    explicit LogReport(std::unique_ptr<platform::RunLog> log) : log_(std::move(log)) {}
    void Take(const RunEvent& event) override;

private:
    std::unique_ptr<platform::RunLog> log_;
};

// The report of a run or a check as the user gets it: standard error, then the status window,
// then each log that could be opened.
class UserRunReport final : public RunReport {
public:
    UserRunReport(UserOutput& output, StatusWindows& windows);

    // The logs asked for; one that cannot be had is told to the sinks there are so far, and the
    // command goes on without it.
    void OpenLogs(const std::optional<std::string>& logFile, bool systemLog, RunLogs& logs);
    // The run's record, asked for; one that cannot be opened is told, and the run goes on.
    // With the machine's word, its load is in the record too.
    void OpenRecord(const std::string& recordFile, RunLogs& logs, MachineReadiness* machine);
    // The record the run keeps among the list's last runs; separator is the system's.
    void OpenKeptRecord(const std::string& list, char separator, RunLogs& logs,
                        MachineReadiness* machine);
    // One more sink, after those there are.
    void Add(RunReport& sink) { fanOut_.Add(sink); }

    void Take(const RunEvent& event) override { fanOut_.Take(event); }

private:
    void StartRecord(std::unique_ptr<platform::RunLog> file, std::string startedAt,
                     MachineReadiness* machine);

    ProblemLines problems_;
    StatusReport status_;
    std::vector<std::unique_ptr<LogReport>> logs_;
    std::unique_ptr<RunReport> record_;
    FanOutReport fanOut_;
};

}  // namespace zorvi::launcher
