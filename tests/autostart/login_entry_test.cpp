// The entry that runs a list at login: what it holds, how it is known again, its file name.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "autostart/desktop_entry.h"
#include "autostart/login_entry.h"
#include "support/temp_folder.h"

namespace zorvi::autostart::test_login_entry {
namespace {

// Checks the entry that starts a list at login, from the writing of its text to finding the list
// in it again. LoginEntryText builds the entry, DesktopEntry and SplitExec take it apart as a
// desktop would, and ListOfLoginEntry gets the list's path back from the entry's own key.
// LoginEntryFileName and LoginEntryName derive the file name and the shown name from the list's
// path and a number, and LoginEntryProblem tells which paths cannot be carried. IsWindowsLauncher
// does the recognising for Windows commands, by the program's file name.
TEST(LoginEntry, RunsTheListThroughTheLauncherAndSaysSo) {
    // Blanks and parentheses in the path make quoting in Exec necessary; further down the path
    // must come back as one single word.
    const std::string list = "/home/ann/My Lists/login (work).zrv";
    const std::string text = LoginEntryText("/usr/bin/zorvi", list);
    const std::optional<DesktopEntry> entry = DesktopEntry::Parse(text);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->Value("Type"), "Application");
    EXPECT_EQ(entry->Value("Name"), "Zorvi: login (work).zrv (/home/ann/My Lists)");
    EXPECT_EQ(entry->Value("TryExec"), "/usr/bin/zorvi") << "passed over once zorvi is gone";
    EXPECT_NE(entry->Value("Comment").value_or("").find(list), std::string::npos);
    EXPECT_TRUE(entry->Boolean("X-GNOME-Autostart-enabled", false));
    EXPECT_FALSE(entry->Boolean("Terminal", true));
    const std::optional<std::vector<std::string>> exec = SplitExec(*entry->Value("Exec"));
    ASSERT_TRUE(exec.has_value());
    EXPECT_EQ(*exec, (std::vector<std::string>{"/usr/bin/zorvi", "--keep-record", list}))
        << "each run at login keeps its record";
    EXPECT_EQ(ListOfLoginEntry(text), list);
}

// Neither a matching Name nor an Exec that runs zorvi is enough. The key must stand in the
// [Desktop Entry] group and hold a path.
TEST(LoginEntry, OnlyAnEntryWithOurKeyIsOurs) {
    EXPECT_EQ(ListOfLoginEntry("[Desktop Entry]\nName=Zorvi: login.zrv\nExec=zorvi /l.zrv\n"),
              std::nullopt);
    EXPECT_EQ(ListOfLoginEntry("[Desktop Entry]\nX-Zorvi-List=\n"), std::nullopt);
    EXPECT_EQ(ListOfLoginEntry("[Other]\nX-Zorvi-List=/l.zrv\n"), std::nullopt);
    EXPECT_EQ(ListOfLoginEntry("[Desktop Entry]\nX-Zorvi-List=/l.zrv\n"), "/l.zrv");
}

TEST(LoginEntry, FileNamesAreSafeAndNumberedWhenTaken) {
    // The last extension goes, and characters other than plain letters and digits become
    // underscores, byte by byte: ü is two bytes in UTF-8, so Büro gives B__ro. A leading dot
    // begins no extension, so .hidden becomes _hidden.
    const struct {
        const char* list;
        // The number among lists whose file names would be the same. The first gets no number, the
        // second gets -2.
        int same;
        const char* name;
    } cases[] = {
        {"/home/ann/login.zrv", 1, "zorvi-login.desktop"},
        {"/home/ann/login.zrv", 2, "zorvi-login-2.desktop"},
        {"/home/ann/My Lists/Büro start.zrv", 1, "zorvi-B__ro_start.desktop"},
        {"/home/ann/.hidden", 1, "zorvi-_hidden.desktop"},
        {"/home/ann/a.b.zrv", 1, "zorvi-a_b.desktop"},
        {"/home/ann/noext", 1, "zorvi-noext.desktop"},
    };
    for (const auto& c : cases) EXPECT_EQ(LoginEntryFileName(c.list, c.same), c.name) << c.list;
    // A list name of 240 bytes: the entry's name, and the temporary name beside it, stay short.
    const std::string longName = LoginEntryFileName("/l/" + std::string(240, 'x') + ".zrv", 99);
    // The stem is cut before the number is added, so that long names with different numbers stay
    // different.
    EXPECT_EQ(longName, "zorvi-" + std::string(kMaxFileStem, 'x') + "-99.desktop");
}

// A Windows command runs the launcher when its program's file name is the launcher's: the folder,
// either separator and the letter case do not matter, a longer name that ends the same does.
TEST(LoginEntry, AWindowsCommandRunsTheLauncherByItsFileName) {
    // Only the part after the last separator is compared, and as a whole. A path that ends in a
    // separator therefore has no file name to match, and a folder called zorvi.exe does not count.
    const struct {
        const char* program;
        bool launcher;
    } cases[] = {
        {"zorvi.exe", true},
        {"C:\\Program Files\\Zorvi\\Zorvi.exe", true},
        {"C:/Zorvi/ZORVI.EXE", true},
        {"\\\\server\\tools\\zorvi.exe", true},
        {"C:\\Tools\\myzorvi.exe", false},
        {"C:\\Tools\\my zorvi.exe", false},
        {"C:\\Zorvi\\zorvi", false},
        {"C:\\Zorvi\\zorvi.exe.lnk", false},
        {"C:\\zorvi.exe\\other.exe", false},
        {"C:\\Zorvi\\", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsWindowsLauncher(c.program), c.launcher) << c.program;
}

// Lists of one file name in different folders show different names, on both systems.
TEST(LoginEntry, NamesTellTheListsFolder) {
    const struct {
        const char* list;
        int same;
        const char* name;
    } cases[] = {
        {"/home/ann/lists/login.zrv", 1, "Zorvi: login.zrv (/home/ann/lists)"},
        {"/home/ann/work/login.zrv", 1, "Zorvi: login.zrv (/home/ann/work)"},
        {"/login.zrv", 1, "Zorvi: login.zrv (/)"},
        {"C:\\Lists\\l.zrv", 1, "Zorvi: l.zrv (C:\\Lists)"},
        {"C:\\l.zrv", 2, "Zorvi: l.zrv (C:\\) (2)"},
        {"\\\\server\\share\\l.zrv", 1, "Zorvi: l.zrv (\\\\server\\share)"},
    };
    for (const auto& c : cases) EXPECT_EQ(LoginEntryName(c.list, c.same), c.name) << c.list;
}

// The options stand before the list's path, and the log file is the word right after --log, kept
// whole in spite of its blank.
TEST(LoginEntry, TheLogsAskedForComeBeforeTheList) {
    LoginLogging logging;
    logging.logFile = "/home/ann/log/login log.txt";
    logging.systemLog = true;
    const std::optional<DesktopEntry> entry =
        DesktopEntry::Parse(LoginEntryText("/usr/bin/zorvi", "/l/a.zrv", logging));
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(SplitExec(*entry->Value("Exec")),
              (std::vector<std::string>{"/usr/bin/zorvi", "--keep-record", "--log",
                                        "/home/ann/log/login log.txt", "--syslog", "/l/a.zrv"}));
    // The key holds the bare path, whatever options Exec has, so the list is found again without
    // reading Exec.
    EXPECT_EQ(entry->Value(kListKey), "/l/a.zrv");
}

// What the login runners (GLib, openbox's, dex) do not all pass on unchanged is refused with the
// reason; everything else, blanks and shell characters included, is carried.
TEST(LoginEntry, PathsTheRunnersCannotCarryAreRefused) {
    // Three rows break UTF-8 in different ways: bytes that never occur in it, a first byte whose
    // second is missing, and \xed\xa0\x80, which would be half of a surrogate pair. Büro shows
    // that valid text beyond ASCII is carried.
    const struct {
        std::string list;
        const char* problem;  // nullptr: carried
    } cases[] = {
        {"/home/ann/My Lists/login (work) & 'x' #1;~*?<|>.zrv", nullptr},
        {"/home/ann/Büro/Start.zrv", nullptr},
        {"/home/ann/\xff\xfe.zrv", "the list's path is not valid UTF-8"},
        {"/home/ann/\xc3.zrv", "the list's path is not valid UTF-8"},
        {"/home/ann/\xed\xa0\x80.zrv", "the list's path is not valid UTF-8"},
        {"/home/ann/a\x1b[2Jb.zrv", "the list's path holds a control character"},
        {"/home/ann/a\nb.zrv", "the list's path holds a control character"},
        {"/home/ann/a\tb.zrv", "the list's path holds a control character"},
        {"/home/ann/$HOME.zrv", "the list's path holds the character $"},
        {"/home/ann/a`b`.zrv", "the list's path holds the character `"},
        {"/home/ann/100%.zrv", "the list's path holds the character %"},
        {"/home/ann/a\\b.zrv", "the list's path holds the character \\"},
        {"/home/ann/\"q\".zrv", "the list's path holds the character \""},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> problem = LoginEntryProblem("/usr/bin/zorvi", c.list);
        if (c.problem == nullptr) {
            EXPECT_EQ(problem, std::nullopt) << c.list;
        } else {
            ASSERT_TRUE(problem.has_value()) << c.list;
            // Compares the beginning of the message only, so that the words after the named
            // problem can change freely.
            EXPECT_EQ(problem->rfind(c.problem, 0), 0u) << *problem;
        }
    }
    // The launcher and the log file are held to the same rule as the list, and the message has to
    // name the path at fault.
    EXPECT_NE(LoginEntryProblem("/opt/$z/zorvi", "/l.zrv").value_or("").find("launcher's path"),
              std::string::npos);
    LoginLogging logging;
    logging.logFile = "/var/log/50%.log";
    EXPECT_NE(LoginEntryProblem("/usr/bin/zorvi", "/l.zrv", logging).value_or("").find("log file"),
              std::string::npos);
}

// desktop-file-validate, from the desktop-file-utils that the set-up installs, takes our entry
// without an error or a warning.
TEST(LoginEntry, PassesDesktopFileValidate) {
    // Asks the shell whether the tool is there, so that a machine without it skips the test and
    // does not fail it.
    if (std::system("command -v desktop-file-validate >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "desktop-file-validate is not installed";
    }
    test::TempFolder folder;
    const std::string path = (folder.Path() / "zorvi-login.desktop").string();
    LoginLogging logging;
    logging.logFile = "/home/ann/login.log";
    // The list's path has a single quote in it, but it goes only into the entry's text; the shell
    // command below sees just the path of the temporary file.
    test::WriteBytes(
        path, LoginEntryText("/usr/bin/zorvi", "/home/ann/My Lists/login (work) & 'x' #1;~.zrv",
                             logging));
    // Both output streams go into a file beside the entry, because std::system returns a status
    // and no text.
    const std::string command = "desktop-file-validate '" + path + "' > '" + path + ".out' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    // The output must be empty as well, so that a warning fails the test even if the tool ends
    // with status 0.
    EXPECT_EQ(test::ReadBytes(path + ".out"), "");
}

}  // namespace
}  // namespace zorvi::autostart::test_login_entry
