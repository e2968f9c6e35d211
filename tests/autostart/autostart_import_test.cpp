// The desktop's own autostart entries read for an import: which entries start at login, what
// becomes of their Exec, and the section names they get in a list.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "autostart/autostart_import.h"
#include "autostart/list_append.h"
#include "platform/file_io.h"
#include "support/temp_folder.h"

namespace zorvi::autostart::test_autostart_import {
namespace {

using ::testing::ElementsAreArray;

// Hands made-up desktop entries to ScanAutostart and checks which come back as programs and which
// as skipped with a reason, then follows accepted programs through PassOverListed and
// AppendPrograms into a list file. The desktop and the installed programs are faked: KdeWith
// builds a DesktopContext whose lookup knows just the paths given to it, and ScanOne turns that
// into an Ubuntu GNOME session for a single entry. Entry texts are strings in the tests, so the
// two folder names serve as labels that come back in the results. Tests that write a list do so in
// a temporary folder and call Commit before they read the bytes back.
const std::string kUser = "/home/ann/.config/autostart";
const std::string kSystem = "/etc/xdg/autostart";

// Callers may replace currentDesktops on the returned context, as ScanOne does for GNOME; the
// program lookup does not depend on it.
DesktopContext KdeWith(std::set<std::string> programs) {
    DesktopContext context;
    context.currentDesktops = DesktopNames("KDE");
    // The set is captured by copy because the function object leaves with the returned context,
    // after the parameter is gone.
    context.findProgram = [programs](std::string_view name) -> std::optional<std::string> {
        // An absolute name is looked up as it stands, any other under /usr/bin alone: klipper
        // becomes /usr/bin/klipper, /opt/My App/app stays. The check for an empty name must come
        // first, as front() on an empty view is undefined.
        const std::string path = !name.empty() && name.front() == '/'
                                     ? std::string(name)
                                     : "/usr/bin/" + std::string(name);
        // No value means that the program is not installed, which is what the scan turns into
        // reasons such as "its program gone is not there".
        if (programs.count(path) == 0) return std::nullopt;
        return path;
    };
    return context;
}

// Gives the group header and the Type that a startable entry needs. Cases about a missing group, a
// missing Type or another Type write their whole text themselves. Each key line in the argument
// must end in its own line break.
std::string Entry(const std::string& keys) { return "[Desktop Entry]\nType=Application\n" + keys; }

// A file in the user's folder stands in for the system file of the same name, even when the user's
// one is itself left out. Of the 16 files here 4 become programs and 10 are skipped; the system's
// mail.desktop and tracker.desktop appear in neither result, since the user has both.
TEST(AutostartImport, TakesWhatStartsAtLoginAndTellsWhyTheRestDoesNot) {
    // The last value marks a user's entry. The system rows leave it out, and the two of them that
    // are imported are expected to have userEntry false.
    const std::vector<AutostartFile> files = {
        {kUser, "mail.desktop", Entry("Name=Mail\nExec=thunderbird %u\n"), true},
        {kUser, "tracker.desktop", Entry("Exec=tracker\nHidden=true\n"), true},
        {kUser, "quoted.desktop",
         Entry("Name=My App\nExec=\"/opt/My App/app\" --name \"a b\" 'it''s' %U\n"
               "Path=/opt/My App\n"),
         true},
        {kUser, "off.desktop", Entry("Exec=thunderbird\nX-GNOME-Autostart-enabled=false\n"), true},
        {kUser, "zorvi-login.desktop",
         Entry("Exec=/usr/bin/zorvi /home/ann/login.zrv\nX-Zorvi-List=/home/ann/login.zrv\n"),
         true},
        {kSystem, "mail.desktop", Entry("Name=System mail\nExec=evolution\n")},
        {kSystem, "tracker.desktop", Entry("Exec=tracker\n")},
        {kSystem, "gnome-only.desktop", Entry("Exec=thunderbird\nOnlyShowIn=GNOME;XFCE;\n")},
        {kSystem, "kde-only.desktop", Entry("Name=Klipper\nExec=klipper\nOnlyShowIn=KDE;\n")},
        {kSystem, "not-kde.desktop", Entry("Exec=thunderbird\nNotShowIn=KDE;\n")},
        {kSystem, "tryexec.desktop", Entry("Exec=thunderbird\nTryExec=gone\n")},
        {kSystem, "service.desktop", "[Desktop Entry]\nType=Service\nExec=thunderbird\n"},
        {kSystem, "broken.desktop", "Name=no group\n"},
        {kSystem, "noexec.desktop", Entry("Name=Nothing\n")},
        {kSystem, "gone.desktop", Entry("Exec=gone --now\n")},
        {kSystem, "unnamed.desktop", Entry("Exec=/usr/bin/klipper\n")},
    };
    // evolution and tracker are not among the installed programs, so if the system's mail.desktop
    // or tracker.desktop were looked at after all, it would show up as one more skipped entry.
    const AutostartScan scan = ScanAutostart(
        files, KdeWith({"/usr/bin/thunderbird", "/usr/bin/klipper", "/opt/My App/app"}));

    // This has to stop the test: the loop below indexes expected by the position in scan.programs,
    // and a fifth program would read past the array.
    ASSERT_EQ(scan.programs.size(), 4u);
    // The rows follow the entries' file names, kde-only, mail, quoted, unnamed, and not the order
    // of the input, where the user's files come first.
    const struct {
        // Taken from the Name key, or from the file name without .desktop when there is none, as
        // for unnamed.desktop.
        const char* name;
        // The full path that the lookup found: Exec=klipper gives /usr/bin/klipper.
        const char* program;
        // Comes from the entry's Path key, and is empty without one.
        const char* directory;
        // The arguments are split, freed of field codes and quoted anew where needed. In
        // quoted.desktop the words are --name, a b and its, because the two quoted pieces 'it' and
        // 's' touch and join; %U vanishes, which leaves --name 'a b' its.
        const char* params;
        // Folder and file name joined by a slash, the same form in which skipped entries name
        // their file.
        const char* file;
        bool user;
    } expected[] = {
        {"Klipper", "/usr/bin/klipper", "", "", "/etc/xdg/autostart/kde-only.desktop", false},
        {"Mail", "/usr/bin/thunderbird", "", "", "/home/ann/.config/autostart/mail.desktop", true},
        {"My App", "/opt/My App/app", "/opt/My App", "--name 'a b' its",
         "/home/ann/.config/autostart/quoted.desktop", true},
        {"unnamed", "/usr/bin/klipper", "", "", "/etc/xdg/autostart/unnamed.desktop", false},
    };
    // The index ties each program to its row, so a change in the order of the scan shows up here
    // as wrong names.
    for (std::size_t i = 0; i < scan.programs.size(); ++i) {
        const AutostartProgram& got = scan.programs[i];
        EXPECT_EQ(got.name, expected[i].name);
        EXPECT_EQ(got.program, expected[i].program);
        EXPECT_EQ(got.directory, expected[i].directory);
        EXPECT_EQ(got.params, expected[i].params);
        EXPECT_EQ(got.file, expected[i].file);
        EXPECT_EQ(got.userEntry, expected[i].user);
    }

    // File and reason are joined into one string each, so that a single comparison covers both and
    // a failure prints them together.
    std::vector<std::string> skipped;
    for (const SkippedEntry& entry : scan.skipped)
        skipped.push_back(entry.file + ": " + entry.reason);
    // The order counts here. It goes by file name across both folders, which puts the user's
    // off.desktop between the system's not-kde.desktop and service.desktop.
    EXPECT_THAT(skipped, ElementsAreArray(std::vector<std::string>{
                             "/etc/xdg/autostart/broken.desktop: it is no desktop entry",
                             "/etc/xdg/autostart/gnome-only.desktop: it is only for other desktops "
                             "(OnlyShowIn)",
                             "/etc/xdg/autostart/gone.desktop: its program gone is not there",
                             "/etc/xdg/autostart/noexec.desktop: it has no Exec",
                             "/etc/xdg/autostart/not-kde.desktop: it is not for this desktop "
                             "(NotShowIn=KDE)",
                             "/home/ann/.config/autostart/off.desktop: it is turned off "
                             "(X-GNOME-Autostart-enabled=false)",
                             "/etc/xdg/autostart/service.desktop: it is no application",
                             "/home/ann/.config/autostart/tracker.desktop: it is hidden "
                             "(Hidden=true)",
                             "/etc/xdg/autostart/tryexec.desktop: its TryExec program gone is not "
                             "there",
                             "/home/ann/.config/autostart/zorvi-login.desktop: it runs a launch "
                             "list itself",
                         }));
}

// klipper is installed in this context, so the OnlyShowIn key is what keeps the entry out: with no
// desktop name to compare, no name in its list can match.
TEST(AutostartImport, WithoutAKnownDesktopOnlyShowInEntriesAreNotStarted) {
    DesktopContext context = KdeWith({"/usr/bin/klipper"});
    context.currentDesktops = DesktopNames("");
    const AutostartScan scan =
        ScanAutostart({{kSystem, "k.desktop", Entry("Exec=klipper\nOnlyShowIn=KDE;\n")}}, context);
    EXPECT_TRUE(scan.programs.empty());
    // Names are parted at the colon and keep their order, which matters because the scan tries
    // them one after the other.
    EXPECT_THAT(DesktopNames("ubuntu:GNOME"),
                ElementsAreArray(std::vector<std::string>{"ubuntu", "GNOME"}));
}

// One entry file, read in an Ubuntu GNOME session where these programs are there.
AutostartScan ScanOne(const std::string& text, bool user = false, bool terminal = true) {
    // The services of the desktop session are installed too. Their cases are therefore skipped for
    // what the programs do, not because the lookup fails to find them.
    std::set<std::string> programs = {"/usr/bin/app", "/usr/bin/top",
                                      "/usr/libexec/at-spi-bus-launcher", "/usr/bin/xfsettingsd",
                                      "/usr/bin/xdg-user-dirs-update"};
    // A Terminal=true entry is started through this program, so leaving it out gives the case
    // where no terminal can be opened.
    if (terminal) programs.insert("/usr/bin/x-terminal-emulator");
    DesktopContext context = KdeWith(programs);
    // The first name that either key mentions decides. With OnlyShowIn=GNOME and NotShowIn=ubuntu,
    // ubuntu is tried first and shuts the entry out before GNOME is reached; with the two names
    // swapped the entry starts. When both keys hold the same name, OnlyShowIn wins.
    context.currentDesktops = DesktopNames("ubuntu:GNOME");
    // The fixed file name and folder show in the results: the %k case expects
    // /etc/xdg/autostart/case.desktop as its argument.
    return ScanAutostart({{user ? kUser : kSystem, "case.desktop", text, user}}, context);
}

// What the desktop starts for an entry, as GLib reads it for the session managers: the same
// cases that tests/autostart/glib_reference.py runs through GLib itself.
TEST(AutostartImport, TakesWhatGLibWouldStartAndNothingElse) {
    // Each row is one entry, scanned alone. As an example, Exec=app %i %c %k with Name=My Mail and
    // Icon=mail.png gives --icon mail 'My Mail' and the file's path: %i turns into two words and
    // the icon loses its .png, while %c stays one word and so needs quotes.
    const struct {
        // Printed when a row fails, as the entry's text alone would not tell which rule broke.
        const char* what;
        // Owns its text, since Entry returns a temporary string that a plain pointer would
        // outlive.
        std::string text;
        const char* program;  // empty: left out
        // Read in two ways. For an entry left out it is a part of the reason, for one that starts
        // it is the exact parameter string.
        const char* paramsOrReason;
        // Puts the entry in the user's folder and marks it as the user's. NoDisplay=true keeps out
        // a system entry but not a user's, while the settings service is kept out even from the
        // user's folder.
        bool user = false;
    } cases[] = {
        {"Hidden=1 hides", Entry("Exec=app\nHidden=1\n"), "", "it is hidden"},
        {"Hidden=True is no boolean", Entry("Exec=app\nHidden=True\n"), "/usr/bin/app", ""},
        {"enabled=0 turns off", Entry("Exec=app\nX-GNOME-Autostart-enabled=0\n"), "",
         "it is turned off (X-GNOME-Autostart-enabled=0)"},
        {"enabled=1 is on", Entry("Exec=app\nX-GNOME-Autostart-enabled=1 \n"), "/usr/bin/app", ""},
        {"%i %c %k are the icon, the name, the file",
         Entry("Name=My Mail\nIcon=mail.png\nExec=app %i %c %k\n"), "/usr/bin/app",
         "--icon mail 'My Mail' /etc/xdg/autostart/case.desktop"},
        {"%i without an icon is nothing", Entry("Exec=app %i x\n"), "/usr/bin/app", "x"},
        {"%c without a name is nothing", Entry("Exec=app %c\n"), "/usr/bin/app", ""},
        {"the last Exec counts", Entry("Exec=app first\nExec=app second\n"), "/usr/bin/app",
         "second"},
        {"a group given twice is one",
         Entry("Exec=app one\n[Desktop Action X]\nExec=app two\n[Desktop Entry]\nExec=app three\n"),
         "/usr/bin/app", "three"},
        {"another group first", "[Other]\nA=b\n" + Entry("Exec=app\n"), "",
         "it does not begin with the [Desktop Entry] group"},
        {"a junk line", Entry("Exec=app\njunk\n"), "",
         "the desktop cannot read it, as its line junk is no group, key or comment"},
        {"a key name GLib refuses", Entry("Exec=app\nNa]me=x\n"), "", "its key name Na]me"},
        {"Exec not UTF-8", Entry("Exec=app \xff\n"), "", "its Exec is not UTF-8 text"},
        {"no Type", "[Desktop Entry]\nExec=app\n", "", "it has no Type=Application"},
        {"an unquoted # after a blank begins a comment", Entry("Exec=app a #b c\n"), "/usr/bin/app",
         "a"},
        {"a # inside a word stays", Entry("Exec=app a#b '#c'\n"), "/usr/bin/app", "a#b #c"},
        {"%z is nothing", Entry("Exec=app %z x%zy\n"), "/usr/bin/app", "xy"},
        {"\"%f\" is an empty argument", Entry("Exec=app \"%f\" %f\n"), "/usr/bin/app", "''"},
        {"%% is %", Entry("Exec=app 100%%\n"), "/usr/bin/app", "100%"},
        {"the first desktop decides: NotShowIn",
         Entry("Exec=app\nOnlyShowIn=GNOME;\nNotShowIn=ubuntu;\n"), "",
         "it is not for this desktop (NotShowIn=ubuntu)"},
        {"the first desktop decides: OnlyShowIn",
         Entry("Exec=app\nOnlyShowIn=ubuntu;\nNotShowIn=GNOME;\n"), "/usr/bin/app", ""},
        {"both name this desktop: OnlyShowIn counts",
         Entry("Exec=app\nOnlyShowIn=GNOME;\nNotShowIn=GNOME;\n"), "/usr/bin/app", ""},
        {"a terminal program runs in the terminal", Entry("Exec=top -d 5\nTerminal=true\n"),
         "/usr/bin/x-terminal-emulator", "-e /usr/bin/top -d 5"},
        {"a line break between words separates them", Entry("Exec=app a\\nb\n"), "/usr/bin/app",
         "a b"},
        {"a line break inside an argument", Entry("Exec=app \"a\\nb\"\n"), "",
         "its Exec or Path holds a line break"},
        {"a quote left open", Entry("Exec=app \"a\n"), "", "its Exec cannot be read"},
        {"only a field code", Entry("Exec=%U\n"), "", "its Exec cannot be read: it is empty"},
        {"a backslash at the end of Exec escapes nothing", Entry("Exec=app a\\\n"), "/usr/bin/app",
         "a"},
        {"a phase before the applications",
         Entry("Exec=app\nX-GNOME-Autostart-Phase=Initialization\n"), "",
         "part of the desktop session (X-GNOME-Autostart-Phase=Initialization)"},
        {"the applications' phase", Entry("Exec=app\nX-GNOME-Autostart-Phase=Applications\n"),
         "/usr/bin/app", ""},
        {"KDE's phase 1", Entry("Exec=app\nX-KDE-autostart-phase=1\n"), "",
         "(X-KDE-autostart-phase=1)"},
        {"KDE's phase 2", Entry("Exec=app\nX-KDE-autostart-phase=2\n"), "/usr/bin/app", ""},
        {"a system entry kept out of the menus", Entry("Exec=app\nNoDisplay=true\n"), "",
         "(a system entry with NoDisplay=true)"},
        {"a user's entry kept out of the menus", Entry("Exec=app\nNoDisplay=true\n"),
         "/usr/bin/app", "", true},
        {"the accessibility bus",
         Entry(
             "Name=AT-SPI D-Bus Bus\nExec=/usr/libexec/at-spi-bus-launcher --launch-immediately\n"),
         "", "(the accessibility service, which screen readers need)"},
        {"the settings service, in the user's folder", Entry("Exec=xfsettingsd\n"), "",
         "(the desktop's settings service)", true},
        {"the user folders' update", Entry("Name=User folders update\nExec=xdg-user-dirs-update\n"),
         "", "(the update of the user folders)"},
    };
    // One entry goes in, so exactly one of the two result lists must hold one element.
    for (const auto& c : cases) {
        const AutostartScan scan = ScanOne(c.text, c.user);
        if (std::string(c.program).empty()) {
            // Must stop the test on failure, because the first skipped entry is read just below.
            ASSERT_EQ(scan.skipped.size(), 1u) << c.what;
            EXPECT_TRUE(scan.programs.empty()) << c.what;
            // A part of the reason is enough here; the full wording of many reasons is checked by
            // the tests that compare whole strings.
            EXPECT_NE(scan.skipped[0].reason.find(c.paramsOrReason), std::string::npos)
                << c.what << ": " << scan.skipped[0].reason;
        } else {
            // The reason is added to the message because an entry missing here was most likely
            // skipped. The list is tested for being empty first, as this message is also built
            // when neither list holds anything.
            ASSERT_EQ(scan.programs.size(), 1u)
                << c.what << ": " << (scan.skipped.empty() ? "" : scan.skipped[0].reason);
            EXPECT_EQ(scan.programs[0].program, c.program) << c.what;
            EXPECT_EQ(scan.programs[0].params, c.paramsOrReason) << c.what;
        }
    }
}

// The program top itself is found, so the missing terminal is the one thing that keeps the entry
// out.
TEST(AutostartImport, ATerminalProgramWithoutATerminalIsLeftOutWithTheReason) {
    const AutostartScan scan = ScanOne(Entry("Exec=top\nTerminal=true\n"), false, false);
    ASSERT_EQ(scan.skipped.size(), 1u);
    EXPECT_EQ(scan.skipped[0].reason,
              "it runs in a terminal (Terminal=true), and there is no x-terminal-emulator to open "
              "one");
}

// A line break in a name can be replaced by a blank, but one inside an argument cannot be changed
// without changing what the program receives, so b.desktop is left out and the scan goes on to
// c.desktop.
TEST(AutostartImport, OneEntryThatAListCannotHoldLeavesTheOthersImported) {
    // The doubled backslashes put the escapes \r and \n into the file as two characters each. They
    // become real control characters only when the entry's values are read.
    const std::vector<AutostartFile> files = {
        {kUser, "a.desktop", Entry("Name=Line\\rbreak\nExec=thunderbird\n"), true},
        {kUser, "b.desktop", Entry("Name=Bad\nExec=thunderbird \"x\\ny\"\n"), true},
        {kUser, "c.desktop", Entry("Name=Clip\nExec=klipper\n"), true},
    };
    const AutostartScan scan =
        ScanAutostart(files, KdeWith({"/usr/bin/thunderbird", "/usr/bin/klipper"}));
    ASSERT_EQ(scan.programs.size(), 2u);
    EXPECT_EQ(scan.programs[0].name, "Line break");
    EXPECT_EQ(scan.programs[1].name, "Clip");
    ASSERT_EQ(scan.skipped.size(), 1u);
    EXPECT_EQ(scan.skipped[0].file, kUser + "/b.desktop");

    test::TempFolder folder;
    ProfileFile list((folder.Path() / "login.zrv").string());
    // The result holds the section names really used, which can differ from the programs' names
    // when one is taken or has characters that a list cannot hold.
    EXPECT_EQ(AppendPrograms(list, scan.programs),
              (std::vector<std::string>{"Line break", "Clip"}));
    EXPECT_TRUE(list.Commit()) << list.LastError();
}

// An entry counts as listed when program and parameters both agree; the name does not matter, as
// Mail is matched by the section [Post].
TEST(AutostartImport, WhatTheListStartsAlreadyIsPassedOver) {
    AutostartScan scan;
    // The values are name, program, directory, parameters, full file, user entry and bare file
    // name. Short marks such as f1 do for the file, since they are only carried over into the
    // skipped entries.
    scan.programs = {{"Mail", "/usr/bin/thunderbird", "", "--silent", "f1", true, "mail.desktop"},
                     {"Mail 2", "/usr/bin/thunderbird", "", "", "f2", true, "m2.desktop"},
                     {"Clip", "/usr/bin/klipper", "", "", "f3", false, "clip.desktop"}};
    // Changes the scan in place: a match moves from programs to skipped. Each listed item gives
    // its section, its program and its parameters.
    PassOverListed(
        scan, {{"Post", "/usr/bin/thunderbird", "--silent"}, {"Board", "/usr/bin/klipper", ""}});
    ASSERT_EQ(scan.programs.size(), 1u);
    EXPECT_EQ(scan.programs[0].name, "Mail 2") << "other parameters: another program";
    ASSERT_EQ(scan.skipped.size(), 2u);
    EXPECT_EQ(scan.skipped[0].file, "f1");
    EXPECT_EQ(scan.skipped[0].reason, "the list starts it already, as the section [Post]");
    EXPECT_EQ(scan.skipped[1].reason, "the list starts it already, as the section [Board]");
}

// Names are compared without regard to case, against both the names in use and those given out
// before. For mail, Mail was just given out and MAIL 2 is in use, so mail 3 results. A comma
// becomes a blank because it parts the names in the list's order key, brackets become parentheses
// because they mark sections, and Config gets a number because [config] holds the list's own
// settings. A blank name falls back to Program.
TEST(AutostartImport, SectionNamesAreSafeForAListAndUnique) {
    EXPECT_THAT(
        SectionNamesFor({"Mail", "mail", "Mail, Calendar", "[Beta] App", "  ", "Config", "Notes",
                         "Line\nBreak"},
                        {"Notes", "MAIL 2"}),
        ElementsAreArray(std::vector<std::string>{"Mail", "mail 3", "Mail  Calendar", "(Beta) App",
                                                  "Program", "Config 2", "Notes 2", "Line Break"}));
}

}  // namespace
}  // namespace zorvi::autostart::test_autostart_import

