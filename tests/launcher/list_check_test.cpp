// The launcher's --check: the list read as a run reads it, told entry by entry, nothing started.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "launcher/list_check.h"
#include "recording_platform.h"

namespace zorvi::launcher::test_list_check {
namespace {

using recording::EventLog;
using recording::ListContents;
using recording::RecordingList;
using recording::RecordingPlatform;

// What one run of Check leaves behind. The log keeps the events in the order they happened, the
// list's reads among the platform's calls, and the report is put together from it afterwards.
// Tests of the wording compare the report; tests of what was read or left alone look at the log.
struct CheckResult {
    EventLog log;
    // No test expects -1, so a code that was never set could not pass for a result.
    int exitCode = -1;
    // The texts of the "output" events in order, without that prefix. Events of another kind, such
    // as "problem", are found in the log only.
    std::string report;
};

// Runs CheckList over a list held in memory and gathers what it told. One recording platform fills
// each of the platform's roles in the call, and the list writes to the same log, which is how a
// test can see reads and output together. setUp can change the platform's answers before the check
// begins.
CheckResult Check(const ListContents& contents, CommandLineStyle style,
                  const std::function<void(RecordingPlatform&)>& setUp = {}) {
    CheckResult result;
    RecordingPlatform platform(result.log);
    // Most callers that need only the default answers pass nothing. An empty std::function must
    // not be called, since that throws std::bad_function_call.
    if (setUp) setUp(platform);
    UserRunReport report(platform, platform);
    // The path is only a name here: the function that opens the list ignores it and hands over the
    // given contents. So the reports begin with "Checking C:\lists\login.zrv" in the Posix tests
    // too.
    result.exitCode = CheckList("C:\\lists\\login.zrv", style, platform.Run(), platform, report,
                                [&](const std::string&) {
                                    // The list notes each read as "read Section.key" in the same
                                    // log, for example "read Mail.freemem".
                                    return std::make_unique<RecordingList>(contents, result.log);
                                })
                          .exitCode;
    for (const std::string& event : result.log) {
        // 7 is the length of "output " with its blank, so substr leaves the text alone.
        if (event.rfind("output ", 0) == 0) result.report += event.substr(7);
    }
    return result;
}

// Every kind of problem in one list; the report compared whole.
ListContents ListWithEveryProblem() {
    // Mail is the sound entry, with its keys set to values that show up in the report. Off, Empty
    // and Gone are each skipped for a different reason: disabled, without a program, and named in
    // the order without having a section. Odd has a bad value in each key the check judges. Old is
    // the reverse of Gone, a section that the order does not name. Adding a problem here changes
    // both the text and the count that the next test expects.
    return {
        {"config", {{"order", "Mail,Off,Empty,Gone,Odd"}, {"temp", "1"}}},
        {"Mail",
         {{"program", "C:\\Apps\\mail.exe"},
          {"params", "-P \"work one\""},
          {"dir", "C:\\Mail"},
          {"window", "max"},
          {"priority", "high"},
          {"pause_before", "500"},
          {"pause_after", "3000"},
          {"freemem", "64"},
          {"wait", "window"},
          {"wait_timeout", "0"}}},
        {"Off", {{"program", "off.exe"}, {"disabled", "1"}}},
        {"Empty", {{"params", "x"}}},
        {"Odd",
         {{"program", "C:\\Apps\\gone.exe"},
          {"window", "Max"},
          {"priority", "fast"},
          {"pause_before", "-5"},
          {"pause_after", "100000000"},
          {"freemem", "70000"},
          {"wait", "Exit"},
          {"wait_timeout", "100000000"}}},
        {"Old", {{"program", "old.exe"}}},
    };
}

// The 9 problems are the eight lines under [Odd] and the one about [Old]. The three skipped
// entries are told but not counted, because other entries still run. Problems in the list make the
// exit code 2, even though the report was written in full.
TEST(ListCheck, TellsEachEntryAndEveryProblemAndEndsWithTwo) {
    const CheckResult result =
        Check(ListWithEveryProblem(), CommandLineStyle::Windows, [](RecordingPlatform& p) {
            // The answer is stored under the program's path, so only Odd is told that its program
            // is missing. Mail's program has no answer set and is reported without a problem.
            p.programChecks["C:\\Apps\\gone.exe"] = {"C:\\Apps\\gone.exe",
                                                     platform::StartFailure::ProgramNotFound};
        });
    EXPECT_EQ(result.exitCode, 2);
    // Comparing the whole text also fixes the order of the lines. Values out of range are shown as
    // they will count: pause_before=-5 becomes 0, and pause_after=100000000 is held at 86400000,
    // which is 24 * 60 * 60 * 1000 ms, one day. The words are matched by case, so "Max" counts as
    // norm. A wait_timeout of 0 gives 60000 ms, as a missing one does, and it is no problem. A
    // program without params keeps a blank behind it on its command line.
    EXPECT_EQ(result.report,
              "Checking C:\\lists\\login.zrv\n"
              "The status window is shown.\n"
              "The list is deleted after the run (temp=1).\n"
              "[Mail]\n"
              "   program:      C:\\Apps\\mail.exe\n"
              "   command line: C:\\Apps\\mail.exe -P \"work one\"\n"
              "   folder:       C:\\Mail\n"
              "   window:       max\n"
              "   priority:     high\n"
              "   pauses:       500 ms before, 3000 ms after\n"
              "   wait:         for its window, at most 60000 ms\n"
              "   memory:       64 MB freed first when less is available\n"
              "[Off] skipped: disabled\n"
              "[Empty] skipped: its program is empty\n"
              "[Gone] skipped: the list has no section of that name\n"
              "[Odd]\n"
              "   program:      C:\\Apps\\gone.exe\n"
              "   command line: C:\\Apps\\gone.exe \n"
              "   folder:       the launcher's own\n"
              "   window:       norm\n"
              "   priority:     norm\n"
              "   pauses:       0 ms before, 86400000 ms after\n"
              "   wait:         none\n"
              "   memory:       32767 MB freed first when less is available\n"
              "   problem: there is no program at that path\n"
              "   problem: window=Max counts as norm (the words are norm, max, min, hide)\n"
              "   problem: priority=fast counts as norm (the words are idle, norm, high, real)\n"
              "   problem: wait=Exit counts as none (the words are none, window, exit, settled)\n"
              "   problem: pause_before=-5 counts as 0\n"
              "   problem: pause_after=100000000 is held at 86400000 ms\n"
              "   problem: freemem=70000 is held at 32767 MB\n"
              "   problem: wait_timeout=100000000 is held at 86400000 ms\n"
              "problem: sections that order does not name: [Old]\n"
              "9 problems found.\n");
}

// Goes by the log instead of the report. The same list is used because it has both entries that
// are read in full and one that is given up early.
TEST(ListCheck, ReadsAsTheRunReadsAndStartsNothing) {
    const CheckResult result = Check(ListWithEveryProblem(), CommandLineStyle::Windows);
    for (const std::string& event : result.log) {
        // Only reads and output may occur. Any other kind of event, be it a start or a problem,
        // fails here and is shown by name.
        EXPECT_TRUE(event.rfind("read ", 0) == 0 || event.rfind("output ", 0) == 0) << event;
    }
    // Shows that reads do arrive in the log. If none were noted, the loop above and the check for
    // Off.dir below would pass without having tested anything.
    EXPECT_THAT(result.log, ::testing::Contains("read Mail.freemem"));
    EXPECT_THAT(result.log, ::testing::Not(::testing::Contains("read Off.dir")))
        << "a disabled entry's other keys are not read, as in a run";
}

// The quoted part of params stays one argument, so "one 'two three'" is shown as [one] [two
// three]; the Windows report shows one command line instead. Sync has neither params nor
// wait_timeout and so covers the defaults, "none" and 60000 ms.
TEST(ListCheck, ASoundListEndsWithZeroAndPosixShowsTheSplitArguments) {
    const CheckResult result = Check({{"config", {{"order", "Say,Sync"}, {"visible", "0"}}},
                                      {"Say",
                                       {{"program", "/bin/echo"},
                                        {"params", "one 'two three'"},
                                        {"window", "min"},
                                        {"wait", "window"},
                                        {"wait_timeout", "5000"}}},
                                      {"Sync", {{"program", "/bin/sync"}, {"wait", "exit"}}}},
                                     CommandLineStyle::Posix, [](RecordingPlatform& p) {
                                         // Without a display the window state and the wait for a
                                         // window do nothing. The report says so behind each of
                                         // them, but the list itself is sound, which is why the
                                         // code below is still 0.
                                         p.windowSupport = platform::WindowStateSupport::NoDisplay;
                                     });
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.report,
              "Checking C:\\lists\\login.zrv\n"
              "The status window is not shown (visible is not 1).\n"
              "[Say]\n"
              "   program:      /bin/echo\n"
              "   arguments:    [one] [two three]\n"
              "   folder:       the launcher's own\n"
              "   window:       min (no effect here: no X display)\n"
              "   priority:     norm\n"
              "   pauses:       0 ms before, 0 ms after\n"
              "   wait:         for its window, at most 5000 ms (no effect here: no X display to "
              "see windows on)\n"
              "[Sync]\n"
              "   program:      /bin/sync\n"
              "   arguments:    none\n"
              "   folder:       the launcher's own\n"
              "   window:       norm\n"
              "   priority:     norm\n"
              "   pauses:       0 ms before, 0 ms after\n"
              "   wait:         for its end, at most 60000 ms\n"
              "No problems found.\n");
}

// A file that is no launch list, or a list of which nothing would start, is a problem.
TEST(ListCheck, AListWithNothingToRunIsAProblem) {
    // A skipped entry alone is no problem, as the long report above shows. It becomes one when
    // nothing is left to run, which the third case reaches with one disabled entry and one name
    // without a section.
    const struct {
        const char* what;
        ListContents contents;
        // Searched for within the report, so a row may give just the beginning of the sentence, as
        // the one for the empty order does.
        const char* problem;
    } cases[] = {
        {"a text file", {}, "problem: the list has no order in [config], so nothing runs"},
        {"an empty order",
         {{"config", {{"order", ""}}}, {"A", {{"program", "/bin/a"}}}},
         "problem: the list has no order in [config]"},
        {"every entry skipped",
         {{"config", {{"order", "Off,Gone"}}}, {"Off", {{"program", "/bin/a"}, {"disabled", "1"}}}},
         "problem: every entry of the list's order is disabled, has no program or no section"},
    };
    for (const auto& c : cases) {
        const CheckResult result = Check(c.contents, CommandLineStyle::Posix);
        EXPECT_EQ(result.exitCode, 2) << c.what;
        EXPECT_NE(result.report.find(c.problem), std::string::npos) << c.what << result.report;
        // The closing line is chosen by what was found; a list that runs nothing must not end with
        // the good news.
        EXPECT_EQ(result.report.find("No problems found."), std::string::npos) << c.what;
    }
}

TEST(ListCheck, AListThatCannotBeReadIsReportedAsARunReportsIt) {
    const CheckResult result =
        Check(ListWithEveryProblem(), CommandLineStyle::Windows, [](RecordingPlatform& p) {
            // The platform says that the file is missing before the list is opened. The detail
            // "not found" does not appear in the message, which has its own words for this kind of
            // problem.
            p.listCheck = {platform::ReadProblem::Missing, "not found"};
        });
    EXPECT_EQ(result.exitCode, 2);
    // The log is compared whole: one problem and nothing else. So neither the "Checking" line is
    // written nor any key read, although the contents are there to be read.
    EXPECT_EQ(result.log,
              EventLog{"problem C:\\lists\\login.zrv: cannot be read: there is no such file"});
}

}  // namespace
}  // namespace zorvi::launcher::test_list_check

