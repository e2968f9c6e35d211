// The real launcher's --login on Linux, in an autostart folder of the test's own: the entry
// written, validated, listed, numbered beside an entry of the same name that is not ours, kept
// single, and removed without touching any other entry.

#include <gtest/gtest.h>

#include <cstdlib>

#include "launcher_fixture.h"
#include "support/scoped_variable_posix.h"

namespace zorvi::integration {
namespace {

class LoginIntegration : public LauncherIntegration {
protected:
    fs::path Config() const { return root_ / "config"; }
    fs::path Autostart() const { return Config() / "autostart"; }
    LauncherRun Login(const std::vector<std::string>& words, const std::string& list = {}) {
        return Launch(list, Work().string(), words);
    }
};

TEST_F(LoginIntegration, AnEntryRunsTheListAtLoginUntilItIsRemoved) {
    test::ScopedVariable config("XDG_CONFIG_HOME", Config().string());
    const fs::path list = WriteList("login.zrv", "[config]\norder=\n");
    fs::create_directories(Autostart());
    // The desktop's own entry of the same name, and one of another program.
    const std::string foreign = "[Desktop Entry]\nType=Application\nName=Login\nExec=/bin/true\n";
    test::WriteBytes((Autostart() / "zorvi-login.desktop").string(), foreign);
    test::WriteBytes((Autostart() / "other.desktop").string(), foreign);

    LauncherRun added = Login({"--login", "add"}, list.string());
    EXPECT_EQ(added.exitCode, 0) << added.errors;
    const fs::path ours = Autostart() / "zorvi-login-2.desktop";
    ASSERT_TRUE(fs::exists(ours)) << added.output;
    EXPECT_NE(added.output.find(ours.string()), std::string::npos) << added.output;
    const std::string entry = test::ReadBytes(ours.string());
    EXPECT_NE(entry.find("Exec=" + launcher_ + " " + list.string() + "\n"), std::string::npos)
        << entry;
    EXPECT_NE(entry.find("X-Zorvi-List=" + list.string() + "\n"), std::string::npos) << entry;
    if (std::system("command -v desktop-file-validate >/dev/null 2>&1") == 0) {
        EXPECT_EQ(std::system(("desktop-file-validate '" + ours.string() + "'").c_str()), 0);
    }

    // Added again: the same entry, not a second one.
    EXPECT_EQ(Login({"--login", "add"}, list.string()).exitCode, 0);
    std::size_t entries = 0;
    for (const auto& file : fs::directory_iterator(Autostart())) {
        entries += file.path().filename().string().rfind("zorvi-", 0) == 0;
    }
    EXPECT_EQ(entries, 2u) << "ours and the desktop's zorvi-login.desktop";

    const LauncherRun listed = Login({"--login", "list"});
    EXPECT_EQ(listed.exitCode, 0);
    EXPECT_EQ(listed.output, list.string() + "\n   runs at login, set in " + ours.string() + "\n");

    const LauncherRun removed = Login({"--login", "remove"}, list.string());
    EXPECT_EQ(removed.exitCode, 0) << removed.errors;
    EXPECT_FALSE(fs::exists(ours));
    EXPECT_EQ(test::ReadBytes((Autostart() / "zorvi-login.desktop").string()), foreign);
    EXPECT_EQ(test::ReadBytes((Autostart() / "other.desktop").string()), foreign);
    EXPECT_EQ(Login({"--login", "list"}).output, "No list runs at login.\n");

    const LauncherRun again = Login({"--login", "remove"}, list.string());
    EXPECT_EQ(again.exitCode, 2);
    EXPECT_NE(again.errors.find("no login entry runs " + list.string()), std::string::npos)
        << again.errors;
}

TEST_F(LoginIntegration, WithoutXdgConfigHomeTheEntryGoesUnderHome) {
    test::ScopedVariable config("XDG_CONFIG_HOME", std::nullopt);
    test::ScopedVariable home("HOME", (root_ / "home").string());
    const fs::path list = WriteList("work list.zrv", "[config]\norder=\n");
    EXPECT_EQ(Login({"--login", "add"}, list.string()).exitCode, 0);
    EXPECT_TRUE(fs::exists(root_ / "home" / ".config" / "autostart" / "zorvi-work_list.desktop"));
}

TEST_F(LoginIntegration, AListThatCannotBeReadIsNotSetToRunAtLogin) {
    test::ScopedVariable config("XDG_CONFIG_HOME", Config().string());
    const LauncherRun run = Login({"--login", "add"}, (Lists() / "missing.zrv").string());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_FALSE(fs::exists(Autostart()) && !fs::is_empty(Autostart()));
}

// The desktop's entries as a login reads them: the user's over the system's of the same name,
// the system folders in their order, entries for other desktops and hidden ones left out, bare
// program names found along PATH.
TEST_F(LoginIntegration, TheDesktopsOwnEntriesAreAddedToAList) {
    const fs::path bin = root_ / "bin";
    const fs::path first = root_ / "xdg1";
    const fs::path second = root_ / "xdg2";
    for (const fs::path& folder : {bin, Autostart(), first / "autostart", second / "autostart"}) {
        fs::create_directories(folder);
    }
    for (const char* program : {"mailer", "clipper"}) {
        test::WriteBytes((bin / program).string(), "#!/bin/sh\n");
        fs::permissions(bin / program, fs::perms::owner_all);
    }
    test::ScopedVariable config("XDG_CONFIG_HOME", Config().string());
    test::ScopedVariable dirs("XDG_CONFIG_DIRS", first.string() + ":" + second.string());
    test::ScopedVariable desktop("XDG_CURRENT_DESKTOP", "KDE");
    test::ScopedVariable path("PATH", bin.string() + ":/usr/bin:/bin");
    const auto entry = [](const fs::path& file, const std::string& keys) {
        test::WriteBytes(file.string(), "[Desktop Entry]\nType=Application\n" + keys);
    };
    entry(Autostart() / "mail.desktop", "Name=Mail\nExec=mailer --quiet %u\n");
    entry(first / "autostart" / "mail.desktop", "Name=System mail\nExec=clipper\n");
    entry(first / "autostart" / "clip.desktop",
          "Name=Clipboard\nExec=clipper \"--title=My clips\"\nOnlyShowIn=KDE;\n");
    entry(second / "autostart" / "clip.desktop", "Name=Other clip\nExec=mailer\n");
    entry(second / "autostart" / "gnome.desktop", "Exec=mailer\nOnlyShowIn=GNOME;\n");
    entry(second / "autostart" / "hidden.desktop", "Exec=mailer\nHidden=true\n");
    const fs::path list = WriteList("login.zrv", "[config]\norder=\n");
    ASSERT_EQ(Login({"--login", "add"}, list.string()).exitCode, 0);  // ours, never imported

    const LauncherRun run = Login({"--import-autostart"}, list.string());
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    const std::string text = test::ReadBytes(list.string());
    EXPECT_EQ(text.rfind("[config]\norder=Clipboard,Mail\n", 0), 0u) << text;
    // A value in quotes of its own is written in a further pair, which reading drops.
    EXPECT_NE(text.find("[Clipboard]\nprogram=" + (bin / "clipper").string() +
                        "\ndir=\nparams=\"'--title=My clips'\"\n"),
              std::string::npos)
        << text;
    EXPECT_NE(
        text.find("[Mail]\nprogram=" + (bin / "mailer").string() + "\ndir=\nparams=--quiet\n"),
        std::string::npos)
        << text;
    for (const char* left : {"gnome.desktop: it is only for other desktops",
                             "hidden.desktop: it is hidden", "it runs a launch list itself"}) {
        EXPECT_NE(run.output.find(left), std::string::npos) << left << "\n" << run.output;
    }
}

}  // namespace
}  // namespace zorvi::integration
