// The real launcher's --login on Linux, in an autostart folder of the test's own: the entry
// written, validated, listed, numbered beside an entry of the same name that is not ours, kept
// single, and removed without touching any other entry.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "launcher_fixture.h"
#include "support/scoped_variable_posix.h"

namespace zorvi::integration::test_login_integration_posix {
namespace {

// A list with something to run: --login add refuses one without.
constexpr const char* kRunnable = "[config]\norder=A\nvisible=0\n[A]\nprogram=/bin/true\n";

// Helpers for a launcher whose configuration lies below the test's own root_. Config() only names
// the folder: a test must point XDG_CONFIG_HOME at it before launching, or EntryFiles and Key look
// where the launcher was not told to write.
class LoginIntegration : public LauncherIntegration {
protected:
    fs::path Config() const { return root_ / "config"; }
    fs::path Autostart() const { return Config() / "autostart"; }
    // Runs from Work(), so a relative path among the words, such as a log file, is taken from
    // there. The list stays empty for a command about no single list, such as --login list.
    LauncherRun Login(const std::vector<std::string>& words, const std::string& list = {}) {
        return Launch(list, Work().string(), words);
    }
    // For relative spellings of a list, which mean something only together with the folder the
    // launcher starts in.
    LauncherRun LoginFrom(const fs::path& folder, const std::vector<std::string>& words,
                          const std::string& list) {
        return Launch(list, folder.string(), words);
    }
    // The entry files in the autostart folder, by file name.
    std::vector<std::string> EntryFiles() const {
        std::vector<std::string> names;
        std::error_code error;
        // Opening with an error code makes a missing folder give an empty result instead of an
        // exception; tests of a refused add rely on this, since nothing may have created the
        // folder.
        for (fs::directory_iterator it(Autostart(), error), end; !error && it != end; ++it) {
            names.push_back(it->path().filename().string());
        }
        // Directory iteration has no fixed order.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Gives the first value of a key, or "(none)" when there is no such line. The newline in front
    // of the key ties the match to a line's start, so asking for Exec does not find TryExec. For
    // Name the match "\nName=" is 6 characters, so the value starts at at + 4 + 2. A last line
    // without a newline is read to the end of the text, because substr cuts an oversized count.
    std::string Key(const std::string& file, const std::string& key) const {
        const std::string text = test::ReadBytes((Autostart() / file).string());
        const std::size_t at = text.find("\n" + key + "=");
        if (at == std::string::npos) return "(none)";
        const std::size_t start = at + key.size() + 2;
        return text.substr(start, text.find('\n', start) - start);
    }
};

// Follows one entry through add, add again, list, remove and remove again; the steps build on each
// other, so their order matters.
TEST_F(LoginIntegration, AnEntryRunsTheListAtLoginUntilItIsRemoved) {
    test::ScopedVariable config("XDG_CONFIG_HOME", Config().string());
    const fs::path list = WriteList("login.zrv", kRunnable);
    fs::create_directories(Autostart());
    // The desktop's own entry of the same name, and one of another program.
    const std::string foreign = "[Desktop Entry]\nType=Application\nName=Login\nExec=/bin/true\n";
    // Takes the file name the launcher would otherwise use for login.zrv, which forces it to
    // number its own entry. Unlike the launcher's entries, this one has no X-Zorvi-List line.
    test::WriteBytes((Autostart() / "zorvi-login.desktop").string(), foreign);
    test::WriteBytes((Autostart() / "other.desktop").string(), foreign);

    LauncherRun added = Login({"--login", "add"}, list.string());
    EXPECT_EQ(added.exitCode, 0) << added.errors;
    // The first name is taken by the foreign file, so the entry is expected under number 2.
    const fs::path ours = Autostart() / "zorvi-login-2.desktop";
    ASSERT_TRUE(fs::exists(ours)) << added.output;
    EXPECT_NE(added.output.find(ours.string()), std::string::npos) << added.output;
    const std::string entry = test::ReadBytes(ours.string());
    // The newline at the end of the expected text makes sure that the list is the last argument.
    // The TryExec line also contains "Exec=" and the launcher, but ends there and so cannot
    // satisfy this check.
    EXPECT_NE(entry.find("Exec=" + launcher_ + " --keep-record " + list.string() + "\n"),
              std::string::npos)
        << entry;
    EXPECT_NE(entry.find("X-Zorvi-List=" + list.string() + "\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("TryExec=" + launcher_ + "\n"), std::string::npos) << entry;
    // The validator is optional: the shell's command -v ends with 0 only where the tool is found,
    // and elsewhere the check is left out.
    if (std::system("command -v desktop-file-validate >/dev/null 2>&1") == 0) {
        EXPECT_EQ(std::system(("desktop-file-validate '" + ours.string() + "'").c_str()), 0);
    }

    // Added again: the same entry, not a second one.
    EXPECT_EQ(Login({"--login", "add"}, list.string()).exitCode, 0);
    std::size_t entries = 0;
    for (const auto& file : fs::directory_iterator(Autostart())) {
        // The comparison adds 1 for a name that begins with "zorvi-" and 0 otherwise.
        // other.desktop does not count, so a doubled entry would give 3.
        entries += file.path().filename().string().rfind("zorvi-", 0) == 0;
    }
    EXPECT_EQ(entries, 2u) << "ours and the desktop's zorvi-login.desktop";

    const LauncherRun listed = Login({"--login", "list"});
    EXPECT_EQ(listed.exitCode, 0);
    // Comparing the whole output also shows that neither foreign entry is listed.
    EXPECT_EQ(listed.output, list.string() + "\n   runs at login, set in " + ours.string() + "\n");

    const LauncherRun removed = Login({"--login", "remove"}, list.string());
    EXPECT_EQ(removed.exitCode, 0) << removed.errors;
    EXPECT_FALSE(fs::exists(ours));
    // The foreign files are compared whole, so rewriting them would fail here just as deleting
    // them would.
    EXPECT_EQ(test::ReadBytes((Autostart() / "zorvi-login.desktop").string()), foreign);
    EXPECT_EQ(test::ReadBytes((Autostart() / "other.desktop").string()), foreign);
    EXPECT_EQ(Login({"--login", "list"}).output, "No list runs at login.\n");

    // Removing what is no longer there is an error that names the list, not a silent success.
    const LauncherRun again = Login({"--login", "remove"}, list.string());
    EXPECT_EQ(again.exitCode, 2);
    EXPECT_NE(again.errors.find("no login entry runs " + list.string()), std::string::npos)
        << again.errors;
}

// The fallback when XDG_CONFIG_HOME is absent: .config below HOME. This test does not create the
// autostart folder, so the add has to manage without it.
TEST_F(LoginIntegration, WithoutXdgConfigHomeTheEntryGoesUnderHome) {
    test::ScopedVariable config("XDG_CONFIG_HOME", std::nullopt);
    test::ScopedVariable home("HOME", (root_ / "home").string());
    const fs::path list = WriteList("work list.zrv", kRunnable);
    EXPECT_EQ(Login({"--login", "add"}, list.string()).exitCode, 0);
    // The space in "work list.zrv" becomes an underscore in the entry's file name.
    EXPECT_TRUE(fs::exists(root_ / "home" / ".config" / "autostart" / "zorvi-work_list.desktop"));
}

// Every spelling of one list is the one list: one entry, holding its canonical path, which any
// spelling removes. An entry made earlier under another spelling is taken over, not doubled.
TEST_F(LoginIntegration, EverySpellingOfAListIsOneEntry) {
    test::ScopedVariable config("XDG_CONFIG_HOME", Config().string());
    const fs::path list = WriteList("login.zrv", kRunnable);
    // The canonical path has links, dots and doubled slashes resolved; it is the one form expected
    // in the entry and in the output.
    const std::string canonical = fs::canonical(list).string();
    // A second way to the same folder, which only resolving links can recognise; tidying up dots
    // and slashes is not enough.
    fs::create_directory_symlink(Lists(), root_ / "linked");
    fs::create_directories(Autostart());
    // Names the list with "/./" in its path, so comparing the text with the canonical path would
    // miss it and add a second entry.
    const std::string oldEntry =
        "[Desktop Entry]\nType=Application\nName=Zorvi: login.zrv\n"
        "Exec=zorvi x\nX-Zorvi-List=" +
        Lists().string() + "/./login.zrv\n";
    test::WriteBytes((Autostart() / "zorvi-login-7.desktop").string(), oldEntry);
    // Each row pairs a spelling with the folder it is valid from: "../lists/login.zrv" reaches the
    // list from Work(), "lists//login.zrv" from root_.
    const struct {
        fs::path folder;
        std::string spelling;
    } spellings[] = {
        {Lists(), "./login.zrv"},    {Work(), "../lists/login.zrv"},
        {root_, "lists//login.zrv"}, {Work(), (root_ / "linked" / "login.zrv").string()},
        {Work(), list.string()},
    };
    // The folder is not emptied between rows. The first add meets the old entry numbered 7, and
    // each later one meets the entry left by the row before, so one file must remain throughout.
    for (const auto& s : spellings) {
        const LauncherRun run = LoginFrom(s.folder, {"--login", "add"}, s.spelling);
        EXPECT_EQ(run.exitCode, 0) << s.spelling << ": " << run.errors;
        EXPECT_NE(run.output.find(canonical + " now runs at every login"), std::string::npos)
            << run.output;
        // An ASSERT, because the next line reads element 0.
        ASSERT_EQ(EntryFiles().size(), 1u) << s.spelling;
        EXPECT_EQ(Key(EntryFiles()[0], "X-Zorvi-List"), canonical) << s.spelling;
    }
    EXPECT_EQ(Login({"--login", "list"}).output, canonical + "\n   runs at login, set in " +
                                                     (Autostart() / EntryFiles()[0]).string() +
                                                     "\n");
    // The last add used the full path, so this removal has to match the entry through a different
    // spelling.
    const LauncherRun removed = LoginFrom(Lists(), {"--login", "remove"}, "./login.zrv");
    EXPECT_EQ(removed.exitCode, 0) << removed.errors;
    EXPECT_TRUE(EntryFiles().empty());
}

// Lists of one file name in different folders, added at the same moment: two entries, each with
// its own name, however often it is tried.
TEST_F(LoginIntegration, ListsOfOneNameAddedAtOnceGetAnEntryEach) {
    test::ScopedVariable config("XDG_CONFIG_HOME", Config().string());
    fs::create_directories(Lists() / "home");
    fs::create_directories(Lists() / "work");
    const fs::path first = WriteList("home/login.zrv", kRunnable);
    const fs::path second = WriteList("work/login.zrv", kRunnable);
    // A clash between the two processes shows only when their steps happen to interleave, so one
    // round would prove little.
    for (int round = 0; round < 10; ++round) {
        std::error_code ignored;
        // Each round starts without the folder, so both launchers also meet at creating it. The
        // error code keeps a folder that is not there from ending the test.
        fs::remove_all(Autostart(), ignored);
        // The shell starts both launchers in the background and then waits for both, so the files
        // are complete when they are read.
        const std::string both = "'" + launcher_ + "' --login add '" + first.string() +
                                 "' >/dev/null & '" + launcher_ + "' --login add '" +
                                 second.string() + "' >/dev/null & wait";
        // A plain wait ends with 0 whatever the launchers returned. This checks only that the
        // shell ran; a failed add shows up in the number of files below.
        ASSERT_EQ(std::system(both.c_str()), 0);
        const std::vector<std::string> files = EntryFiles();
        ASSERT_EQ(files.size(), 2u) << "round " << round;
        // Sets, because which launcher gets which file name is open. Two entries with the same
        // name or list would collapse into one element and fail the comparison.
        std::set<std::string> names, lists;
        for (const std::string& file : files) {
            names.insert(Key(file, "Name"));
            lists.insert(Key(file, "X-Zorvi-List"));
        }
        // The file name alone would be the same twice, so the folder in brackets tells the two
        // entries apart.
        EXPECT_EQ(names,
                  (std::set<std::string>{"Zorvi: login.zrv (" + Lists().string() + "/home)",
                                         "Zorvi: login.zrv (" + Lists().string() + "/work)"}))
            << "round " << round;
        EXPECT_EQ(lists, (std::set<std::string>{first.string(), second.string()}));
    }
}

// An entry of ours that is a link: the link is replaced by the entry, and what it pointed to is
// left as it was.
TEST_F(LoginIntegration, AnEntryThatIsALinkIsReplacedNotFollowed) {
    test::ScopedVariable config("XDG_CONFIG_HOME", Config().string());
    const fs::path list = WriteList("login.zrv", kRunnable);
    const fs::path elsewhere = root_ / "elsewhere.desktop";
    // Carries this very list in X-Zorvi-List, so read through the link it looks like the
    // launcher's own entry. Exec differs from what an add writes, so writing through the link
    // would change the text.
    const std::string planted =
        "[Desktop Entry]\nType=Application\nExec=/bin/false\nX-Zorvi-List=" + list.string() + "\n";
    test::WriteBytes(elsewhere.string(), planted);
    fs::create_directories(Autostart());
    fs::create_symlink(elsewhere, Autostart() / "zorvi-login.desktop");
    const LauncherRun run = Login({"--login", "add"}, list.string());
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(test::ReadBytes(elsewhere.string()), planted);
    // is_symlink looks at the name itself without following it, so this tells a real file from a
    // link that still stands.
    EXPECT_FALSE(fs::is_symlink(Autostart() / "zorvi-login.desktop"));
    EXPECT_EQ(Key("zorvi-login.desktop", "X-Zorvi-List"), list.string());
}

// Covers two cases, no HOME at all and a HOME that is a relative path; both must end with code 2
// and leave nothing in the working folder.
TEST_F(LoginIntegration, WithoutAHomeNothingIsWritten) {
    test::ScopedVariable config("XDG_CONFIG_HOME", std::nullopt);
    test::ScopedVariable home("HOME", std::nullopt);
    const fs::path list = WriteList("login.zrv", kRunnable);
    const LauncherRun run = Login({"--login", "add"}, list.string());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errors.find("no home folder is known"), std::string::npos) << run.errors;
    // The launcher ran in Work(), so an empty home joined with ".config" would have ended up here.
    EXPECT_FALSE(fs::exists(Work() / ".config"));
    // The lambda limits the relative HOME to this one launch; the variable object ends when the
    // lambda returns.
    const LauncherRun relative = [&] {
        test::ScopedVariable relativeHome("HOME", "home");
        return Login({"--login", "add"}, list.string());
    }();
    EXPECT_EQ(relative.exitCode, 2);
    // "home" taken relative to the working folder would be this path.
    EXPECT_FALSE(fs::exists(Work() / "home"));
}

TEST_F(LoginIntegration, TheLogsAskedForRunAtLogin) {
    test::ScopedVariable config("XDG_CONFIG_HOME", Config().string());
    const fs::path list = WriteList("login.zrv", kRunnable);
    const LauncherRun run =
        Login({"--log", "login.log", "--syslog", "--login", "add"}, list.string());
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    // The log was given as a bare name but is held with its full path, so the entry does not
    // depend on the folder a login starts it in. The list still comes last, after the options.
    EXPECT_EQ(Key("zorvi-login.desktop", "Exec"), launcher_ + " --keep-record --log " +
                                                      (Work() / "login.log").string() +
                                                      " --syslog " + list.string());
}

// A file that starts nothing would do nothing at every login, unseen.
TEST_F(LoginIntegration, AFileWithNothingToRunIsRefused) {
    test::ScopedVariable config("XDG_CONFIG_HOME", Config().string());
    const fs::path notes = WriteList("notes.txt", "shopping: milk, bread\n");
    const LauncherRun run = Login({"--login", "add"}, notes.string());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errors.find("the list has no order in [config]"), std::string::npos)
        << run.errors;
    EXPECT_TRUE(EntryFiles().empty());
    // --check refuses the same file with the same code, so a user can learn of the problem without
    // trying to add it.
    EXPECT_EQ(Login({"--check"}, notes.string()).exitCode, 2);
}

TEST_F(LoginIntegration, AListThatCannotBeReadIsNotSetToRunAtLogin) {
    test::ScopedVariable config("XDG_CONFIG_HOME", Config().string());
    const LauncherRun run = Login({"--login", "add"}, (Lists() / "missing.zrv").string());
    EXPECT_EQ(run.exitCode, 2);
    // Passes both when the folder was never created and when it was created but left empty.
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
    // Files the search along PATH can find: they must exist there and be executable, while their
    // content does not matter to the import.
    for (const char* program : {"mailer", "clipper"}) {
        test::WriteBytes((bin / program).string(), "#!/bin/sh\n");
        fs::permissions(bin / program, fs::perms::owner_all);
    }
    test::ScopedVariable config("XDG_CONFIG_HOME", Config().string());
    // The order counts: an entry in the first folder hides one of the same file name in the
    // second.
    test::ScopedVariable dirs("XDG_CONFIG_DIRS", first.string() + ":" + second.string());
    test::ScopedVariable desktop("XDG_CURRENT_DESKTOP", "KDE");
    test::ScopedVariable path("PATH", bin.string() + ":/usr/bin:/bin");
    const auto entry = [](const fs::path& file, const std::string& keys) {
        test::WriteBytes(file.string(), "[Desktop Entry]\nType=Application\n" + keys);
    };
    // Shares its file name with a system entry that runs clipper, so a wrong precedence would show
    // in both name and program. The %u is a placeholder for a URL and must be gone from the
    // imported params.
    entry(Autostart() / "mail.desktop", "Name=Mail\nExec=mailer --quiet %u\n");
    entry(first / "autostart" / "mail.desktop", "Name=System mail\nExec=clipper\n");
    entry(first / "autostart" / "clip.desktop",
          "Name=Clipboard\nExec=clipper \"--title=My clips\"\nOnlyShowIn=KDE;\n");
    entry(second / "autostart" / "clip.desktop", "Name=Other clip\nExec=mailer\n");
    // Has no Name, which is why the message about it is expected to begin with the file name.
    entry(second / "autostart" / "gnome.desktop", "Exec=mailer\nOnlyShowIn=GNOME;\n");
    entry(second / "autostart" / "hidden.desktop", "Exec=mailer\nHidden=true\n");
    const fs::path atLogin = WriteList("at-login.zrv", kRunnable);
    ASSERT_EQ(Login({"--login", "add"}, atLogin.string()).exitCode, 0);  // ours, never imported
    const fs::path list = WriteList("login.zrv", "[config]\norder=\n");

    const LauncherRun run = Login({"--import-autostart"}, list.string());
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    const std::string text = test::ReadBytes(list.string());
    // The order line does not follow the precedence of the folders: Mail comes from the user's own
    // folder yet stands after Clipboard. Searching backwards from position 0 matches only at the
    // start of the file.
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
    // An entry that is left out is reported with its reason, so the user can see why it is missing
    // from the list.
    for (const char* left : {"gnome.desktop: it is only for other desktops",
                             "hidden.desktop: it is hidden", "it runs a launch list itself"}) {
        EXPECT_NE(run.output.find(left), std::string::npos) << left << "\n" << run.output;
    }
}

}  // namespace
}  // namespace zorvi::integration::test_login_integration_posix
