// The launcher's --login against a recording platform: which path an entry gets, what is told,
// and the exit codes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "launcher/command_dispatch.h"
#include "launcher/login_command.h"
#include "recording_platform.h"

namespace zorvi::launcher::test_login_command {
namespace {

using recording::EventLog;
using recording::RecordingPlatform;
using ::testing::ElementsAreArray;

// What one command line did: the platform's events, the exit code and the paths for which a list
// was opened. Reads of the list's keys are kept out of the log, so the tests can compare it whole
// with the one or two events they care about.
struct LoginRun {
    EventLog log;
    int exitCode = -1;
    std::vector<std::string> opened;  // the lists read
};

// The smallest contents that --login add accepts: an order that names one entry, and a program in
// that entry. Tests that are not about the contents use it, since a list that starts nothing would
// be refused before the login entry is made.
const recording::ListContents kListWithAProgram = {{"config", {{"order", "A"}}},
                                                   {"A", {{"program", "/usr/bin/a"}}}};

// Sends the words through the Posix parser and RunCommand, so a test covers the way from the
// command line to the platform. The list's file need not exist: the opening function supplies the
// contents for any path.
LoginRun Login(const std::vector<std::string>& arguments,
               const std::function<void(RecordingPlatform&)>& setUp = {},
               const recording::ListContents& contents = kListWithAProgram) {
    LoginRun run;
    RecordingPlatform platform(run.log);
    // The recording platform starts out with Windows paths, so the separator and the folder are
    // set to Posix ones first. setUp comes after them and can replace them, as the test without a
    // current folder does.
    platform.separator = '/';
    platform.currentDirectory = "/home/ann/lists";
    if (setUp) setUp(platform);
    EventLog reads;  // the list's reads, apart from the platform's calls
    run.exitCode =
        RunCommand(ParsePosixArguments(arguments), CommandLineStyle::Posix, platform.System(),
                   [&](const std::string& path) -> std::unique_ptr<LaunchList> {
                       // Notes the path as the command asks for it, after a relative name has been
                       // made absolute. The last check on lists with nothing to run relies on
                       // this.
                       run.opened.push_back(path);
                       return std::make_unique<recording::RecordingList>(contents, reads);
                   })
            .exitCode;
    return run;
}

// A relative name is put behind the current folder, so login.zrv becomes
// /home/ann/lists/login.zrv; a path that begins with / stays as it is. An entry at login is not
// run from the folder the user is in now, so it needs the full path.
TEST(LoginCommand, AnEntryGetsTheListsAbsolutePathAndSaysWhereItIsSet) {
    const struct {
        const char* list;
        const char* path;
    } cases[] = {
        {"login.zrv", "/home/ann/lists/login.zrv"},
        {"sub/login.zrv", "/home/ann/lists/sub/login.zrv"},
        {"/etc/zorvi/login.zrv", "/etc/zorvi/login.zrv"},
        {"My Login.zrv", "/home/ann/lists/My Login.zrv"},
    };
    for (const auto& c : cases) {
        const LoginRun run = Login({"--login", "add", c.list});
        // Two events in this order: first the change is asked for, then it is told. The place in
        // brackets is the recording platform's answer, the same for each of the four lists, and
        // does not follow the list's name.
        EXPECT_THAT(run.log,
                    ElementsAreArray(EventLog{std::string("login add ") + c.path,
                                              std::string("output ") + c.path +
                                                  " now runs at every login (set in "
                                                  "/home/u/.config/autostart/zorvi-l.desktop).\n"}))
            << c.list;
        EXPECT_EQ(run.exitCode, 0);
    }
}

// In GNOME the launcher reaches windows through Zorvi's Shell extension, which the user turns on;
// adding a list there says how, where the extension does not answer.
TEST(LoginCommand, AddingAListInGnomeWithoutTheExtensionOffersIt) {
    using platform::Compositor;
    using platform::SessionKind;
    // The first two sessions differ only in compositorAnswers, so it alone decides between them.
    // The other two show that GNOME on X11 and a Wayland session under another compositor get no
    // offer, though neither sets compositorAnswers.
    const struct {
        const char* name;
        platform::DesktopSession session;
        bool offered;
    } cases[] = {
        {"GNOME without the extension",
         {.kind = SessionKind::Wayland, .compositor = Compositor::GnomeShell, .desktop = "GNOME"},
         true},
        {"GNOME with the extension on",
         {.kind = SessionKind::Wayland,
          .compositor = Compositor::GnomeShell,
          .desktop = "GNOME",
          .compositorAnswers = true},
         false},
        {"GNOME on X11", {.kind = SessionKind::X11, .desktop = "GNOME", .xDisplay = true}, false},
        {"sway", {.kind = SessionKind::Wayland, .compositor = Compositor::Sway}, false},
    };
    for (const auto& c : cases) {
        const LoginRun run = Login({"--login", "add", "/l.zrv"},
                                   [&](RecordingPlatform& p) { p.session = c.session; });
        // back() on an empty log is undefined behaviour, so the test has to stop here if nothing
        // was told.
        ASSERT_FALSE(run.log.empty());
        // Looks for the command the user is to type and not for the sentence around it. It has to
        // be in the last event, the one that tells the result.
        const bool offered =
            run.log.back().find("gnome-extensions enable zorvi-windows@zorvi") != std::string::npos;
        EXPECT_EQ(offered, c.offered) << c.name << ": " << run.log.back();
        // The offer is a hint: the list has been added, so the code is 0 with or without it.
        EXPECT_EQ(run.exitCode, 0) << c.name;
    }
}

TEST(LoginCommand, FailuresAreToldAndEndWithTheirCodes) {
    // The file is checked before anything is changed. The log has the problem alone, without a
    // "login add" event, so no entry was asked for.
    const LoginRun missing = Login({"--login", "add", "gone.zrv"}, [](RecordingPlatform& p) {
        p.listCheck = {platform::ReadProblem::Missing, ""};
    });
    EXPECT_THAT(missing.log, ElementsAreArray(EventLog{
                                 "problem /home/ann/lists/gone.zrv: cannot be read: there is no "
                                 "such file"}))
        << "a list that cannot be read now is not set to run at login";
    EXPECT_EQ(missing.exitCode, 2);

    // Here the list is fine and the platform fails to make the entry. The request is already in
    // the log, so only the last event is compared. The platform's reason is put behind the list's
    // path and "cannot be set to run at login".
    const LoginRun refused = Login({"--login", "add", "/l.zrv"}, [](RecordingPlatform& p) {
        p.loginChange = {false, "", "the folder /x cannot be made (Permission denied)", ""};
    });
    EXPECT_EQ(refused.log.back(),
              "problem /l.zrv cannot be set to run at login: the folder /x "
              "cannot be made (Permission denied)");
    EXPECT_EQ(refused.exitCode, 2);

    // When removing, the platform's reason is told as it stands, with nothing put before it. The
    // request comes first in the log, as only the platform knows whether an entry exists.
    const LoginRun none = Login({"--login", "remove", "/l.zrv"}, [](RecordingPlatform& p) {
        p.loginChange = {false, "", "no login entry runs /l.zrv", ""};
    });
    EXPECT_THAT(none.log, ElementsAreArray(EventLog{"login remove /l.zrv",
                                                    "problem no login entry runs /l.zrv"}));
    EXPECT_EQ(none.exitCode, 2);

    // A relative name cannot be made absolute without a current folder. This ends with 1, while
    // the failures above end with 2. The name must stay relative for this case, since /l.zrv would
    // not need the folder.
    const LoginRun nowhere = Login({"--login", "remove", "l.zrv"},
                                   [](RecordingPlatform& p) { p.currentDirectory.reset(); });
    EXPECT_EQ(nowhere.exitCode, 1);
}

// Adding refuses a missing file, but removing must not look at it: otherwise the entry of a
// deleted list could not be taken away by this command. The platform is told to report the file as
// missing to prove that the answer plays no part.
TEST(LoginCommand, RemovingAListThatIsGoneStillRemovesItsEntry) {
    const LoginRun run = Login({"--login", "remove", "/gone/l.zrv"}, [](RecordingPlatform& p) {
        p.listCheck = {platform::ReadProblem::Missing, ""};
    });
    EXPECT_EQ(run.log.front(), "login remove /gone/l.zrv");
    EXPECT_EQ(run.exitCode, 0);
}

// Having no entries is an answer, told in a sentence of its own. Several entries are written as a
// single output event of two lines each, in the order the platform gives them, so the expected log
// has one element and not two.
TEST(LoginCommand, ListTellsEachListAndWhereItIsSet) {
    EXPECT_THAT(Login({"--login", "list"}).log,
                ElementsAreArray(EventLog{"output No list runs at login.\n"}));
    const LoginRun run = Login({"--login", "list"}, [](RecordingPlatform& p) {
        p.loginEntries = {
            {"/home/ann/login.zrv", "/home/ann/.config/autostart/zorvi-login.desktop"},
            {"/home/ann/work.zrv", "/home/ann/.config/autostart/zorvi-work.desktop"}};
    });
    EXPECT_THAT(run.log,
                ElementsAreArray(EventLog{"output /home/ann/login.zrv\n"
                                          "   runs at login, set in "
                                          "/home/ann/.config/autostart/zorvi-login.desktop\n"
                                          "/home/ann/work.zrv\n"
                                          "   runs at login, set in "
                                          "/home/ann/.config/autostart/zorvi-work.desktop\n"}));
    EXPECT_EQ(run.exitCode, 0);
}

// The entry holds the list as the system stores it (its canonical path), and says so.
TEST(LoginCommand, TheListIsToldAsTheEntryHoldsIt) {
    // The launcher only puts the current folder before the name, so the request still has
    // "./sub/../" in it. The path told to the user comes from the platform's answer, whose last
    // member here is the path without those steps.
    const LoginRun run = Login({"--login", "add", "./sub/../login.zrv"}, [](RecordingPlatform& p) {
        p.loginChange = {true, "/a/zorvi-login.desktop", "", "/home/ann/lists/login.zrv"};
    });
    EXPECT_THAT(run.log, ElementsAreArray(EventLog{
                             "login add /home/ann/lists/./sub/../login.zrv",
                             "output /home/ann/lists/login.zrv now runs at every login (set in "
                             "/a/zorvi-login.desktop).\n"}));
}

// --log and --syslog before --login add are what each run at login writes; a relative log file
// is taken from the current folder, as the list is.
TEST(LoginCommand, LogsAskedForGoIntoTheEntry) {
    // The options may stand before --login or between "add" and the list, as the second row does.
    // login.log is joined to the current folder and becomes /home/ann/lists/login.log, while
    // /var/tmp/z.log stays as given.
    const struct {
        std::vector<std::string> arguments;
        // The request as the platform receives it: the list's path, then "log" with the file's
        // path or the single word "syslog".
        const char* added;
        const char* told;
    } cases[] = {
        {{"--log", "login.log", "--login", "add", "l.zrv"},
         "login add /home/ann/lists/l.zrv log /home/ann/lists/login.log",
         "Each run at login writes its steps to /home/ann/lists/login.log.\n"},
        {{"--login", "add", "--log=/var/tmp/z.log", "l.zrv"},
         "login add /home/ann/lists/l.zrv log /var/tmp/z.log",
         "Each run at login writes its steps to /var/tmp/z.log.\n"},
        {{"--syslog", "--login", "add", "l.zrv"},
         "login add /home/ann/lists/l.zrv syslog",
         "Each run at login writes its steps to the system log.\n"},
    };
    for (const auto& c : cases) {
        const LoginRun run = Login(c.arguments);
        // The lines below read both events, so the test stops here if one is missing.
        ASSERT_EQ(run.log.size(), 2u);
        EXPECT_EQ(run.log[0], c.added);
        // The sentence about the log shares its event with the one that says the list was added,
        // so it is searched for and not compared whole.
        EXPECT_NE(run.log[1].find(c.told), std::string::npos) << run.log[1];
        EXPECT_EQ(run.exitCode, 0);
    }
    // Removing and listing have no run to log: refused rather than dropped.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--log", "x.log", "--login", "remove", "l.zrv"},
          std::vector<std::string>{"--syslog", "--login", "list"}}) {
        const LoginRun run = Login(arguments);
        // One event means that the refusal came before the platform was asked to remove or list
        // anything.
        ASSERT_EQ(run.log.size(), 1u);
        // The compared text ends before the word "remove" or "list", so that one expectation
        // serves both command lines.
        EXPECT_EQ(run.log[0].rfind("problem --log and --syslog go with a run, --check or --login "
                                   "add, not with --login ",
                                   0),
                  0u)
            << run.log[0];
        EXPECT_EQ(run.exitCode, 2);
    }
}

