#pragma once
// A record of a run (--record): each event as one JSON object a line, with its time in seconds
// since the run began on a clock that never goes back, for tools that draw or compare runs. What
// each line holds is described in docs/file-format.md.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "launcher/run_report.h"
#include "platform/run_log.h"

namespace zorvi::launcher {

// The text as a JSON string, quotes included. Bytes that are no UTF-8 (a Windows code page's
// letters) are each taken as the character of that number, so every line stays JSON.
std::string JsonString(std::string_view text);

// One event as the record's line; none for events a record leaves out.
std::optional<std::string> RecordLine(const RunEvent& event, RunClock::time_point began);

class RecordReport final : public RunReport {
public:
    // startedAt: when the run began, in UTC as ISO 8601 ("2026-12-18T09:11:00.123Z").
    RecordReport(std::unique_ptr<platform::RunLog> file, std::string startedAt)
        : file_(std::move(file)), startedAt_(std::move(startedAt)) {}
    void Take(const RunEvent& event) override;

private:
    std::unique_ptr<platform::RunLog> file_;
    std::string startedAt_;
    std::optional<RunClock::time_point> began_;
};

// Now in UTC as ISO 8601 with milliseconds.
std::string UtcTimeNow();

}  // namespace zorvi::launcher
