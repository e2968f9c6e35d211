// The record of a run (--record): each event as one JSON line, in order, with what a reader needs
// to draw the run; a record that cannot be written leaves the run as it was.
#include "launcher/run_record.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "launcher/command_dispatch.h"
#include "recording_platform.h"

namespace zorvi::launcher::test_run_record {
namespace {

using recording::EventLog;
using recording::RecordingPlatform;

TEST(RunRecord, TextsAreJsonStringsWhateverBytesTheyHold) {
    // Some literals are split before an "e" because a hex escape takes in every hex digit that
    // follows it: "\x9fe" would be read as one escape with a value too large for a char.
    const struct {
        std::string text;
        std::string json;
    } cases[] = {
        {"C:\\Apps\\mail.exe", "\"C:\\\\Apps\\\\mail.exe\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"a\tb\nc\rd\x01\x7f", "\"a\\tb\\nc\\rd\\u0001\\u007f\""},
        {"Gr\xc3\xbc\xc3\x9f"
         "e \xe2\x82\xac",
         "\"Gr\xc3\xbc\xc3\x9f"
         "e \xe2\x82\xac\""},
        // A Windows code page's letter, a sequence cut short, a lone continuation byte.
        {"Gr\xfc\xdf"
         "e",
         "\"Gr\\u00fc\\u00df"
         "e\""},
        {"end \xe2\x82", "\"end \\u00e2\\u0082\""},
        {"\x80", "\"\\u0080\""},
        {"", "\"\""},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonString(c.text), c.json) << c.text;
}

// The lines without their times, which the test cannot know; each time is seconds with three
// decimals, and the times do not go back.
std::vector<std::string> WithoutTimes(const std::vector<std::string>& lines) {
    const std::string head = "{\"t\":";
    std::vector<std::string> kept;
    double last = 0;
    for (const std::string& line : lines) {
        const std::size_t comma = line.find(',');
        const bool stamped = line.rfind(head, 0) == 0 && comma != std::string::npos;
        // EXPECT and a skip rather than ASSERT, because the fatal assertions return without a
        // value and so cannot be used in a function that returns a vector.
        EXPECT_TRUE(stamped) << line;
        if (!stamped) continue;
        const std::string time = line.substr(head.size(), comma - head.size());
        const std::size_t point = time.find('.');
        // Three decimals put the point four characters from the end: "0.420" has size 5 and its
        // point at 1, which leaves 4.
        EXPECT_TRUE(point != std::string::npos && point > 0 && time.size() - point == 4 &&
                    time.find_first_not_of("0123456789.") == std::string::npos)
            << line;
        const double t = std::stod(time);
        // Equal times are allowed, since two events within one millisecond are written with the
        // same figure.
        EXPECT_GE(t, last) << line;
        last = t;
        // The brace went with the time, so it is put back: {"t":0.010,"event":"began"} becomes
        // {"event":"began"}.
        kept.push_back("{" + line.substr(comma + 1));
    }
    return kept;
}

// The four entries take different ways through the run: Sync is started and waited for, Off is
// skipped, Gone fails to start, and Mail has a window state put on it. Pauses only advance the
// recording platform's clock, so the test does not sleep through them.
TEST(RunRecord, ARunIsRecordedStepByStep) {
    EventLog log;
    RecordingPlatform platform(log);
    // Indexing the map creates the result whose failure is set next. StartProcess returns it
    // before taking a process id, which is why Mail gets 1002 and not 1003.
    platform.failingStarts["C:\\Apps\\gone.exe"] = {};
    platform.failingStarts["C:\\Apps\\gone.exe"].failure = platform::StartFailure::ProgramNotFound;
    platform::WaitEnd ended;
    ended.exitCode = 3;
    // Keyed by program path, not by entry name: WaitForProgram finds the path again from the
    // process id it is given.
    platform.waitEnds["C:\\Apps\\sync.exe"] = ended;
    // Handed out only after PutWindowState has been called, so this outcome reaches the record
    // because Mail asks for "window=max" in the list below.
    platform.stateOutcomes = {
        {"Mail", platform::WindowState::Maximized, true, std::chrono::milliseconds(420), {}}};
    const recording::ListContents list = {
        {"config", {{"order", "Sync,Off,Gone,Mail"}, {"visible", "0"}}},
        {"Sync", {{"program", "C:\\Apps\\sync.exe"}, {"wait", "exit"}, {"pause_after", "200"}}},
        {"Off", {{"program", "C:\\Apps\\off.exe"}, {"disabled", "1"}}},
        {"Gone", {{"program", "C:\\Apps\\gone.exe"}}},
        {"Mail", {{"program", "C:\\Apps\\mail.exe"}, {"window", "max"}, {"pause_before", "50"}}},
    };
    const LauncherCommand command = ParseWindowsTail("--record C:\\runs\\r.json C:\\l\\run.zrv");
    const int exitCode =
        RunCommand(command, CommandLineStyle::Windows, platform.System(), [&](const std::string&) {
            // The path is ignored: whatever list the command names, the run reads the contents
            // above.
            return std::make_unique<recording::RecordingList>(list, log);
        }).exitCode;
    // The run's own exit code, distinct from the 3 that Sync ended with, which appears only in its
    // wait_ended line.
    EXPECT_EQ(exitCode, 2);
    ASSERT_FALSE(platform.recordLines.empty());
    // The first line says when the run began: "2026-12-18T09:11:00.123Z", whatever the date.
    const std::string first = platform.recordLines.front();
    const std::string head = "{\"t\":0.000,\"event\":\"record\",\"version\":1,\"utc\":\"";
    // Fatal, because the text after the head is cut out by position and would mean nothing if the
    // line began otherwise.
    ASSERT_EQ(first.rfind(head, 0), 0u) << first;
    const std::string utc = first.substr(head.size());
    // A "d" stands for any digit and other characters for themselves. The closing quote and brace
    // are part of the shape, so nothing may follow the time on this line.
    const std::string shape = "dddd-dd-ddTdd:dd:dd.dddZ\"}";
    // Equal sizes keep the loop's index within both strings.
    ASSERT_EQ(utc.size(), shape.size()) << first;
    for (std::size_t i = 0; i < utc.size(); ++i) {
        if (shape[i] == 'd') {
            EXPECT_TRUE(utc[i] >= '0' && utc[i] <= '9') << first;
        } else {
            EXPECT_EQ(utc[i], shape[i]) << first;
        }
    }
    const std::vector<std::string> lines = WithoutTimes(platform.recordLines);
    // ElementsAre fixes both the order and the number of lines, so an added event fails here too.
    // Pauses of 0 ms are recorded with their ends, and Gone has a pause_after despite its failed
    // start, while Off leaves a single line. The window state comes after entries_done, since it
    // is taken once the entries are through.
    EXPECT_THAT(
        std::vector<std::string>(lines.begin() + 1, lines.end()),
        testing::ElementsAre(
            "{\"event\":\"began\",\"program\":\"" + std::string(kProgramAndVersion) +
                "\",\"list\":\"C:\\\\l\\\\run.zrv\"}",
            "{\"event\":\"list_opened\",\"path\":\"C:\\\\l\\\\run.zrv\",\"order\":"
            "\"Sync,Off,Gone,Mail\",\"status_shown\":false}",
            "{\"event\":\"pause_before\",\"entry\":\"Sync\",\"ms\":0}",
            "{\"event\":\"pause_ended\",\"entry\":\"Sync\"}",
            "{\"event\":\"started\",\"entry\":\"Sync\",\"program\":\"C:\\\\Apps\\\\sync.exe\","
            "\"pid\":1001}",
            "{\"event\":\"waiting\",\"entry\":\"Sync\",\"for\":\"exit\",\"timeout_ms\":60000}",
            "{\"event\":\"wait_ended\",\"entry\":\"Sync\",\"for\":\"exit\",\"how\":\"done\","
            "\"exit_code\":3}",
            "{\"event\":\"pause_after\",\"entry\":\"Sync\",\"ms\":200}",
            "{\"event\":\"pause_ended\",\"entry\":\"Sync\"}",
            "{\"event\":\"skipped\",\"entry\":\"Off\",\"why\":\"disabled\"}",
            "{\"event\":\"pause_before\",\"entry\":\"Gone\",\"ms\":0}",
            "{\"event\":\"pause_ended\",\"entry\":\"Gone\"}",
            "{\"event\":\"start_failed\",\"entry\":\"Gone\",\"program\":\"C:\\\\Apps\\\\gone.exe\","
            "\"reason\":\"there is no program at that path\"}",
            "{\"event\":\"pause_after\",\"entry\":\"Gone\",\"ms\":0}",
            "{\"event\":\"pause_ended\",\"entry\":\"Gone\"}",
            "{\"event\":\"pause_before\",\"entry\":\"Mail\",\"ms\":50}",
            "{\"event\":\"pause_ended\",\"entry\":\"Mail\"}",
            "{\"event\":\"started\",\"entry\":\"Mail\",\"program\":\"C:\\\\Apps\\\\mail.exe\","
            "\"pid\":1002}",
            "{\"event\":\"pause_after\",\"entry\":\"Mail\",\"ms\":0}",
            "{\"event\":\"pause_ended\",\"entry\":\"Mail\"}", "{\"event\":\"entries_done\"}",
            "{\"event\":\"window_state\",\"entry\":\"Mail\",\"state\":\"max\",\"applied\":true,"
            "\"after_start_ms\":420}",
            "{\"event\":\"ended\",\"exit_code\":2}"));
}

TEST(RunRecord, ARecordThatCannotBeOpenedIsToldOnceAndTheRunGoesOn) {
    EventLog log;
    RecordingPlatform platform(log);
    // OpenRecordFile answers this path with no log and these words, which the problem line repeats
    // in brackets.
    platform.unopenableLogs["/root/r.json"] = "Permission denied";
    const recording::ListContents list = {{"config", {{"order", "A"}}},
                                          {"A", {{"program", "/bin/a"}}}};
    const LauncherCommand command = ParsePosixArguments({"--record", "/root/r.json", "/l.zrv"});
    const int exitCode =
        RunCommand(command, CommandLineStyle::Posix, platform.System(), [&](const std::string&) {
            return std::make_unique<recording::RecordingList>(list, log);
        }).exitCode;
    // A refused record does not count against the run: its one program started, so the exit code
    // stays 0.
    EXPECT_EQ(exitCode, 0);
    // Counted rather than searched for, so that a second report of the same problem would fail the
    // test.
    EXPECT_EQ(std::count(log.begin(), log.end(),
                         "problem the record file /root/r.json cannot be opened (Permission "
                         "denied); the run goes on without it"),
              1);
    // Only the beginning is compared, because the event goes on with the command line, directory,
    // window and priority.
    EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                            [](const std::string& e) { return e.rfind("start /bin/a", 0) == 0; }));
}

