// An entry's only_if: its words as the run reads them, what each asks of the machine, and the run
// and the check that follow from them.
#include "launcher/entry_conditions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "launcher/launch_run.h"
#include "launcher/list_check.h"
#include "launcher/report_sinks.h"
#include "recording_platform.h"

namespace zorvi::launcher::test_entry_conditions {
namespace {

using platform::PowerSource;
using recording::RecordingPlatform;

// Answers each question from its public members, which a test sets before the run. Untouched, it
// is a machine named "desk" on mains power where no path exists and no program runs. Names and
// paths are compared exactly, so a test has to give them as the condition spells them.
class FakeMachine final : public MachineFacts {
public:
    PowerSource power = PowerSource::Mains;
    std::string name = "desk";
    std::set<std::string> paths;
    std::set<std::string> running;

    PowerSource Power() override { return power; }
    std::string MachineName() override { return name; }
    bool IsMachineName(std::string_view asked) override { return asked == name; }
    bool PathExists(const std::string& path) override { return paths.count(path) != 0; }
    bool ProgramFileRuns(const std::string& path) override { return running.count(path) != 0; }
};

// The argument is what follows the first colon, without its quotes, and is empty for a word that
// takes none. A session word and its value become one condition, so session:x11 is X11 with no
// argument. A word not understood keeps its place as Unknown instead of being dropped, so the
// conditions still match the text in number and order.
TEST(EntryConditions, WordsAreSplitBySpacesOrCommasAndQuotesHoldThemTogether) {
    const struct {
        const char* text;
        std::vector<ConditionWord> words;
        std::vector<std::string> arguments;
    } cases[] = {
        {"", {}, {}},
        {"ac_power", {ConditionWord::AcPower}, {""}},
        {"battery, not_running", {ConditionWord::Battery, ConditionWord::NotRunning}, {"", ""}},
        {"host:desk,session:x11  session:wayland",
         {ConditionWord::Host, ConditionWord::X11, ConditionWord::Wayland},
         {"desk", "", ""}},
        {"exists:\"/media/My Disk\" desktop:KDE",
         {ConditionWord::Exists, ConditionWord::Desktop},
         {"/media/My Disk", "KDE"}},
        {"exists:C:\\Data", {ConditionWord::Exists}, {"C:\\Data"}},  // the first colon splits
        // What is not a word of the launcher's: a later launcher's, a typo, a word without its
        // name, words in another case.
        {"on_battery host: session:tty AC_POWER",
         {ConditionWord::Unknown, ConditionWord::Unknown, ConditionWord::Unknown,
          ConditionWord::Unknown},
         {"", "", "", ""}},
        // Each key knows only its own words.
        {"idle tray", {ConditionWord::Unknown, ConditionWord::Unknown}, {"", ""}},
    };
    for (const auto& c : cases) {
        const std::vector<Condition> conditions = ParseOnlyIf(c.text);
        // Ends the test on a wrong count, because the loop indexes the expected words and
        // arguments by the parsed conditions and could run past their end.
        ASSERT_EQ(conditions.size(), c.words.size()) << c.text;
        for (std::size_t i = 0; i < conditions.size(); ++i) {
            EXPECT_EQ(conditions[i].word, c.words[i]) << c.text << " #" << i;
            EXPECT_EQ(conditions[i].argument, c.arguments[i]) << c.text << " #" << i;
        }
    }
}

// UnmetCondition gives the reason of the first condition that fails, or nothing when the entry may
// start. What cannot be judged counts as met: an unknown power source satisfies both ac_power and
// battery, and an unknown word holds no entry back.
TEST(EntryConditions, TheFirstConditionNotMetSaysWhy) {
    // The desktop is a list of names between colons. desktop:gnome matches the second one whatever
    // its case, while desktop:ubuntu:GNOME asks for a single name "ubuntu:GNOME", which is not in
    // the list, and so fails.
    const platform::DesktopSession x11 = {.kind = platform::SessionKind::X11,
                                          .desktop = "ubuntu:GNOME"};
    const platform::DesktopSession wayland = {.kind = platform::SessionKind::Wayland,
                                              .desktop = "KDE"};
    // Has no desktop name, which the reason words as "none known".
    const platform::DesktopSession windows = {.kind = platform::SessionKind::Windows};
    const struct {
        const char* text;
        PowerSource power;
        // A reference to one of the sessions above, which have to be declared before the table and
        // outlive it.
        const platform::DesktopSession& session;
        const char* unmet;  // nullptr: the entry starts
    } cases[] = {
        {"ac_power", PowerSource::Mains, x11, nullptr},
        {"ac_power", PowerSource::Battery, x11, "on battery"},
        {"ac_power", PowerSource::Unknown, x11, nullptr},  // not passed over on a guess
        {"battery", PowerSource::Battery, x11, nullptr},
        {"battery", PowerSource::Mains, x11, "on AC power"},
        {"battery", PowerSource::Unknown, x11, nullptr},
        {"host:desk", PowerSource::Mains, x11, nullptr},
        {"host:laptop", PowerSource::Mains, x11, "this machine is desk, not laptop"},
        {"session:x11", PowerSource::Mains, x11, nullptr},
        {"session:x11", PowerSource::Mains, wayland, "not an X11 session"},
        {"session:wayland", PowerSource::Mains, windows, "not a Wayland session"},
        {"desktop:gnome", PowerSource::Mains, x11, nullptr},  // one of the names, any case
        {"desktop:ubuntu:GNOME", PowerSource::Mains, x11,
         "the desktop is ubuntu:GNOME, not "
         "ubuntu:GNOME"},
        {"desktop:GNOME", PowerSource::Mains, wayland, "the desktop is KDE, not GNOME"},
        {"desktop:GNOME", PowerSource::Mains, windows, "the desktop is none known, not GNOME"},
        {"exists:/mnt/backup", PowerSource::Mains, x11, nullptr},
        {"exists:/mnt/gone", PowerSource::Mains, x11, "/mnt/gone is not there"},
        {"not_running", PowerSource::Mains, x11, nullptr},
        {"unknown_word", PowerSource::Battery, x11, nullptr},
        // All must hold; the first that does not is told.
        {"host:desk ac_power exists:/mnt/gone", PowerSource::Battery, x11, "on battery"},
        {"host:desk,exists:/mnt/backup,session:wayland", PowerSource::Mains, x11,
         "not a Wayland session"},
    };
    // Each row gets a machine of its own, named "desk" by default, on which /mnt/backup is the
    // only path that exists.
    for (const auto& c : cases) {
        FakeMachine machine;
        machine.power = c.power;
        machine.paths = {"/mnt/backup"};
        const std::optional<std::string> unmet =
            UnmetCondition(ParseOnlyIf(c.text), machine, c.session, "/usr/bin/mail");
        if (c.unmet == nullptr) {
            EXPECT_EQ(unmet, std::nullopt) << c.text;
        } else {
            EXPECT_EQ(unmet, std::optional<std::string>(c.unmet)) << c.text;
        }
    }
    // not_running has no argument; it asks about the entry's own program, the last parameter here.
    // It stands apart from the table because no row there has a running program.
    FakeMachine machine;
    machine.running = {"/usr/bin/mail"};
    EXPECT_EQ(UnmetCondition(ParseOnlyIf("not_running"), machine, x11, "/usr/bin/mail"),
              std::optional<std::string>("/usr/bin/mail runs already"));
}

// The run passes over an entry whose condition does not hold, says why, and goes on; a run
// without the machine's word (none given) starts every entry.
TEST(EntryConditions, TheRunPassesOverAnEntryWhoseConditionDoesNotHold) {
    // On the fake's mains power and name, battery fails for the first entry and both conditions of
    // the second hold. The third has a word the launcher does not know, which does not keep it
    // from starting.
    const recording::ListContents list = {
        {"config", {{"order", "OnBattery,OnMains,Unknown"}, {"visible", "1"}}},
        {"OnBattery", {{"program", "sync.exe"}, {"only_if", "battery"}}},
        {"OnMains", {{"program", "backup.exe"}, {"only_if", "ac_power host:desk"}}},
        {"Unknown", {{"program", "later.exe"}, {"only_if", "when_the_moon_is_full"}}},
    };
    FakeMachine machine;
    // The platform and the list are given the same log, so the test can read from one sequence
    // what was started and what was shown.
    recording::EventLog log;
    RecordingPlatform platform(log);
    platform.machine = &machine;
    UserRunReport report(platform, platform);
    RunLauncher("C:\\lists\\run.zrv", platform.Run(), report, [&](const std::string&) {
        return std::make_unique<recording::RecordingList>(list, log);
    });
    std::vector<std::string> started;
    bool skipShown = false;
    for (const std::string& event : log) {
        if (event.rfind("start ", 0) == 0) {
            // Takes the program out of an event: "start " has 6 characters, so in "start sync.exe
            // x" the next blank is at 14 and 14 - 6 gives the 8 characters of "sync.exe". Without
            // a further blank the length becomes huge and substr stops at the end of the event.
            started.push_back(event.substr(6, event.find(' ', 6) - 6));
        }
        // Compared whole, so the entry's name and the reason from UnmetCondition both have to be
        // right.
        if (event == "text Item [OnBattery] skipped: on AC power") skipShown = true;
    }
    // Checks the order too: the entries after the skipped one start as the list's order names
    // them.
    EXPECT_EQ(started, (std::vector<std::string>{"backup.exe", "later.exe"}));
    EXPECT_TRUE(skipShown) << testing::PrintToString(log);
}

// --check shows the words as a run reads them, what they make of the machine now, and each word
// it does not know.
TEST(EntryConditions, TheCheckShowsTheConditionsAndFlagsUnknownWords) {
    // The quotes hold a path with a blank together, and onbattery, without an underscore, is the
    // word the check has to flag.
    const recording::ListContents list = {
        {"config", {{"order", "Sync"}}},
        {"Sync",
         {{"program", "sync.exe"}, {"only_if", "ac_power, exists:\"D:\\My Data\" onbattery"}}},
    };
    FakeMachine machine;
    // Makes ac_power, the first of the three words, the one that fails.
    machine.power = PowerSource::Battery;
    recording::EventLog log;
    RecordingPlatform platform(log);
    platform.machine = &machine;
    UserRunReport report(platform, platform);
    CheckList(
        "C:\\lists\\run.zrv", CommandLineStyle::Windows, platform.Run(), platform, report,
        [&](const std::string&) { return std::make_unique<recording::RecordingList>(list, log); });
    // All output is joined before it is searched, so the expectations do not depend on how the
    // check divides its text into events. 7 is the length of "output ".
    std::string shown;
    for (const std::string& event : log) {
        if (event.rfind("output ", 0) == 0) shown += event.substr(7);
    }
    // The words are shown as parsed, separated by a comma and a blank: the quotes around the path
    // are gone, and the unknown word appears as it was written. D:\My Data does not exist on this
    // machine either, but ac_power comes first and gives the reason.
    EXPECT_THAT(shown, testing::HasSubstr(
                           "only if:      ac_power, exists:D:\\My Data, onbattery (now: skipped: "
                           "on battery)"));
    // The unknown word gets a message of its own, since the line above reports only the condition
    // that is not met.
    EXPECT_THAT(shown, testing::HasSubstr("only_if word \"onbattery\" is unknown"));
}

}  // namespace
}  // namespace zorvi::launcher::test_entry_conditions
