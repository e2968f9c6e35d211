#pragma once
// A record of a run (--record): each event as one JSON object a line, with its time in seconds
// since the run began on a clock that never goes back, for tools that draw or compare runs. What
// each line holds is described in docs/file-format.md.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <optional>
#include <string>
#include <string_view>

#include "launcher/run_report.h"
#include "platform/machine_readiness.h"
#include "platform/run_log.h"

namespace zorvi::launcher {

// The text as a JSON string, quotes included. Bytes that are no UTF-8 (a Windows code page's
// letters) are each taken as the character of that number, so every line stays JSON.
std::string JsonString(std::string_view text);

// One event as the record's line; none for events a record leaves out.
std::optional<std::string> RecordLine(const RunEvent& event, RunClock::time_point began);

// The machine's load as its counters stand now; none where they cannot be read.
using LoadSource = std::function<std::optional<platform::LoadCounters>()>;

// How often the record takes the machine's load while the run lasts: four times a second for
// the first ten minutes, which a login run takes at most, then every five seconds, so that a run
// that waits for hours keeps a record of a bounded size.
inline constexpr std::chrono::milliseconds kRecordLoadEvery{250};
inline constexpr std::chrono::minutes kRecordLoadDenseFor{10};
inline constexpr std::chrono::seconds kRecordLoadLaterEvery{5};

// The record's line for the machine's load between two readings: the share of the time in which
// tasks waited for a CPU and for the disks (pressure), or the CPUs and disks were busy.
std::string LoadLine(RunClock::duration sinceBegan, const platform::LoadCounters& from,
                     const platform::LoadCounters& to);

class RecordReport final : public RunReport {
public:
    // startedAt: when the run began, in UTC as ISO 8601 ("2026-12-18T09:11:00.123Z"). With a
    // load source, the machine's load is taken every `every` from the first event to the end.
    RecordReport(std::unique_ptr<platform::RunLog> file, std::string startedAt,
                 LoadSource load = {}, std::chrono::milliseconds every = kRecordLoadEvery);
    ~RecordReport() override;
    RecordReport(const RecordReport&) = delete;
    RecordReport& operator=(const RecordReport&) = delete;
    void Take(const RunEvent& event) override;

private:
    void Write(const std::string& line);
    void SampleLoad();
    void StopSampling();

    std::unique_ptr<platform::RunLog> file_;
    std::string startedAt_;
    LoadSource load_;
    std::chrono::milliseconds every_;
    std::optional<RunClock::time_point> began_;
    std::mutex writing_;
    std::mutex stopping_;
    std::condition_variable stop_;
    bool stopAsked_ = false;
    std::thread sampler_;
};

// Now in UTC as ISO 8601 with milliseconds.
std::string UtcTimeNow();

}  // namespace zorvi::launcher