// A file that is no launch list, or a list of which nothing would start, would do nothing at
// every login: it is refused with the reason.
TEST(LoginCommand, AListWithNothingToRunIsRefused) {
    // An order that is missing, one that is empty, and one whose three names are each skipped for
    // a different reason. The reasons are compared from their beginning only, so the second row
    // can stop before the rest of the sentence.
    const struct {
        const char* what;
        recording::ListContents contents;
        const char* reason;
    } cases[] = {
        {"a text file",
         {},
         "the list has no order in [config], so nothing runs (is it a launch list?)"},
        {"an empty order", {{"config", {{"order", ""}}}}, "the list has no order in [config]"},
        {"every entry skipped",
         {{"config", {{"order", "Off,Empty,Gone"}}},
          {"Off", {{"program", "/bin/a"}, {"disabled", "1"}}},
          {"Empty", {{"params", "x"}}}},
         "every entry of the list's order is disabled, has no program or no section, so nothing "
         "runs"},
    };
    for (const auto& c : cases) {
        const LoginRun run = Login({"--login", "add", "notes.txt"}, {}, c.contents);
        // The problem is the only event, which shows that the list was opened and judged before a
        // login entry was asked for.
        ASSERT_EQ(run.log.size(), 1u) << c.what;
        EXPECT_EQ(
            run.log[0].rfind("problem /home/ann/lists/notes.txt is not set to run at login: " +
                                 std::string(c.reason),
                             0),
            0u)
            << c.what << ": " << run.log[0];
        EXPECT_EQ(run.exitCode, 2) << c.what;
    }
    // The counterpart to the table: On has a program, so the disabled Off before it does not
    // matter.
    const LoginRun fine = Login({"--login", "add", "l.zrv"}, {},
                                {{"config", {{"order", "Off,On"}}},
                                 {"Off", {{"program", "/bin/a"}, {"disabled", "1"}}},
                                 {"On", {{"program", "/bin/b"}}}});
    EXPECT_EQ(fine.exitCode, 0) << "one entry that starts is enough";
    // The whole vector is compared: the list is opened once, and under its absolute path instead
    // of the "l.zrv" that was typed.
    EXPECT_EQ(fine.opened, std::vector<std::string>{"/home/ann/lists/l.zrv"});
}

