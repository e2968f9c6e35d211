// Whole runs of the launcher against a recording platform: every read, status line, pause, start
// and deletion, in order.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "launcher/command_dispatch.h"
#include "launcher/launch_run.h"
#include "launcher/readable_list.h"
#include "recording_platform.h"

namespace zorvi::launcher::test_launch_run {
namespace {

using recording::EventLog;
using recording::ListContents;
using recording::RecordingList;
using recording::RecordingPlatform;
using recording::Without;
using ::testing::ElementsAreArray;

// It holds a backslash, so it is taken as a path as it stands and needs no current folder.
const std::string kListPath = "C:\\lists\\run.zrv";

// What a test can see of a finished run. The -1 is an exit code no test here expects, and
// stopSignal stays empty unless a signal ended the run.
struct RunResult {
    EventLog log;
    int exitCode = -1;
    std::optional<int> stopSignal;
    std::vector<std::string> openedPaths;
};

// Calls RunLauncher directly, so the tail is the list's name and no options are parsed; tests of
// options go through RunCommand instead. The setUp function changes the platform before the run
// begins. Each opened path is noted, which lets a test prove that a list was never opened.
RunResult RunList(const ListContents& contents, std::string_view tail = kListPath,
                  const std::function<void(RecordingPlatform&)>& setUp = {}) {
    RunResult result;
    RecordingPlatform platform(result.log);
    // Calling an empty std::function throws, so the default has to be passed over.
    if (setUp) setUp(platform);
    UserRunReport report(platform, platform);
    const LauncherEnd end = RunLauncher(tail, platform.Run(), report, [&](const std::string& path) {
        result.openedPaths.push_back(path);
        return std::make_unique<RecordingList>(contents, result.log);
    });
    result.exitCode = end.exitCode;
    result.stopSignal = end.stopSignal;
    return result;
}

// The reads of an entry that gets as far as being started, in the order the run makes them. An
// entry that is skipped stops after program or disabled, so this list does not fit it. A key the
// run reads in addition, or in another place, has to be entered here too.
EventLog EntryReads(const std::string& name) {
    EventLog reads;
    for (const char* key : {"program", "disabled", "dir", "params", "pause_before", "pause_after",
                            "window", "priority", "freemem", "wait", "wait_timeout", "only_if",
                            "start_when", "start_timeout"}) {
        reads.push_back("read " + name + "." + key);
    }
    return reads;
}

EventLog Join(std::initializer_list<EventLog> parts) {
    EventLog all;
    for (const EventLog& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Two entries that differ in nearly every setting. Mail has freemem 0 and so never asks about
// memory; Notes wants 64 MB and also has an empty dir, which must reach the start as no folder at
// all. The pauses differ as well, so a mixed-up one shows in the log.
ListContents MailAndNotes() {
    return {
        {"config", {{"order", "Mail,Notes"}, {"visible", "1"}}},
        {"Mail",
         {{"program", "C:\\Apps\\Mail\\mail.exe"},
          {"dir", "C:\\Apps\\Mail"},
          {"params", ""},
          {"priority", "norm"},
          {"window", "max"},
          {"pause_before", "0"},
          {"pause_after", "3000"},
          {"disabled", "0"},
          {"freemem", "0"}}},
        {"Notes",
         {{"program", "C:\\Windows\\notepad.exe"},
          {"dir", ""},
          {"params", "C:\\todo.txt"},
          {"priority", "idle"},
          {"window", "min"},
          {"pause_before", "500"},
          {"pause_after", "0"},
          {"disabled", "0"},
          {"freemem", "64"}}},
    };
}

TEST(LaunchRun, MailAndNotesWithShortMemoryGivesTheWholeSequence) {
    // 32u << 20 is 33554432 bytes, or 32 MB. That is less than the 64 MB Notes asks for, so the
    // run has to allocate 64 * 1048576 = 67108864 bytes.
    const RunResult run = RunList(MailAndNotes(), kListPath,
                                  [](RecordingPlatform& p) { p.availableMemory = 32u << 20; });
    // Mail's empty params still leave the blank after the program in its command line, hence the
    // two blanks before the bar. The window states are put after each start and only settled at
    // the end, so they do not hold up the next entry.
    const EventLog expected = Join({
        {"read config.order", "read config.visible", "window Zorvi 1.10 is now working..."},
        EntryReads("Mail"),
        {"text Pausing for 0 milliseconds before item [Mail]...", "top", "pause 0", "top",
         "text Launching item [Mail]...",
         "start C:\\Apps\\Mail\\mail.exe | C:\\Apps\\Mail\\mail.exe  | dir=C:\\Apps\\Mail | "
         "window=maximized | priority=normal",
         "put maximized on C:\\Apps\\Mail\\mail.exe [Mail] for 30000",
         "text Pausing for 3000 milliseconds after item [Mail]...", "top", "pause 3000", "top"},
        EntryReads("Notes"),
        {"text Pausing for 500 milliseconds before item [Notes]...", "top", "pause 500", "top",
         "memory", "text Trying to free up 64 megs before item [Notes]...", "top",
         "allocate 67108864", "text Launching item [Notes]...",
         "start C:\\Windows\\notepad.exe | C:\\Windows\\notepad.exe C:\\todo.txt | dir=<none> | "
         "window=minimized | priority=idle",
         "put minimized on C:\\Windows\\notepad.exe [Notes] for 30000",
         "text Pausing for 0 milliseconds after item [Notes]...", "top", "pause 0", "top"},
        // The states still pending are waited for once the status window has gone.
        {"read config.temp", "destroy", "states pending?", "take states"},
    });
    EXPECT_THAT(run.log, ElementsAreArray(expected));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.openedPaths, std::vector<std::string>{kListPath});
}

TEST(LaunchRun, InvisibleListPausesFreesAndStartsWithoutStatus) {
    ListContents list = MailAndNotes();
    list["config"]["visible"] = "0";
    const RunResult run =
        RunList(list, kListPath, [](RecordingPlatform& p) { p.availableMemory = 32u << 20; });
    // Without drops events by how they begin. The kinds "window", "text", "top" and "destroy" are
    // not dropped, so a single status event from an invisible list would fail the comparison.
    EXPECT_THAT(Without(run.log, {"read", "put ", "states pending?", "take states"}),
                ElementsAreArray(EventLog{
                    "pause 0",
                    "start C:\\Apps\\Mail\\mail.exe | C:\\Apps\\Mail\\mail.exe  | "
                    "dir=C:\\Apps\\Mail | window=maximized | priority=normal",
                    "pause 3000", "pause 500", "memory", "allocate 67108864",
                    "start C:\\Windows\\notepad.exe | C:\\Windows\\notepad.exe C:\\todo.txt | "
                    "dir=<none> | window=minimized | priority=idle",
                    "pause 0"}));
}

// Only the low eight bits of the number count, and they must be exactly 1. So 257 (256 + 1) shows
// the window, 256 leaves 0 and does not, and -1 leaves 255 and does not. A list without the key
// shows it.
TEST(LaunchRun, StatusWindowOnlyWhenVisibleIsOneInItsEightBits) {
    const struct {
        const char* visible;  // nullptr: no key
        bool shown;
    } cases[] = {{nullptr, true}, {"1", true},   {"0", false},  {"2", false},
                 {"-1", false},   {"257", true}, {"256", false}};
    for (const auto& c : cases) {
        ListContents list = {{"config", {{"order", "A"}}}};
        // The key is set only when there is a value: a string made from a null pointer is
        // undefined, and a missing key is a case of its own.
        if (c.visible) list["config"]["visible"] = c.visible;
        const RunResult run = RunList(list);
        const bool shown = std::find(run.log.begin(), run.log.end(),
                                     "window Zorvi 1.10 is now working...") != run.log.end();
        EXPECT_EQ(shown, c.shown) << "visible=" << (c.visible ? c.visible : "(none)");
        // A window that was made must go exactly once, and a run without one must not try to
        // destroy it.
        EXPECT_EQ(std::count(run.log.begin(), run.log.end(), "destroy"), c.shown ? 1 : 0);
    }
}

// The list has no order key, so the run does not even read visible, though it is 1. The temp
// number is taken in 32 bits and must be 1: 4294967297 is 2^32 + 1, which leaves 1, so that list
// is deleted, while 2 keeps it.
TEST(LaunchRun, EmptyOrderReadsTempOnlyAndMakesNoWindow) {
    const struct {
        const char* temp;
        bool deleted;
    } cases[] = {{nullptr, false}, {"0", false}, {"1", true}, {"2", false}, {"4294967297", true}};
    for (const auto& c : cases) {
        ListContents list = {{"config", {{"visible", "1"}}}};
        if (c.temp) list["config"]["temp"] = c.temp;
        const RunResult run = RunList(list);
        EventLog expected = {"read config.order", "read config.temp"};
        if (c.deleted) expected.push_back("delete " + kListPath);
        EXPECT_THAT(run.log, ElementsAreArray(expected)) << "temp=" << (c.temp ? c.temp : "-");
        EXPECT_EQ(run.exitCode, 0);
    }
}

TEST(LaunchRun, TemporaryListIsDeletedAfterTheLastEntryAndBeforeTheWindowGoes) {
    ListContents list = MailAndNotes();
    list["config"]["temp"] = "1";
    const RunResult run = RunList(list);
    // Stepping back six events from the end is only defined when there are that many.
    ASSERT_GE(run.log.size(), 6u);
    // The first "top" still belongs to the last pause of Notes. Temp is read only after it, so the
    // list is there for as long as entries are read from it.
    EXPECT_THAT(EventLog(run.log.end() - 6, run.log.end()),
                ElementsAreArray(EventLog{"top", "read config.temp", "delete " + kListPath,
                                          "destroy", "states pending?", "take states"}));
}

// A stop asked during a pause ends the run as its end would: nothing more is read, shown or
// started, a temporary list is deleted and then the window goes.
TEST(LaunchRun, StopDuringAPauseCleansUpAndEndsWithTheSignal) {
    // Each row names the pause at which the signal comes and the events that must follow it. The
    // kept list has temp 0, so nothing is deleted; the invisible one has no window, so no
    // "destroy" comes. Stopping at pause 3 means Mail has run and Notes has been read but not
    // started.
    const struct {
        const char* what;
        int stopAtPause;  // Mail's pauses are 1 and 2, Notes's 3 and 4
        int signal;
        const char* temp;
        const char* visible;
        EventLog afterStop;
        bool mailStarted;
    } cases[] = {
        {"before Mail",
         1,
         15,
         "1",
         "1",
         {"read config.temp", "delete " + kListPath, "destroy"},
         false},
        {"after Mail",
         2,
         2,
         "1",
         "1",
         {"read config.temp", "delete " + kListPath, "destroy"},
         true},
        {"kept list", 2, 1, "0", "1", {"read config.temp", "destroy"}, true},
        {"invisible", 3, 15, "1", "0", {"read config.temp", "delete " + kListPath}, true},
    };
    for (const auto& c : cases) {
        ListContents list = MailAndNotes();
        list["config"]["temp"] = c.temp;
        list["config"]["visible"] = c.visible;
        const RunResult run = RunList(list, kListPath, [&](RecordingPlatform& p) {
            p.stopAtPause = c.stopAtPause;
            p.stopSignal = c.signal;
        });
        const std::string stopped = "stopped by " + std::to_string(c.signal);
        const auto stop = std::find(run.log.begin(), run.log.end(), stopped);
        // The slice below begins one past this event, which is undefined if the event was never
        // found.
        ASSERT_NE(stop, run.log.end()) << c.what;
        // The cases are const, so the expected events are copied before one is added.
        EventLog afterStop = c.afterStop;
        // A stop does not wait for the windows of the programs started: their states are given up.
        if (c.mailStarted) afterStop.push_back("take states");
        EXPECT_THAT(EventLog(stop + 1, run.log.end()), ElementsAreArray(afterStop)) << c.what;
        // Only the events before the stop are searched; a start after it would already fail the
        // comparison above.
        const bool mailStarted = std::any_of(run.log.begin(), stop, [](const std::string& e) {
            return e.rfind("start C:\\Apps\\Mail", 0) == 0;
        });
        EXPECT_EQ(mailStarted, c.mailStarted) << c.what;
        // The exit code is 128 plus the signal, as shells report a program ended by one: 15 gives
        // 143, 2 gives 130 and 1 gives 129.
        EXPECT_EQ(run.exitCode, 128 + c.signal) << c.what;
        EXPECT_EQ(run.stopSignal, std::optional<int>(c.signal)) << c.what;
    }
}

TEST(LaunchRun, RunToItsEndHasNoStopSignal) {
    const RunResult run = RunList(MailAndNotes());
    EXPECT_EQ(run.exitCode, 0);
    // An exit code of 0 alone does not tell the caller that no signal came, so the empty value is
    // checked as well.
    EXPECT_FALSE(run.stopSignal.has_value());
}

TEST(LaunchRun, SkippedEntriesShowNothingAndWaitForNothing) {
    // Each name is passed over for its own reason, except Enabled2. Missing has no section and
    // NoProgram an empty program; disabled counts in its low eight bits, so 257 is read as 1 and
    // skips, while 2 does not. The comma at the end adds one more entry with an empty name. The
    // pauses of 100 would show in the log if a skipped entry waited.
    const ListContents list = {
        {"config",
         {{"order", "Missing,NoProgram,Disabled,Disabled257,Enabled2,"}, {"visible", "1"}}},
        {"NoProgram", {{"program", ""}, {"pause_before", "100"}}},
        {"Disabled", {{"program", "a.exe"}, {"disabled", "1"}, {"pause_before", "100"}}},
        {"Disabled257", {{"program", "a.exe"}, {"disabled", "257"}}},
        {"Enabled2", {{"program", "b.exe"}, {"disabled", "2"}}},
    };
    const RunResult run = RunList(list);
    // The reads of a skipped entry end at the key that decided it: program for the first two,
    // disabled for the next two. The empty name at the end gives "read .program". Enabled2 has a
    // normal window, so no state is put and none is waited for after "destroy".
    const EventLog expected = Join({
        {"read config.order", "read config.visible", "window Zorvi 1.10 is now working...",
         "read Missing.program", "read NoProgram.program", "read Disabled.program",
         "read Disabled.disabled", "read Disabled257.program", "read Disabled257.disabled"},
        EntryReads("Enabled2"),
        {"text Pausing for 0 milliseconds before item [Enabled2]...", "top", "pause 0", "top",
         "text Launching item [Enabled2]...",
         "start b.exe | b.exe  | dir=<none> | window=normal | priority=normal",
         "text Pausing for 0 milliseconds after item [Enabled2]...", "top", "pause 0", "top"},
        {"read .program", "read config.temp", "destroy"},
    });
    EXPECT_THAT(run.log, ElementsAreArray(expected));
}

// Finds the names the run took from the order. Program is the first key read of each entry, even a
// skipped one, so there is one such event for each name, in order. Names come out whole, blanks
// included.
std::vector<std::string> SectionsAsked(const EventLog& log) {
    std::vector<std::string> sections;
    for (const std::string& event : log) {
        const std::string suffix = ".program";
        // The size is compared first because the subtraction after it is unsigned and would wrap
        // on a shorter event.
        if (event.rfind("read ", 0) == 0 && event.size() >= suffix.size() &&
            event.compare(event.size() - suffix.size(), suffix.size(), suffix) == 0) {
            // "read " takes 5 characters and ".program" 8, so "read .program" with its 13 leaves 0
            // and gives the empty name.
            sections.push_back(event.substr(5, event.size() - 5 - suffix.size()));
        }
    }
    return sections;
}

// The lists have no sections besides config, so each entry is skipped after its one read of
// program, and the reads show how the order was split. A comma always parts two names, even empty
// ones: "," alone gives two. Blanks stay in the name, so " B " is not the section B.
TEST(LaunchRun, OrderIsSplitAtEveryCommaWithNothingTrimmed) {
    const struct {
        const char* order;
        std::vector<std::string> sections;
    } cases[] = {
        {"A", {"A"}},
        {"A,B", {"A", "B"}},
        {"A,,B", {"A", "", "B"}},
        {"A,B,", {"A", "B", ""}},
        {",", {"", ""}},
        {"A, B ,A", {"A", " B ", "A"}},
    };
    for (const auto& c : cases) {
        const RunResult run = RunList({{"config", {{"order", c.order}, {"visible", "0"}}}});
        EXPECT_EQ(SectionsAsked(run.log), c.sections) << "order=" << c.order;
    }
}

// The order is followed as written, with no check for names that have already run.
TEST(LaunchRun, EntryNamedTwiceRunsTwice) {
    const RunResult run = RunList({{"config", {{"order", "A,A"}, {"visible", "0"}}},
                                   {"A", {{"program", "a.exe"}, {"params", "x"}}}});
    EXPECT_EQ(std::count(run.log.begin(), run.log.end(),
                         "start a.exe | a.exe x | dir=<none> | window=normal | priority=normal"),
              2);
}

// A day is 24 * 60 * 60 * 1000 = 86400000 ms, and a longer pause is held to that; a negative one
// becomes 0. The values around 32767 and 65536 show that the number is not cut to 16 bits. Each
// raw value is used both before and after the entry.
TEST(LaunchRun, PausesReachThePauseUnchangedUpToADayAndAreHeldThere) {
    const struct {
        const char* raw;
        int held;
    } cases[] = {{"0", 0},
                 {"250", 250},
                 {"32000", 32000},
                 {"32767", 32767},
                 {"32768", 32768},
                 {"60000", 60000},
                 {"65536", 65536},
                 {"86400000", 86400000},
                 {"86400001", 86400000},
                 {"2147483647", 86400000},
                 {"-1", 0},
                 {"-32768", 0},
                 {"4294967295", 0}};  // wraps to -1 in 32 bits, as the profile functions read it
    for (const auto& c : cases) {
        const RunResult run = RunList(
            {{"config", {{"order", "A"}}},
             {"A", {{"program", "a.exe"}, {"pause_before", c.raw}, {"pause_after", c.raw}}}});
        const std::string held = std::to_string(c.held);
        // The list leaves visible out, so the status texts appear; they must show the held number,
        // not the one in the list.
        const EventLog shown = Without(run.log, {"read", "window", "destroy", "top", "start"});
        EXPECT_THAT(shown, ElementsAreArray(EventLog{
                               "text Pausing for " + held + " milliseconds before item [A]...",
                               "pause " + held, "text Launching item [A]...",
                               "text Pausing for " + held + " milliseconds after item [A]...",
                               "pause " + held}))
            << "pause=" << c.raw;
    }
}

// Memory is asked about only when freemem is above 0, and freed only when less is available than
// wanted: exactly 64 MB is enough, one byte less is not. 4096 MB is 4294967296 bytes, which no
// longer fits in 32 bits. 70000 is held to 32767 MB, so 32767 * 1048576 = 34358689792 bytes are
// allocated.
TEST(LaunchRun, MemoryIsFreedOnlyWhenShortAndWithoutOverflow) {
    const std::uint64_t mb = 1048576;
    const struct {
        const char* freemem;
        std::uint64_t available;
        EventLog events;
    } cases[] = {
        {"0", 0, {}},
        {"-5", 0, {}},
        {"64", 64 * mb, {"memory"}},
        {"64",
         64 * mb - 1,
         {"memory", "text Trying to free up 64 megs before item [A]...", "top",
          "allocate 67108864"}},
        {"4096",
         100 * mb,
         {"memory", "text Trying to free up 4096 megs before item [A]...", "top",
          "allocate 4294967296"}},
        {"70000",
         0,
         {"memory", "text Trying to free up 32767 megs before item [A]...", "top",
          "allocate 34358689792"}},
    };
    for (const auto& c : cases) {
        const RunResult run = RunList(
            {{"config", {{"order", "A"}}}, {"A", {{"program", "a.exe"}, {"freemem", c.freemem}}}},
            kListPath, [&](RecordingPlatform& p) { p.availableMemory = c.available; });
        EventLog between;
        // The first "pause 0" is the one before the entry. Stepping over it and its "top" leaves
        // just the events between the pause and the launch line, where the freeing has to happen.
        const auto from = std::find(run.log.begin(), run.log.end(), "pause 0") + 2;  // and "top"
        const auto to = std::find(run.log.begin(), run.log.end(), "text Launching item [A]...");
        ASSERT_LE(from, to);
        EXPECT_THAT(EventLog(from, to), ElementsAreArray(c.events)) << "freemem=" << c.freemem;
    }
}

// Only the exact lower-case words count; another case, a blank before or after, an empty value or
// a missing key falls back to normal. The long words are not accepted either: "realtime" gives
// normal, while "real" gives realtime.
TEST(LaunchRun, WindowAndPriorityWordsCompareExactly) {
    const struct {
        const char* window;    // nullptr: no key
        const char* priority;  // nullptr: no key
        const char* expectedWindow;
        const char* expectedPriority;
    } cases[] = {
        {nullptr, nullptr, "normal", "normal"},
        {"norm", "norm", "normal", "normal"},
        {"max", "idle", "maximized", "idle"},
        {"min", "high", "minimized", "high"},
        {"hide", "real", "hidden", "realtime"},
        {"Max", "Idle", "normal", "normal"},
        {"", "", "normal", "normal"},
        {"max ", " high", "normal", "normal"},
        {"normal", "realtime", "normal", "normal"},
        {"NORM", "HIGH", "normal", "normal"},
    };
    for (const auto& c : cases) {
        ListContents list = {{"config", {{"order", "A"}, {"visible", "0"}}},
                             {"A", {{"program", "a.exe"}}}};
        if (c.window) list["A"]["window"] = c.window;
        if (c.priority) list["A"]["priority"] = c.priority;
        const RunResult run = RunList(list);
        // Both settings are checked in one whole start line, so a window word that also changed
        // the priority would be noticed.
        const std::string expected =
            "start a.exe | a.exe  | dir=<none> | window=" + std::string(c.expectedWindow) +
            " | priority=" + c.expectedPriority;
        EXPECT_EQ(std::count(run.log.begin(), run.log.end(), expected), 1)
            << "window=" << (c.window ? c.window : "-")
            << " priority=" << (c.priority ? c.priority : "-");
    }
}

// The program is 607 characters and the params 900, so with the blank between them the command
// line has 1508. B stands behind the 700-character name in the order: that its program is read
// shows the order was not cut either.
TEST(LaunchRun, LongNamesAndCommandLinesAreNeverCut) {
    const std::string name(700, 'n');
    const std::string program = "C:\\" + std::string(600, 'p') + ".exe";
    const std::string params(900, 'x');
    const RunResult run = RunList(
        {{"config", {{"order", name + ",B"}}}, {name, {{"program", program}, {"params", params}}}});
    EXPECT_NE(std::find(run.log.begin(), run.log.end(), "text Launching item [" + name + "]..."),
              run.log.end());
    EXPECT_NE(std::find(run.log.begin(), run.log.end(),
                        "start " + program + " | " + program + " " + params +
                            " | dir=<none> | window=normal | priority=normal"),
              run.log.end());
    EXPECT_EQ(SectionsAsked(run.log), (std::vector<std::string>{name, "B"}));
}

// A bare name has to be joined to the current folder, so the run fails before a list is opened,
// with 1 and not the 2 of an unreadable list. The second run shows that a whole path does not need
// that folder.
TEST(LaunchRun, UnreadableCurrentDirectoryForABareNameEndsWithOneAndReadsNothing) {
    const RunResult run = RunList(MailAndNotes(), "run.zrv",
                                  [](RecordingPlatform& p) { p.currentDirectory.reset(); });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.log, EventLog{"problem the current folder cannot be read, so the list run.zrv "
                                "cannot be found in it: give the list's whole path"});
    EXPECT_TRUE(run.openedPaths.empty());

    const RunResult withPath = RunList(MailAndNotes(), kListPath,
                                       [](RecordingPlatform& p) { p.currentDirectory.reset(); });
    EXPECT_EQ(withPath.exitCode, 0);
}

TEST(LaunchRun, AListThatCannotBeReadIsReportedAndEndsWithTwoBeforeAnyRead) {
    using platform::ReadProblem;
    // The known problems are told in the launcher's own words and the system's text is left out;
    // only Other passes that text on, as there is nothing better to say.
    const struct {
        ReadProblem problem;
        const char* systemText;
        const char* reported;
    } cases[] = {
        {ReadProblem::Missing, "No such file or directory",
         "C:\\lists\\run.zrv: cannot be read: there is no such file"},
        {ReadProblem::IsFolder, "Is a directory",
         "C:\\lists\\run.zrv: cannot be read: it is a folder, not a launch list"},
        {ReadProblem::NotAFile, "not a regular file",
         "C:\\lists\\run.zrv: cannot be read: it is not a file"},
        {ReadProblem::AccessDenied, "Permission denied",
         "C:\\lists\\run.zrv: cannot be read: permission denied"},
        {ReadProblem::Other, "Input/output error",
         "C:\\lists\\run.zrv: cannot be read: Input/output error"},
    };
    for (const auto& c : cases) {
        const RunResult run = RunList(MailAndNotes(), kListPath, [&](RecordingPlatform& p) {
            p.listCheck = {c.problem, c.systemText};
        });
        EXPECT_EQ(run.exitCode, 2) << c.reported;
        EXPECT_EQ(run.log, EventLog{std::string("problem ") + c.reported});
        // The check comes before the opening, so not even the order is read.
        EXPECT_TRUE(run.openedPaths.empty());
    }
}

// A start that fails is reported with the list, the entry and a reason; its status line stands
// for the pause after (at least a second while the window shows it), and the next entry runs.
TEST(LaunchRun, AFailedStartIsReportedAndTheRunGoesOnToEndWithTwo) {
    using platform::StartFailure;
    // Each row pairs a failure with the reason the user is told. The same ProgramNotFound reads
    // differently for a bare name, where the message explains that PATH is not searched, than for
    // a whole path. The reason for a missing folder names the folder.
    const struct {
        const char* program;
        const char* dir;  // nullptr: no key
        StartFailure failure;
        const char* systemText;
        const char* reason;
    } cases[] = {
        {"C:\\Apps\\gone.exe", nullptr, StartFailure::ProgramNotFound,
         "The system cannot find the file specified.", "there is no program at that path"},
        {"gone.exe", nullptr, StartFailure::ProgramNotFound, "No such file or directory",
         "there is no such program in the launcher's working folder (programs are not looked for "
         "along PATH: give the full path)"},
        {"C:\\Apps\\a.exe", "C:\\Nowhere", StartFailure::FolderNotFound,
         "The directory name is invalid.", "its folder C:\\Nowhere does not exist"},
        {"C:\\Apps\\a.exe", nullptr, StartFailure::NotExecutable, "Access is denied.",
         "the file may not be run"},
        {"C:\\Apps\\a.txt", nullptr, StartFailure::BadFormat,
         "%1 is not a valid Win32 application.", "the file is not a program this system can run"},
        {"C:\\Apps\\a.exe", nullptr, StartFailure::CommandLineTooLong,
         "The filename or extension is too long.",
         "the program and its parameters are longer than the system allows"},
        {"C:\\Apps\\a.exe", nullptr, StartFailure::Other, "The device is not ready.",
         "The device is not ready."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        ListContents contents = {{"config", {{"order", "Bad,Next"}}},
                                 {"Bad", {{"program", c.program}, {"pause_after", "250"}}},
                                 {"Next", {{"program", "next.exe"}}}};
        if (c.dir) contents["Bad"]["dir"] = c.dir;
        const auto fail = [&](RecordingPlatform& p) {
            // Failing starts are looked up by program, so only Bad fails and next.exe starts as
            // usual.
            p.failingStarts[c.program] = {c.failure, c.systemText, 0, {}};
        };
        const RunResult run = RunList(contents, kListPath, fail);
        EXPECT_EQ(run.exitCode, 2);
        std::string reported =
            std::string("problem C:\\lists\\run.zrv, entry [Bad]: cannot start \"") + c.program +
            "\": " + c.reason;
        // The system's text follows in brackets, except for Other, where it is already the reason
        // and would stand there twice.
        if (c.failure != StartFailure::Other) reported += std::string(" (") + c.systemText + ")";
        const EventLog shown = Without(run.log, {"read", "window", "destroy", "top", "start"});
        // Bad has a pause_after of 250, but the visible failure line is held for 1000. No
        // "Pausing" text comes after it, since that would replace the failure on the status
        // window. Next then takes its normal course.
        EXPECT_THAT(shown, ElementsAreArray(EventLog{
                               "text Pausing for 0 milliseconds before item [Bad]...",
                               "pause 0",
                               "text Launching item [Bad]...",
                               reported,
                               std::string("text Could not start item [Bad]: ") + c.reason,
                               "pause 1000",
                               "text Pausing for 0 milliseconds before item [Next]...",
                               "pause 0",
                               "text Launching item [Next]...",
                               "text Pausing for 0 milliseconds after item [Next]...",
                               "pause 0",
                           }));

        // The same list without its window: nobody is reading a status line, so nothing lengthens
        // the pause.
        contents["config"]["visible"] = "0";
        const RunResult hidden = RunList(contents, kListPath, fail);
        EXPECT_EQ(hidden.exitCode, 2);
        // The first "pause 0" is Bad's before and the last two are Next's. The problem is reported
        // just as in the visible run.
        EXPECT_THAT(
            Without(hidden.log, {"read", "start"}),
            ElementsAreArray(EventLog{"pause 0", reported, "pause 250", "pause 0", "pause 0"}))
            << "without the window the pause after is the list's own";
    }
}

// The second is a lower bound, not a fixed time: of 1000 and the list's 5000 the longer one is
// used.
TEST(LaunchRun, AFailureShownLongerThanASecondKeepsTheListsPause) {
    const RunResult run =
        RunList({{"config", {{"order", "Bad"}}},
                 {"Bad", {{"program", "bad.exe"}, {"pause_after", "5000"}}}},
                kListPath, [](RecordingPlatform& p) {
                    p.failingStarts["bad.exe"] = {platform::StartFailure::Other, "broken", 0, {}};
                });
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(std::count(run.log.begin(), run.log.end(), "pause 5000"), 1);
}

// The log: one line per step, in the run's order, and the problems told on standard error; the
// system log gets the same lines.
TEST(LaunchRun, TheLogHasAStepForEachThingTheRunDoes) {
    EventLog log;
    RecordingPlatform platform(log);
    // Steps enter the event log only when this is set, so the exact sequences in other tests are
    // free of them.
    platform.recordSteps = true;
    // With no memory available, Mail's freemem of 2 must bring the freeing step into the log.
    platform.availableMemory = 0;
    platform.failingStarts["bad.exe"] = {platform::StartFailure::ProgramNotFound, "gone", 0, {}};
    // One entry starts, one is disabled and one fails, and temp is 1, so a single run passes
    // through all these kinds of step.
    const ListContents contents = {
        {"config", {{"order", "Mail,Off,Bad"}, {"visible", "0"}, {"temp", "1"}}},
        {"Mail", {{"program", "mail.exe"}, {"pause_before", "5"}, {"freemem", "2"}}},
        {"Off", {{"program", "off.exe"}, {"disabled", "1"}}},
        {"Bad", {{"program", "bad.exe"}, {"pause_after", "7"}}}};
    const LauncherEnd end = RunCommand(
        ParsePosixArguments({"--log", "/var/log/z.log", "--syslog", "C:\\l\\run.zrv"}),
        CommandLineStyle::Posix, platform.System(),
        [&](const std::string&) { return std::make_unique<RecordingList>(contents, log); });
    EXPECT_EQ(end.exitCode, 2);
    const std::string problem =
        "C:\\l\\run.zrv, entry [Bad]: cannot start \"bad.exe\": there is no such program in the "
        "launcher's working folder (programs are not looked for along PATH: give the full path) "
        "(gone)";
    // The blank in "start " and "syslog " belongs to the match, which applies to the beginning of
    // an event: "step [Mail] started" stays in. The system log's lines are taken out here and
    // compared on their own below.
    const EventLog fileLog =
        Without(log, {"read", "pause", "memory", "allocate", "start ", "delete", "syslog "});
    // The logs are opened before the first step, so that no step is lost. The failure appears
    // twice, once as told to the user and once as a step of the log.
    EXPECT_THAT(fileLog, ElementsAreArray(EventLog{
                             "open log /var/log/z.log",
                             "open system log",
                             "step Zorvi 1.10 runs C:\\l\\run.zrv",
                             "step list C:\\l\\run.zrv opened; order=Mail,Off,Bad",
                             "step [Mail] pause of 5 ms before",
                             "step memory short: freeing 2 MB before item [Mail]...",
                             "step [Mail] started mail.exe (process 1001)",
                             "step [Mail] pause of 0 ms after",
                             "step [Off] skipped: disabled",
                             "step [Bad] pause of 0 ms before",
                             "problem " + problem,
                             "step problem " + problem,
                             "step [Bad] pause of 7 ms after",
                             "step list deleted (temp=1): C:\\l\\run.zrv",
                             "step ends with exit code 2",
                         }));
    // The expected system log is built from the file log: "step " is 5 characters, and what
    // follows it must come back behind "syslog ". This way a difference between the two logs fails
    // even when each looks right alone.
    EventLog systemLog;
    for (const std::string& line : fileLog) {
        if (line.rfind("step ", 0) == 0) systemLog.push_back("syslog " + line.substr(5));
    }
    const EventLog systemLogGot = Without(log, {"read", "pause", "memory", "allocate", "start ",
                                                "delete", "step ", "problem ", "open "});
    EXPECT_EQ(systemLogGot, systemLog);
}

// Linux joins the words after the options into one name, so that a path with blanks needs no
// quotes; when that name is missing, the message says how the words were taken.
TEST(LaunchRun, AMissingListNamedInSeveralWordsSaysTheyWereOneName) {
    // The note on the words needs both a missing file and more than one word. The single word gets
    // none, and neither does /l/My List, which was found but is a folder, so joining its words was
    // right.
    const struct {
        std::vector<std::string> arguments;
        platform::ReadProblem problem;
        const char* reported;
    } cases[] = {
        {{"/l/a.zrv", "/l/b.zrv"},
         platform::ReadProblem::Missing,
         "problem /l/a.zrv /l/b.zrv: cannot be read: there is no such file (the 2 words were "
         "taken as one name with blanks: one run runs one list)"},
        {{"/l/a.zrv"},
         platform::ReadProblem::Missing,
         "problem /l/a.zrv: cannot be read: there is no such file"},
        {{"/l/My", "List"},
         platform::ReadProblem::IsFolder,
         "problem /l/My List: cannot be read: it is a folder, not a launch list"},
    };
    for (const auto& c : cases) {
        // An empty option stands for a plain run; a check and a run must report the problem in the
        // same words.
        for (const char* option : {"--check", ""}) {
            std::vector<std::string> arguments = c.arguments;
            if (*option) arguments.insert(arguments.begin(), option);
            EventLog log;
            RecordingPlatform platform(log);
            platform.separator = '/';
            platform.listCheck = {c.problem, "system words"};
            // The read check fails before the list would be opened, so the null list is never
            // used.
            const LauncherEnd end = RunCommand(
                ParsePosixArguments(arguments), CommandLineStyle::Posix, platform.System(),
                [](const std::string&) { return std::unique_ptr<LaunchList>(); });
            EXPECT_EQ(end.exitCode, 2);
            EXPECT_EQ(log, EventLog{c.reported}) << option;
        }
    }
}

TEST(LaunchRun, ALogThatCannotBeOpenedIsSaidAndTheRunGoesOn) {
    EventLog log;
    RecordingPlatform platform(log);
    // Both logs fail, in different ways: the file is refused with a reason from the system, and
    // the system log does not exist at all.
    platform.unopenableLogs["/root/z.log"] = "Permission denied";
    platform.systemLog = false;
    const LauncherEnd end = RunCommand(
        ParsePosixArguments({"--log", "/root/z.log", "--syslog", "run.zrv"}),
        CommandLineStyle::Posix, platform.System(), [&](const std::string&) {
            return std::make_unique<RecordingList>(
                ListContents{{"config", {{"order", "A"}}}, {"A", {{"program", "a.exe"}}}}, log);
        });
    EXPECT_EQ(end.exitCode, 0) << "the run itself went well";
    // Each problem comes directly after the attempt it belongs to, and the program starts after
    // both. Neither counts as a failure of the run, so the exit code stays 0.
    EXPECT_THAT(Without(log, {"read", "pause", "window", "text", "top", "destroy"}),
                ElementsAreArray(EventLog{
                    "open log /root/z.log",
                    "problem the log file /root/z.log cannot be opened (Permission denied); the "
                    "run goes on without it",
                    "open system log",
                    "problem this system has no system log; the run goes on without it",
                    "start a.exe | a.exe  | dir=<none> | window=normal | priority=normal",
                }));
}

// Only the platform's own separator makes a tail a path: with a backslash, lists/run.zrv is still
// joined to the folder, and with a slash, C:\run.zrv is. Joining always puts a separator between,
// so a folder that ends in one gets two, as in //run.zrv, and an empty tail gives the folder with
// a separator behind it. Quotes are kept as part of the text.
TEST(ResolveListPath, JoinsTheCurrentDirectoryOnlyWithoutASeparator) {
    const struct {
        char separator;
        const char* directory;
        const char* tail;
        const char* path;
    } cases[] = {
        {'\\', "C:\\work", "run.zrv", "C:\\work\\run.zrv"},
        {'\\', "C:\\", "run.zrv", "C:\\\\run.zrv"},
        {'\\', "C:\\work", "lists/run.zrv", "C:\\work\\lists/run.zrv"},
        {'\\', "C:\\work", "\"C:\\a b\\run.zrv\"", "\"C:\\a b\\run.zrv\""},
        {'\\', "C:\\work", "", "C:\\work\\"},
        {'\\', "C:\\work", "my list.zrv", "C:\\work\\my list.zrv"},
        {'/', "/home/u", "run.zrv", "/home/u/run.zrv"},
        {'/', "/", "run.zrv", "//run.zrv"},
        {'/', "/home/u", "lists/run.zrv", "lists/run.zrv"},
        {'/', "/home/u", "C:\\run.zrv", "/home/u/C:\\run.zrv"},
    };
    for (const auto& c : cases) {
        EventLog log;
        RecordingPlatform platform(log);
        platform.separator = c.separator;
        platform.currentDirectory = c.directory;
        // The result is optional because the current folder may be unreadable; here it is always
        // set, so each case must give a path.
        EXPECT_EQ(ResolveListPath(c.tail, platform), std::optional<std::string>(c.path))
            << "tail=" << c.tail;
    }
}

}  // namespace
}  // namespace zorvi::launcher::test_launch_run
