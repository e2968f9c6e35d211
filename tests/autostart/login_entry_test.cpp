// The entry that runs a list at login: what it holds, how it is known again, its file name.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "autostart/desktop_entry.h"
#include "autostart/login_entry.h"
#include "support/temp_folder.h"

namespace zorvi::autostart {
namespace {

TEST(LoginEntry, RunsTheListThroughTheLauncherAndSaysSo) {
    const std::string list = "/home/ann/My Lists/login (work).zrv";
    const std::string text = LoginEntryText("/usr/bin/zorvi", list);
    const std::optional<DesktopEntry> entry = DesktopEntry::Parse(text);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->Value("Type"), "Application");
    EXPECT_EQ(entry->Value("Name"), "Zorvi: login (work).zrv");
    EXPECT_NE(entry->Value("Comment").value_or("").find(list), std::string::npos);
    EXPECT_TRUE(entry->Boolean("X-GNOME-Autostart-enabled", false));
    EXPECT_FALSE(entry->Boolean("Terminal", true));
    const std::optional<std::vector<std::string>> exec = SplitExec(*entry->Value("Exec"));
    ASSERT_TRUE(exec.has_value());
    EXPECT_EQ(*exec, (std::vector<std::string>{"/usr/bin/zorvi", list}));
    EXPECT_EQ(ListOfLoginEntry(text), list);
}

TEST(LoginEntry, OnlyAnEntryWithOurKeyIsOurs) {
    EXPECT_EQ(ListOfLoginEntry("[Desktop Entry]\nName=Zorvi: login.zrv\nExec=zorvi /l.zrv\n"),
              std::nullopt);
    EXPECT_EQ(ListOfLoginEntry("[Desktop Entry]\nX-Zorvi-List=\n"), std::nullopt);
    EXPECT_EQ(ListOfLoginEntry("[Other]\nX-Zorvi-List=/l.zrv\n"), std::nullopt);
    EXPECT_EQ(ListOfLoginEntry("[Desktop Entry]\nX-Zorvi-List=/l.zrv\n"), "/l.zrv");
}

TEST(LoginEntry, FileNamesAreSafeAndNumberedWhenTaken) {
    const struct {
        const char* list;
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
}

// desktop-file-validate, from the desktop-file-utils that the set-up installs, takes our entry
// without an error or a warning.
TEST(LoginEntry, PassesDesktopFileValidate) {
    if (std::system("command -v desktop-file-validate >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "desktop-file-validate is not installed";
    }
    test::TempFolder folder;
    const std::string path = (folder.Path() / "zorvi-login.desktop").string();
    test::WriteBytes(path, LoginEntryText("/usr/bin/zorvi", "/home/ann/My Lists/$login 100%.zrv"));
    const std::string command = "desktop-file-validate '" + path + "' > '" + path + ".out' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(test::ReadBytes(path + ".out"), "");
}

}  // namespace
}  // namespace zorvi::autostart