// An entry written by hand may hold a line break or an escape: each entry stays two lines, and
// nothing reaches the terminal as a command.
TEST(LoginCommand, ListShowsEachEntryOnItsOwnLinesWhateverItHolds) {
    const LoginRun run = Login({"--login", "list"}, [](RecordingPlatform& p) {
        // The path holds a line break and an escape sequence that would clear a terminal. In the
        // literal, \x1b ends before the bracket because that is no hexadecimal digit.
        p.loginEntries = {{"/home/ann/a\nb\x1b[2J.zrv", "/x/zorvi-a.desktop"}};
    });
    // Control characters are told as visible text: the line break becomes the four characters
    // \x0a, followed by the b of the name, and the escape becomes \x1b. The only real line breaks
    // left are the two that end the entry's lines.
    EXPECT_THAT(run.log,
                ElementsAreArray(EventLog{"output /home/ann/a\\x0ab\\x1b[2J.zrv\n"
                                          "   runs at login, set in /x/zorvi-a.desktop\n"}));
}

// Three forms count as absolute and stay unchanged: a drive with a backslash, a drive with a
// slash, and a share that begins with two backslashes. Anything else here is joined to C:\work
// with a backslash, so lists\login.zrv becomes C:\work\lists\login.zrv.
TEST(LoginCommand, WindowsPathsAreAbsoluteByDriveOrShare) {
    const struct {
        const char* list;
        const char* path;
    } cases[] = {
        {"login.zrv", "C:\\work\\login.zrv"},
        {"C:\\lists\\login.zrv", "C:\\lists\\login.zrv"},
        {"C:/lists/login.zrv", "C:/lists/login.zrv"},
        {"\\\\server\\share\\login.zrv", "\\\\server\\share\\login.zrv"},
        {"lists\\login.zrv", "C:\\work\\lists\\login.zrv"},
    };
    for (const auto& c : cases) {
        EventLog log;
        RecordingPlatform platform(log);  // C:\work, '\'
        // Called directly and not through Login, because that helper sets Posix paths and uses the
        // Posix parser. The log above is there only because the platform needs one.
        EXPECT_EQ(AbsoluteListPath(c.list, platform), c.path) << c.list;
    }
}

}  // namespace
}  // namespace zorvi::launcher::test_login_command