namespace zorvi::launcher::test_list_check {
namespace {

// What a check says of a window state and a wait for the window depends on the desktop it runs
// on; a wait for the end does not.
TEST(ListCheck, TellsWhetherWindowStatesAndWindowWaitsTakeEffectHere) {
    using Support = platform::WindowStateSupport;
    using platform::Compositor;
    using platform::SessionKind;
    // A session on X11 itself. What works here depends only on the support value of the row, so
    // the first three cases share it.
    const platform::DesktopSession x11{.kind = SessionKind::X11, .xDisplay = true};
    // A Wayland session that has an X display as well, through XWayland. That the display exists
    // is not enough: only programs that use it can be reached.
    const platform::DesktopSession swayWithXWayland{
        .kind = SessionKind::Wayland, .compositor = Compositor::Sway, .xDisplay = true};
    // The report names the session in brackets. This one gives its desktop as "GNOME"; the sway
    // session above sets none and is named after its compositor.
    const platform::DesktopSession gnomeAlone{.kind = SessionKind::Wayland,
                                              .compositor = Compositor::GnomeShell,
                                              .desktop = "GNOME",
                                              .xDisplay = false};
    const char* const unseenWait =
        "   wait:         for its window, at most 60000 ms (no effect in this Wayland session "
        "(%s): the launcher sees only the windows of programs that run through XWayland and "
        "cannot tell them from the others before a window comes, so the run goes on at once)\n";
    // Puts the desktop's name in place of the two characters "%s"; the text never goes through
    // printf. The mark has to stay in the pattern, because without it find returns npos and
    // replace throws std::out_of_range.
    const auto unseen = [&](const char* desktop) {
        std::string line = unseenWait;
        line.replace(line.find("%s"), 2, desktop);
        return line;
    };
    // Session and support are given together because the wording depends on both. Without a window
    // manager the window state has no effect, yet the wait still works. Under sway the support is
    // Yes, and still both lines carry a limit, since the session is Wayland.
    const struct {
        platform::DesktopSession session;
        Support support;
        // Both expected lines end with their line break. Without it, "window:       hide" would
        // also match the lines that go on with a remark in brackets.
        std::string windowLine;
        std::string waitLine;
    } cases[] = {
        {x11, Support::Yes, "   window:       hide\n",
         "   wait:         for its window, at most 60000 ms\n"},
        {x11, Support::NoWindowManager,
         "   window:       hide (no effect now: no window manager that follows the EWMH is "
         "running)\n",
         "   wait:         for its window, at most 60000 ms\n"},
        {x11, Support::NoDisplay, "   window:       hide (no effect here: no X display)\n",
         "   wait:         for its window, at most 60000 ms (no effect here: no X display to see "
         "windows on)\n"},
        {swayWithXWayland, Support::Yes,
         "   window:       hide (in this Wayland session (sway) only on programs that run "
         "through XWayland)\n",
         unseen("sway")},
        {gnomeAlone, Support::NoDisplay,
         "   window:       hide (no effect in this Wayland session (GNOME): it has no X display, "
         "and the windows of programs that speak Wayland cannot be changed by the launcher)\n",
         "   wait:         for its window, at most 60000 ms (no effect in this Wayland session "
         "(GNOME): it has no X display, and the launcher cannot see the windows of programs that "
         "speak Wayland, so the run goes on at once)\n"},
    };
    for (const auto& c : cases) {
        // One entry with both window=hide and wait=window brings out the two lines in one report.
        // The list stays the same in all cases, so any difference comes from the session and the
        // support set below.
        const CheckResult result = Check(
            {{"config", {{"order", "Tray"}}},
             {"Tray", {{"program", "/usr/bin/tray"}, {"window", "hide"}, {"wait", "window"}}}},
            CommandLineStyle::Posix, [&](RecordingPlatform& p) {
                p.windowSupport = c.support;
                p.session = c.session;
            });
        EXPECT_NE(result.report.find(c.windowLine), std::string::npos) << result.report;
        EXPECT_NE(result.report.find(c.waitLine), std::string::npos) << result.report;
        EXPECT_EQ(result.exitCode, 0) << "no effect here is no problem of the list";
    }
}

}  // namespace
}  // namespace zorvi::launcher::test_list_check
