#pragma once
// What a run (or a check) tells as it goes: one event per step, to one report. The report's sinks
// turn the events into their own words: standard error, the status window, the log file, the
// system log (report_sinks.h); a fan-out hands each event to several of them.
//
// An event lives for the call that delivers it: its texts and references point into the run's
// own values, so a sink copies whatever it keeps.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/file_io.h"
#include "platform/process.h"
#include "platform/program_wait.h"

namespace zorvi::launcher {

// The clock of the events' time stamps: it never goes back, whatever the system's time does.
using RunClock = std::chrono::steady_clock;

namespace event {

// The command's list, before it is looked for: check is true for --check.
struct Began {
    bool check = false;
    std::string_view list;  // as the command line names it; empty when none is named
};

// Why the list named is not read; each ends the command.
struct NoListGiven {};
struct NoCurrentFolder {
    std::string_view list;  // a bare name, which needs the current folder
};
struct ListUnreadable {
    std::string_view path;
    const platform::ReadCheck& check;
    std::size_t listWords;  // how many command-line words made the name
};

// A log asked for that cannot be had; the command goes on without it.
struct LogFileUnavailable {
    std::string_view path;
    std::string_view error;  // the system's words
};
struct NoSystemLog {};
struct RecordFileUnavailable {
    std::string_view path;
    std::string_view error;
};

struct KeptRecordUnavailable {
    std::string_view error;  // what could not be done, and where
};

struct NothingToStart {
    std::string_view path;  // the list has no order
};
struct ListOpened {
    std::string_view path;
    std::string_view order;
    bool statusShown = false;  // visible: the run shows the status window
};

enum class SkipReason { Disabled, NoProgram, Condition };
struct Skipped {
    std::string_view section;
    SkipReason why;
    std::string_view condition = {};  // the condition not met, as after "skipped: "
};

struct PausingBefore {
    std::string_view section;
    std::int32_t milliseconds;
};
// An entry's pause ran its whole time (a stop ends it with Stopped instead).
struct PauseEnded {
    std::string_view section;
};
// An entry's start_when: what it waits for (the words as the list has them and as a person reads
// them), and how that wait ended.
struct AwaitingStart {
    std::string_view section;
    std::string_view words;
    std::string_view awaited;
    std::int32_t timeoutMs;
};
struct StartAwaited {
    std::string_view section;
    std::chrono::milliseconds after;
    // The words that had not come when the time ran out (empty: all came), as the list has them
    // and as a person reads them.
    std::string_view notCome = {};
    std::string_view notComeAwaited = {};
    std::int32_t timeoutMs = 0;
    // The words that nothing here could tell, which were not waited for.
    std::string_view untold = {};
};
struct FreeingMemory {
    std::string_view section;
    std::int16_t megabytes;
};
struct Starting {
    std::string_view section;
    const platform::ProcessStart& start;
};
struct Started {
    std::string_view section;
    const platform::ProcessStart& start;
    long processId;
};
struct StartFailed {
    std::string_view listPath;
    std::string_view section;
    const platform::ProcessStart& start;
    const platform::StartResult& result;
    char separator;  // the system's, to tell a program's bare name from a path
};
struct Waiting {
    std::string_view section;
    platform::ProgramWait wait;
    std::int32_t timeoutMs;
};
struct WaitEnded {
    std::string_view section;
    platform::ProgramWait wait;
    std::int32_t timeoutMs;
    platform::WaitEnd end;  // how it ended: also Stopped, which Stopped then follows
    // A wait for a window not even begun: the Wayland desktop whose windows cannot be seen.
    std::string_view unseenDesktop = {};
};
struct PausingAfter {
    std::string_view section;
    std::int32_t milliseconds;
    // The status window keeps what it shows: a failed start, or an end a user would take as a
    // failure, is held there for the pause instead of the pause's own line.
    bool endShown = false;
};
// A stop was asked (by this signal) during a pause or a wait: no more entries run.
struct Stopped {
    int signal;
};
struct ListDeleted {
    std::string_view path;  // temp=1
};
// The entries are over, all run or cut short by a stop; the run still settles window states.
struct EntriesDone {};
// What became of a window state asked for, once the entries are over.
struct StateApplied {
    std::string_view section;
    platform::WindowState state;
    std::chrono::milliseconds after;  // after the program's start
};
struct StateGivenUp {
    std::string_view section;
    platform::WindowState state;
    std::chrono::milliseconds after;
    // In a Wayland session: its desktop, whose own windows cannot be seen.
    std::string_view unseenDesktop = {};
    // Why the state has no effect on this desktop, where it has none: it was not waited for.
    std::string_view noEffect = {};
};
struct Ended {
    int exitCode;
    std::optional<int> stopSignal;
};

}  // namespace event

using RunEventWhat =
    std::variant<event::Began, event::NoListGiven, event::NoCurrentFolder, event::ListUnreadable,
                 event::LogFileUnavailable, event::NoSystemLog, event::RecordFileUnavailable,
                 event::KeptRecordUnavailable, event::NothingToStart, event::ListOpened,
                 event::Skipped, event::PausingBefore, event::PauseEnded, event::AwaitingStart,
                 event::StartAwaited, event::FreeingMemory, event::Starting, event::Started,
                 event::StartFailed, event::Waiting, event::WaitEnded, event::PausingAfter,
                 event::Stopped, event::ListDeleted, event::EntriesDone, event::StateApplied,
                 event::StateGivenUp, event::Ended>;

struct RunEvent {
    RunClock::time_point at;
    RunEventWhat what;
};

class RunReport {
public:
    virtual ~RunReport() = default;
    virtual void Take(const RunEvent& event) = 0;

    // The event, stamped with the time now.
    template <class What>
    void Tell(const What& what) {
        Take(RunEvent{RunClock::now(), what});
    }
};

// Hands each event to its sinks in the order they were added.
class FanOutReport final : public RunReport {
public:
    void Add(RunReport& sink) { sinks_.push_back(&sink); }
    void Take(const RunEvent& event) override {
        for (RunReport* sink : sinks_) sink->Take(event);
    }

private:
    std::vector<RunReport*> sinks_;
};

}  // namespace zorvi::launcher
