// An entry's start_when and start_timeout: no start before its words hold, none later than its
// timeout, and what the status, the log and a check say, against a scripted machine whose time is
// the run's own (each pause takes its whole length).
#include "launcher/start_conditions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "launcher/launch_run.h"
#include "launcher/list_check.h"
#include "launcher/report_sinks.h"
#include "recording_platform.h"

namespace zorvi::launcher::test_start_conditions {
namespace {

using platform::LoadCounters;
using platform::Readiness;
using recording::EventLog;
using recording::RecordingPlatform;
using testing::HasSubstr;

// A machine whose tray, network and bus names come at set times, and whose load is a given share
// of the time until a set time and 1 % after it.
class ScriptedMachine final : public MachineReadiness {
public:
    // The machine keeps a reference to the clock and not its value, so it sees each pause the
    // platform adds. The clock's owner has to outlive it.
    explicit ScriptedMachine(const std::int64_t& clockMs) : clock_(clockMs) {}

    // When each comes; none: never. A CannotTell answer stands for the whole run.
    std::optional<std::int64_t> trayAt;
    std::optional<std::int64_t> networkAt;
    std::optional<std::int64_t> busAt;
    bool trayTold = true;
    bool loadKnown = true;
    LoadCounters::Kind kind = LoadCounters::Kind::Pressure;
    // The share of each millisecond that counts as loaded up to busyUntil. Whether that is too
    // busy depends on kind: the cases hold a start at 0.5 for Pressure and at 0.6 for Busy, and
    // let one through at 0.05 and 0.4.
    double busyShare = 0.5;
    std::int64_t busyUntil = 0;  // -1: busy for ever
    bool ioBusy = false;         // the disks rather than the CPUs

