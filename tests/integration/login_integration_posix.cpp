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

}  // namespace
}  // namespace zorvi::integration