// --timeline draws a record on standard output or into a file; what is no record is said so.
TEST(RunRecord, TheTimelineOfARecordIsDrawnWhereAsked) {
    // A short record with neither a "utc" in its first line nor the began and list_opened events,
    // which the drawing has to manage without.
    const std::string record =
        "{\"t\":0.000,\"event\":\"record\",\"version\":1}\n"
        "{\"t\":0.010,\"event\":\"pause_before\",\"entry\":\"A\",\"ms\":0}\n"
        "{\"t\":0.020,\"event\":\"started\",\"entry\":\"A\",\"program\":\"/bin/a\",\"pid\":7}\n"
        "{\"t\":0.030,\"event\":\"ended\",\"exit_code\":0}\n";
    // Each event is matched as a prefix of a log entry, so "output <?xml" is enough to show that a
    // drawing went to standard output.
    const struct {
        std::vector<std::string> arguments;
        int exitCode;
        const char* event;  // one the test looks for
    } cases[] = {
        {{"--timeline", "/r/run.json"}, 0, "output <?xml"},
        {{"--timeline", "/r/run.json", "-o", "/r/run.svg"}, 0, "write file /r/run.svg"},
        {{"--timeline", "/r/none.json"},
         2,
         "problem /r/none.json: cannot be read: there is no such file"},
        {{"--timeline", "/r/login.zrv"},
         2,
         "problem /r/login.zrv: is no record of a run (zorvi --record FILE LIST makes one)"},
    };
    for (const auto& c : cases) {
        EventLog log;
        // A new platform for each case, so that a file written by one is not there for the next.
        RecordingPlatform platform(log);
        platform.files["/r/run.json"] = record;
        // This file can be read but holds a launch list, which sets its message apart from that of
        // the missing file.
        platform.files["/r/login.zrv"] = "[config]\norder=A\n";
        const int exitCode =
            RunCommand(ParsePosixArguments(c.arguments), CommandLineStyle::Posix, platform.System(),
                       [&](const std::string&) -> std::unique_ptr<LaunchList> {
                           // Drawing a timeline works from the record alone, so asking for a
                           // launch list is a failure in itself.
                           ADD_FAILURE() << "no list is opened";
                           return nullptr;
                       })
                .exitCode;
        EXPECT_EQ(exitCode, c.exitCode) << c.event;
        EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                                [&](const std::string& e) { return e.rfind(c.event, 0) == 0; }))
            << c.event << testing::PrintToString(log);
        // Only the case with "-o" has four arguments. WriteFile keeps what it is given in the same
        // map, so the drawing can be read back from there, with the process id 7 of the record's
        // started line in it.
        if (c.arguments.size() == 4) {
            EXPECT_THAT(platform.files["/r/run.svg"],
                        testing::HasSubstr("started /bin/a (process 7)"));
        }
    }
}

}  // namespace
}  // namespace zorvi::launcher::test_run_record