    std::int64_t NowMs() override { return clock_; }
    // Gives running totals since time 0, not a momentary load, so the reader has to compare two
    // looks. With busyShare 0.5, busyUntil 4000 and the clock at 5000, the loaded total is 0.5 *
    // 4000 + 0.01 * 1000 = 2010 ms, given as 2,010,000 us. From 4000 on it grows by 10 ms a
    // second, which is the calm 1 %.
    std::optional<LoadCounters> Load() override {
        if (!loadKnown) return std::nullopt;
        const double busyMs =
            static_cast<double>(busyUntil < 0 ? clock_ : std::min<std::int64_t>(clock_, busyUntil));
        const double loaded = busyShare * busyMs + 0.01 * (static_cast<double>(clock_) - busyMs);
        // The counter that is not under load still grows by 1 % of the time, so it is calm but
        // does not stand still.
        const double calm = 0.01 * static_cast<double>(clock_);
        LoadCounters load;
        load.kind = kind;
        load.atUs = static_cast<std::uint64_t>(clock_) * 1000;
        // ioBusy swaps the two totals, so that exactly one counter carries the load and a case can
        // show that either alone matters.
        load.cpuUs = static_cast<std::uint64_t>((ioBusy ? calm : loaded) * 1000);
        load.ioUs = static_cast<std::uint64_t>((ioBusy ? loaded : calm) * 1000);
        return load;
    }
    Readiness Tray() override { return trayTold ? At(trayAt) : Readiness::CannotTell; }
    Readiness Network() override { return At(networkAt); }
    // Only this one name can come. Another name stays NotYet for the whole run, which the case
    // with the timeout of a day relies on.
    Readiness BusName(const std::string& name) override {
        return name == "org.example.Sync" ? At(busAt) : Readiness::NotYet;
    }

private:
    // The set time itself counts as there, so 0 means ready at the first look. Without a set time
    // the answer stays NotYet.
    Readiness At(std::optional<std::int64_t> comes) const {
        return comes && clock_ >= *comes ? Readiness::Ready : Readiness::NotYet;
    }
    const std::int64_t& clock_;
};

// What is left of a run once its platform and machine are gone. An empty startedAt means that the
// program was not started.
struct EntryRun {
    EventLog log;
    std::optional<std::int64_t> startedAt;  // the run's time at the program's start
};

// Runs a list with the single entry Sync, made of the given keys, on a scripted machine. The start
// time is not asked of the platform but worked out afterwards from the log, by adding up the
// pauses that come before the start.
EntryRun RunEntry(const std::map<std::string, std::string>& keys,
                  const std::function<void(ScriptedMachine&)>& script, int stopAtPause = 0) {
    EntryRun run;
    RecordingPlatform platform(run.log);
    ScriptedMachine machine(platform.clockMs);
    // The script has to set the machine before the run, as the entry's first look may already come
    // at time 0.
    script(machine);
    // The platform gets only a pointer; the machine is a local that lives until after the run.
    platform.readiness = &machine;
    platform.recordSteps = true;
    platform.stopAtPause = stopAtPause;
    std::map<std::string, std::string> entry = keys;
    // Set after the keys are copied, so the program is the same whatever a case passes.
    entry["program"] = "C:\\Apps\\sync.exe";
    const recording::ListContents list = {{"config", {{"order", "Sync"}, {"visible", "1"}}},
                                          {"Sync", entry}};
    UserRunReport report(platform, platform);
    report.OpenLogs(std::string("C:\\run.log"), false, platform);
    RunLauncher("C:\\lists\\run.zrv", platform.Run(), report, [&](const std::string&) {
        return std::make_unique<recording::RecordingList>(list, run.log);
    });
    // A replay of the log: "pause 300" followed by "pause 200" and a start gives 500. Pauses after
    // the start still add to the clock but no longer change startedAt. What follows "pause " has
    // to be a number, or stoll throws.
    std::int64_t clock = 0;
    for (const std::string& event : run.log) {
        if (event.rfind("pause ", 0) == 0) clock += std::stoll(event.substr(6));
        if (event.rfind("start ", 0) == 0) run.startedAt = clock;
    }
    return run;
}

// Compares whole events, so an expected text must match to the last character and not just be
// contained.
bool Holds(const EventLog& log, const std::string& event) {
    return std::find(log.begin(), log.end(), event) != log.end();
}

TEST(StartConditions, AnEntryStartsOnceItsWordsHoldAndNoLaterThanItsTimeout) {
    const struct {
        const char* what;
        std::map<std::string, std::string> keys;
        std::function<void(ScriptedMachine&)> script;
        // The machine is looked at in steps, so a condition may be noticed up to
        // kStartConditionLookMs late. The idle cases whose load ends leave room for two looks, one
        // for the end of the load and one for the end of the calm second. Where a timeout decides,
        // both bounds are equal and the start must come exactly then. The logged waits of 1000 and
        // 3000 ms are exact too, so a look has to fall on those times.
        std::int64_t earliest;  // the start comes in [earliest, latest]
        std::int64_t latest;
        const char* logged;
    } cases[] = {
        {"a tray that comes after 1 s",
         {{"start_when", "tray"}},
         [](ScriptedMachine& m) { m.trayAt = 1000; },
         1000,
         1000 + kStartConditionLookMs,
         "step [Sync] ready to start after 1000 ms"},
        {"all words, the last to come counts",
         {{"start_when", "tray, network bus:org.example.Sync"}},
         [](ScriptedMachine& m) {
             // The times are set out of the order of the words, so that 3000 can only come from
             // the latest of the three and not from the last word.
             m.trayAt = 500;
             m.networkAt = 3000;
             m.busAt = 2000;
         },
         3000,
         3000 + kStartConditionLookMs,
         "step [Sync] ready to start after 3000 ms"},
        {"a network that never comes: the timeout",
         {{"start_when", "network"}, {"start_timeout", "5000"}},
         [](ScriptedMachine&) {},
         5000,
         5000,
         "step [Sync] start_when network did not come within 5000 ms; it starts anyway"},
        {"0 is the usual minute",
         {{"start_when", "network"}, {"start_timeout", "0"}},
         [](ScriptedMachine&) {},
         60'000,
         60'000,
         "step [Sync] start_when network did not come within 60000 ms; it starts anyway"},
        {"a timeout beyond a day is held at a day",
         {{"start_when", "bus:org.example.Other"}, {"start_timeout", "100000000"}},
         [](ScriptedMachine&) {},
         86'400'000,
         86'400'000,
         "step [Sync] start_when bus:org.example.Other did not come within 86400000 ms; it "
         "starts anyway"},
        {"CPU pressure that ends after 4 s, then a calm second",
         {{"start_when", "idle"}},
         [](ScriptedMachine& m) { m.busyUntil = 4000; },
         5000,
         5000 + 2 * kStartConditionLookMs,
         nullptr},
        {"I/O pressure alone holds the start too",
         {{"start_when", "idle"}},
         [](ScriptedMachine& m) {
             // The load ends at 2000 and a calm second follows, so the start is due from 3000 on.
             // The CPU total stays at 1 % throughout, so a reader that looked only at it would
             // start at about 1000 and fail.
             m.busyUntil = 2000;
             m.ioBusy = true;
         },
         3000,
         3000 + 2 * kStartConditionLookMs,
         nullptr},
        {"pressure under the limit is calm",
         {{"start_when", "idle"}},
         [](ScriptedMachine& m) {
             // The load does not end, but at 0.05 it adds only 50 ms a second, which counts as
             // calm. The start still waits for the first full second, because calm has to be seen
             // over time.
             m.busyUntil = -1;
             m.busyShare = 0.05;
         },
         1000,
         1000 + kStartConditionLookMs,
         nullptr},
        {"a load that never ends: the timeout",
         {{"start_when", "idle"}, {"start_timeout", "8000"}},
         [](ScriptedMachine& m) { m.busyUntil = -1; },
         8000,
         8000,
         "step [Sync] start_when idle did not come within 8000 ms; it starts anyway"},
        {"busy CPUs without pressure figures: a half of them is still busy",
         {{"start_when", "idle"}, {"start_timeout", "8000"}},
         [](ScriptedMachine& m) {
             // This kind has a higher limit than Pressure: 0.6 adds 600 ms a second and is over
             // it, so only the timeout of 8000 ms brings the start.
             m.kind = LoadCounters::Kind::Busy;
             m.busyUntil = -1;
             m.busyShare = 0.6;
         },
         8000,
         8000,
         nullptr},
        {"busy CPUs without pressure figures: under a half is calm",
         {{"start_when", "idle"}},
         [](ScriptedMachine& m) {
             // Differs from the case before in the share alone: 400 ms a second is under the
             // limit, so one second of looking is enough even though the load goes on.
             m.kind = LoadCounters::Kind::Busy;
             m.busyUntil = -1;
             m.busyShare = 0.4;
         },
         1000,
         1000 + kStartConditionLookMs,
         nullptr},
        {"a tray that cannot be told is not waited for",
         {{"start_when", "tray network"}},
         [](ScriptedMachine& m) {
             // The tray answers CannotTell, which drops that word from the wait while the network
             // word still counts. The network is there from time 0, so the start comes at 0, and
             // the log names the word that was dropped.
             m.trayTold = false;
             m.networkAt = 0;
         },
         0,
         0,
         "step [Sync] ready to start after 0 ms (start_when tray cannot be told here, so it was "
         "not waited for)"},
        {"a load that cannot be read is not waited for",
         {{"start_when", "idle"}},
         [](ScriptedMachine& m) { m.loadKnown = false; },
         0,
         0,
         nullptr},
        {"unknown words and the other key's words are not waited for",
         {{"start_when", "moon_is_full ac_power"}},
         [](ScriptedMachine&) {},
         0,
         0,
         nullptr},
        {"words that hold at once: no wait",
         {{"start_when", "network"}},
         [](ScriptedMachine& m) { m.networkAt = 0; },
         0,
         0,
         nullptr},
    };
    for (const auto& c : cases) {
        const EntryRun run = RunEntry(c.keys, c.script);
        // An assert and not an expect, because the lines below read the optional, which must not
        // be done when it is empty.
        ASSERT_TRUE(run.startedAt.has_value()) << c.what;
        EXPECT_GE(*run.startedAt, c.earliest) << c.what;
        EXPECT_LE(*run.startedAt, c.latest) << c.what;
        // A null text means that the case checks only the time of the start.
        if (c.logged != nullptr) {
            EXPECT_TRUE(Holds(run.log, c.logged)) << c.what << testing::PrintToString(run.log);
        }
    }
}

// The wait comes after the pause before and before the memory is freed, so that the machine is
// ready at the start itself; the status says what is awaited, and a start without it says so.
TEST(StartConditions, TheStatusSaysWhatIsAwaitedAndWhatDidNotCome) {
    // Neither word can come true: the load has no end and the network no time. So the wait lasts
    // its full 1000 ms, after the 300 ms of the pause before.
    const EntryRun run = RunEntry({{"start_when", "idle network"},
                                   {"start_timeout", "1000"},
                                   {"pause_before", "300"},
                                   {"freemem", "64"}},
                                  [](ScriptedMachine& m) { m.busyUntil = -1; });
    const EventLog steps = recording::Without(run.log, {"read ", "step Zorvi", "open log"});
    // Gives an event's position. A missing event gets the position past the end, so a missing
    // waiting text fails the second comparison below, as nothing lies behind it.
    const auto at = [&](const std::string& event) {
        return std::find(steps.begin(), steps.end(), event) - steps.begin();
    };
    const std::string awaiting =
        "text Waiting for the machine to settle and the network before item [Sync]...";
    EXPECT_LT(at("pause 300"), at(awaiting)) << testing::PrintToString(steps);
    EXPECT_LT(at(awaiting), at("memory"));
    EXPECT_TRUE(Holds(steps, "step [Sync] waits to start until: idle network, at most 1000 ms"));
    // Both words are still named at the start, since neither of them came.
    EXPECT_TRUE(Holds(steps,
                      "text Launching item [Sync] without the machine to settle and the network "
                      "(not there after 1000 ms)..."));
    EXPECT_TRUE(Holds(steps,
                      "step [Sync] start_when idle network did not come within 1000 ms; "
                      "it starts anyway"));
}

TEST(StartConditions, AStopDuringTheWaitStartsNothing) {
    // The network does not come and the usual minute is far off, so the wait is still going on,
    // pause by pause, when the third pause brings the stop.
    const EntryRun run = RunEntry(
        {{"start_when", "network"}}, [](ScriptedMachine&) {},
        /*stopAtPause=*/3);
    EXPECT_FALSE(run.startedAt.has_value()) << testing::PrintToString(run.log);
    EXPECT_TRUE(Holds(run.log, "stopped by 15"));
}

// Without the machine's word (a check's platform, a system without it) nothing is waited for.
TEST(StartConditions, WithoutTheMachinesWordNothingIsWaitedFor) {
    EventLog log;
    // No readiness is set on this platform, unlike in RunEntry. With a machine and no network, the
    // same entry would wait for its timeout.
    RecordingPlatform platform(log);
    const recording::ListContents list = {
        {"config", {{"order", "Sync"}}},
        {"Sync", {{"program", "sync.exe"}, {"start_when", "network"}}}};
    UserRunReport report(platform, platform);
    RunLauncher("C:\\lists\\run.zrv", platform.Run(), report, [&](const std::string&) {
        return std::make_unique<recording::RecordingList>(list, log);
    });
    // The clock moves only by pauses, so 0 shows that not even one look was waited for.
    EXPECT_EQ(platform.clockMs, 0);
}

TEST(StartConditions, TheCheckShowsTheWordsTheMachineNowAndFlagsUnknownWords) {
    EventLog log;
    RecordingPlatform platform(log);
    ScriptedMachine machine(platform.clockMs);
    // Only the tray has a time, so the "now" part has to show one condition that holds beside two
    // that do not.
    machine.trayAt = 0;
    platform.readiness = &machine;
    // The words are parted by a comma, by two spaces and by single ones, and are expected back
    // with one space between them. The timeout of -3 is not usable and is shown as the usual 60000
    // ms.
    const recording::ListContents list = {
        {"config", {{"order", "Sync"}}},
        {"Sync",
         {{"program", "sync.exe"},
          {"start_when", "tray,network  bus:org.example.Sync idle sunrise"},
          {"start_timeout", "-3"},
          {"wait", "settled"}}}};
    UserRunReport report(platform, platform);
    CheckList(
        "C:\\lists\\run.zrv", CommandLineStyle::Windows, platform.Run(), platform, report,
        [&](const std::string&) { return std::make_unique<recording::RecordingList>(list, log); });
    // The output events are joined without their "output " prefix before the search, so an
    // expected text is found even if the check wrote it in several pieces.
    std::string shown;
    for (const std::string& event : log) {
        if (event.rfind("output ", 0) == 0) shown += event.substr(7);
    }
    EXPECT_THAT(shown, HasSubstr("   start when:   tray network bus:org.example.Sync idle sunrise, "
                                 "at most 60000 ms (now: a system tray is there; the network is "
                                 "not up; org.example.Sync is not on the session bus yet; the "
                                 "machine's CPU and I/O pressure are looked at when the entry "
                                 "comes)"));
    // The unknown word is still listed among the entry's words above; this line adds that a run
    // does not wait for it.
    EXPECT_THAT(shown, HasSubstr("problem: start_when word \"sunrise\" is unknown, and a run does "
                                 "not wait for it (the words are idle, tray, network, bus:NAME)"));
    EXPECT_THAT(shown, HasSubstr("   wait:         until it and the programs it started have "
                                 "settled"));
    EXPECT_EQ(platform.clockMs, 0) << "a check waits for nothing";
}

}  // namespace
}  // namespace zorvi::launcher::test_start_conditions