namespace zorvi::autostart::test_autostart_import {
namespace {

// The section that was there keeps its name and its program, and the imported Mail becomes Mail 2.
// Both additions go behind the old sections in the file and behind the old names in order.
TEST(ListAppend, ProgramsBecomeSectionsAtTheEndWithTheirNamesInTheOrder) {
    test::TempFolder folder;
    const std::string path = (folder.Path() / "login.zrv").string();
    test::WriteBytes(path, "[config]\norder=Mail\nvisible=1\n[Mail]\nprogram=/usr/bin/mail\n");
    ProfileFile list(path);
    const std::vector<std::string> names = AppendPrograms(
        list, {{"Mail", "/usr/bin/thunderbird", "", "--silent 'a b'", "f", true, "mail.desktop"},
               {"Clip, board", "/usr/bin/klipper", "/tmp", "", "g", false, "clip.desktop"}});
    // The comparison below reads the file from the disk, so the changes have to be written first.
    ASSERT_TRUE(list.Commit()) << list.LastError();
    EXPECT_EQ(names, (std::vector<std::string>{"Mail 2", "Clip  board"}));
    // The old keys keep their places and the file keeps its plain line feeds. Each new section
    // gets the full set of keys, with dir and params written even when they are empty.
    EXPECT_EQ(test::ReadBytes(path),
              "[config]\norder=Mail,Mail 2,Clip  board\nvisible=1\n"
              "[Mail]\nprogram=/usr/bin/mail\n"
              "[Mail 2]\nprogram=/usr/bin/thunderbird\ndir=\nparams=--silent 'a b'\npriority=norm\n"
              "window=norm\npause_before=0\npause_after=0\ndisabled=0\nfreemem=0\n"
              "[Clip  board]\nprogram=/usr/bin/klipper\ndir=/tmp\nparams=\npriority=norm\n"
              "window=norm\npause_before=0\npause_after=0\ndisabled=0\nfreemem=0\n");
}

// No file exists at this path beforehand, so the append has to create the [config] section and its
// order key, ahead of the first program.
TEST(ListAppend, ANewListBeginsWithItsOrder) {
    test::TempFolder folder;
    const std::string path = (folder.Path() / "new.zrv").string();
    ProfileFile list(path);
    AppendPrograms(list, {{"Mail", "/usr/bin/thunderbird", "", "", "f", true, "mail.desktop"}});
    ASSERT_TRUE(list.Commit()) << list.LastError();
    // A new file has the system's own line ends.
    const std::string end = platform::NativeLineEnd();
    // Searching backwards from position 0 can match nowhere but at the start, so this checks how
    // the file begins and leaves the keys of [Mail] open.
    EXPECT_EQ(
        test::ReadBytes(path).rfind("[config]" + end + "order=Mail" + end + "[Mail]" + end, 0), 0u)
        << test::ReadBytes(path);
}

}  // namespace
}  // namespace zorvi::autostart::test_autostart_import
