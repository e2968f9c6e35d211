// The real Zorvi.exe's --login under Wine, in the test prefix's own registry: the Run value
// written, numbered beside a value of the same name that is not ours, listed, and removed without
// touching any other value.

#include <gtest/gtest.h>
// clang-format off
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>
// clang-format on

#include <cctype>

#include "launcher_fixture.h"
#include "support/scoped_registry_value_win32.h"

namespace zorvi::integration::test_login_integration_win32 {
namespace {

// Runs the launcher's login commands and then reads the registry directly, so that what is stored
// is checked apart from what the launcher reports. Each test first creates scoped objects for the
// value names it expects to be touched and only then launches, since those objects restore the
// registry afterwards. Commands are mostly compared as whole strings, which pins down quoting and
// option order. The last test goes the other way: it plants Run values and a Startup shortcut and
// checks the list that an import makes of them.
constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// Reads a value of the user's Run key. A missing value, one that is not a plain string and one
// that does not fit the buffer with its terminator all come back as nullopt. RegGetValueA
// guarantees the terminating null, so the buffer can be turned into a string directly.
std::optional<std::string> RunValue(const std::string& name) {
    char data[4096];
    // Goes in as the room in the buffer and comes back as the bytes used.
    DWORD size = sizeof data;
    if (RegGetValueA(HKEY_CURRENT_USER, kRunKey, name.c_str(), RRF_RT_REG_SZ, nullptr, data,
                     &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::string(data);
}

// A list with something to run: --login add refuses one without.
constexpr const char* kRunnable =
    "[config]\norder=A\nvisible=0\n[A]\nprogram=C:\\windows\\system32\\cmd.exe\n";

TEST_F(LauncherIntegration, ARunValueRunsTheListAtLoginUntilItIsRemoved) {
    const fs::path list = WriteList("login.zrv", kRunnable);
    const std::string listPath = HostPath(list.string());
    // The value name carries the list's folder, so that lists of one file name do not share a
    // value.
    const std::string name = "Zorvi: login.zrv (" + HostPath(Lists().string()) + ")";
    // The values are put back as they were, whatever the test leaves.
    test::ScopedRegistryValue foreign(HKEY_CURRENT_USER, kRunKey, name);
    // Covers the value the launcher itself will create, so it does not outlive a test that fails
    // before the removal.
    test::ScopedRegistryValue ours(HKEY_CURRENT_USER, kRunKey, name + " (2)");
    // Occupies the name the launcher would choose first, with a command that is not the
    // launcher's; the add must move on to " (2)".
    ASSERT_TRUE(foreign.Set("C:\\Tools\\other.exe /quiet"));

    const LauncherRun added = Launch(listPath, Work().string(), {"--login", "add"});
    EXPECT_EQ(added.exitCode, 0) << added.errors;
    const std::optional<std::string> command = RunValue(name + " (2)");
    ASSERT_TRUE(command.has_value());
    // Launcher and list each stand in quotes of their own, so a space in either path does not
    // split the command.
    EXPECT_EQ(*command, "\"" + launcher_ + "\" --keep-record \"" + listPath + "\"");

    EXPECT_EQ(Launch(listPath, Work().string(), {"--login", "add"}).exitCode, 0);
    EXPECT_FALSE(RunValue(name + " (3)").has_value()) << "added again: the same value";

    const LauncherRun listed = Launch("", Work().string(), {"--login", "list"});
    EXPECT_NE(listed.output.find(listPath), std::string::npos) << listed.output;

    const LauncherRun removed = Launch(listPath, Work().string(), {"--login", "remove"});
    EXPECT_EQ(removed.exitCode, 0) << removed.errors;
    EXPECT_FALSE(RunValue(name + " (2)").has_value());
    // An optional without a value never equals a string, so this also fails if the foreign value
    // was deleted.
    EXPECT_EQ(RunValue(name), "C:\\Tools\\other.exe /quiet");
}

// Every spelling of one list is the one list: one value, holding the full long path, which any
// spelling removes; a value made earlier under another spelling is taken over, not doubled.
TEST_F(LauncherIntegration, EverySpellingOfAListIsOneRunValue) {
    const fs::path list = WriteList("login.zrv", kRunnable);
    const std::string folder = HostPath(Lists().string());
    const std::string listPath = folder + "\\login.zrv";
    const std::string name = "Zorvi: login.zrv (" + folder + ")";
    test::ScopedRegistryValue ours(HKEY_CURRENT_USER, kRunKey, name);
    test::ScopedRegistryValue old(HKEY_CURRENT_USER, kRunKey, "Zorvi: login.zrv");
    // An older form in three ways: a name without the folder, a command without --keep-record, and
    // a path with "\.\" in it. An add has to recognise the list all the same and replace the
    // value.
    ASSERT_TRUE(old.Set("\"" + launcher_ + "\" \"" + folder + "\\.\\login.zrv\""));
    std::string lower = listPath;
    // std::tolower is defined only for values of unsigned char and EOF, hence the inner cast for
    // characters that may be negative.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Nothing is reset between spellings: the first add replaces the old value, and the later ones
    // must find the value already there. The bare "login.zrv" works because the launcher is
    // started in the list's folder.
    for (const std::string& spelling :
         {folder + "\\.\\login.zrv", folder + "\\..\\lists\\login.zrv", folder + "\\\\login.zrv",
          std::string("login.zrv"), lower, listPath}) {
        const LauncherRun added = Launch(spelling, HostPath(Lists().string()), {"--login", "add"});
        EXPECT_EQ(added.exitCode, 0) << spelling << ": " << added.errors;
        EXPECT_EQ(RunValue("Zorvi: login.zrv"), std::nullopt) << spelling;
        // GetLongPathNameW keeps the letter case it is given, which Windows ignores.
        std::string held = RunValue(name).value_or("none");
        for (char& c : held) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The launcher's path may hold capitals, so this side is lowered as a whole too before
        // comparing.
        std::string expected = "\"" + launcher_ + "\" --keep-record \"" + lower + "\"";
        for (char& c : expected) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(held, expected) << spelling;
        // A spelling taken for another list would have been given the numbered name.
        EXPECT_EQ(RunValue(name + " (2)"), std::nullopt) << spelling;
    }
    const LauncherRun removed =
        Launch(folder + "\\.\\login.zrv", Work().string(), {"--login", "remove"});
    EXPECT_EQ(removed.exitCode, 0) << removed.errors;
    EXPECT_EQ(RunValue(name), std::nullopt);
}

// Lists of one file name in different folders get values of different names; a log asked for
// goes into the command.
TEST_F(LauncherIntegration, ListsOfOneNameGetValuesOfTheirOwnWithTheirLogs) {
    fs::create_directories(Lists() / "home");
    fs::create_directories(Lists() / "work");
    WriteList("home\\login.zrv", kRunnable);
    WriteList("work\\login.zrv", kRunnable);
    const std::string lists = HostPath(Lists().string());
    // The two names differ only in the folder, so neither add should need a number.
    test::ScopedRegistryValue home(HKEY_CURRENT_USER, kRunKey,
                                   "Zorvi: login.zrv (" + lists + "\\home)");
    test::ScopedRegistryValue work(HKEY_CURRENT_USER, kRunKey,
                                   "Zorvi: login.zrv (" + lists + "\\work)");
    EXPECT_EQ(Launch(lists + "\\home\\login.zrv", Work().string(), {"--login", "add"}).exitCode, 0);
    // The log is given relative to the folder the launcher starts in, and with a space, so the
    // stored command must hold both its full path and quotes around it.
    const LauncherRun logged = Launch(lists + "\\work\\login.zrv", HostPath(Work().string()),
                                      {"--log", "login log.txt", "--login", "add"});
    EXPECT_EQ(logged.exitCode, 0) << logged.errors;
    EXPECT_EQ(RunValue("Zorvi: login.zrv (" + lists + "\\home)"),
              "\"" + launcher_ + "\" --keep-record \"" + lists + "\\home\\login.zrv\"");
    EXPECT_EQ(RunValue("Zorvi: login.zrv (" + lists + "\\work)"),
              "\"" + launcher_ + "\" --keep-record --log \"" + HostPath(Work().string()) +
                  "\\login log.txt\" \"" + lists + "\\work\\login.zrv\"");
    // The list now stands behind further options, so finding it takes more than reading what
    // follows --keep-record.
    const LauncherRun listed = Launch("", Work().string(), {"--login", "list"});
    EXPECT_NE(listed.output.find(lists + "\\work\\login.zrv"), std::string::npos)
        << "a value with a log is still ours: " << listed.output;
}

// A shortcut made as Explorer makes one, taken away with the test.
class StartupShortcut {
public:
    // Builds the shortcut through the shell's own COM objects. Any step that fails leaves saved_
    // false, so a test must check Saved() before relying on the file.
    StartupShortcut(const std::string& name, const char* target, const char* arguments,
                    const char* folder) {
        char startup[MAX_PATH];
        if (FAILED(
                SHGetFolderPathA(nullptr, CSIDL_STARTUP, nullptr, SHGFP_TYPE_CURRENT, startup))) {
            return;
        }
        // The Startup folder may not exist yet; if it does, the call fails without effect, so its
        // result is not looked at.
        CreateDirectoryA(startup, nullptr);
        path_ = std::string(startup) + "\\" + name + ".lnk";
        // COM has to be initialised on this thread before the link object can be created.
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        IShellLinkA* link = nullptr;
        if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                    reinterpret_cast<void**>(&link)))) {
            return;
        }
        link->SetPath(target);
        link->SetArguments(arguments);
        link->SetWorkingDirectory(folder);
        IPersistFile* file = nullptr;
        // The link object saves itself through a second interface. QueryInterface adds a
        // reference, so file and link are each released once.
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            const std::wstring wide(path_.begin(), path_.end());
            saved_ = SUCCEEDED(file->Save(wide.c_str(), TRUE));
            file->Release();
        }
        link->Release();
    }
    ~StartupShortcut() {
        // An empty path means the Startup folder was not found and there is nothing to delete.
        if (!path_.empty()) DeleteFileA(path_.c_str());
        CoUninitialize();
    }
    // A copy would delete the same file a second time and end COM once too often.
    StartupShortcut(const StartupShortcut&) = delete;
    StartupShortcut& operator=(const StartupShortcut&) = delete;
    bool Saved() const { return saved_; }

private:
    std::string path_;
    bool saved_ = false;
};

TEST_F(LauncherIntegration, RunValuesAndStartupShortcutsAreAddedToAList) {
    // Windows keeps the on and off state of Run values here, apart from the commands and under the
    // same value names.
    constexpr const char* kApproved =
        "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";
    test::ScopedRegistryValue quoted(HKEY_CURRENT_USER, kRunKey, "Zorvi test quoted");
    // Lies in the machine's Run key, not the user's, so the import has to read both.
    test::ScopedRegistryValue plain(HKEY_LOCAL_MACHINE, kRunKey, "Zorvi test plain");
    test::ScopedRegistryValue off(HKEY_CURRENT_USER, kRunKey, "Zorvi test off");
    test::ScopedRegistryValue offApproved(HKEY_CURRENT_USER, kApproved, "Zorvi test off");
    ASSERT_TRUE(quoted.Set("\"C:\\windows\\system32\\cmd.exe\" /c exit 3"));
    ASSERT_TRUE(plain.Set("C:\\windows\\system32\\cmd.exe /c echo plain"));
    ASSERT_TRUE(off.Set("C:\\windows\\system32\\cmd.exe /c echo off"));
    const BYTE turnedOff[12] = {3};
    // Uses the same name as the Run value above, which is what links the state to the command. The
    // bytes after the first are zero.
    ASSERT_TRUE(offApproved.SetRaw(REG_BINARY, turnedOff, sizeof turnedOff));
    const StartupShortcut shortcut("Zorvi test shortcut", "C:\\windows\\system32\\cmd.exe",
                                   "/c echo shortcut", "C:\\windows");
    ASSERT_TRUE(shortcut.Saved());

    const fs::path list = WriteList("imported.zrv", "[config]\norder=\n");
    const LauncherRun run =
        Launch(HostPath(list.string()), Work().string(), {"--import-autostart"});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    const std::string text = test::ReadBytes(list.string());
    // Builds the exact text of a section, so a key that is missing, added or out of order makes
    // the search fail.
    const auto section = [](const std::string& name, const std::string& program,
                            const std::string& dir, const std::string& params) {
        return "[" + name + "]\nprogram=" + program + "\ndir=" + dir + "\nparams=" + params + "\n";
    };
    // The same program with and without quotes must be split alike: "/c exit 3" goes to params,
    // and the quotes do not reach program.
    for (const std::string& expected :
         {section("Zorvi test quoted", "C:\\windows\\system32\\cmd.exe", "", "/c exit 3"),
          section("Zorvi test plain", "C:\\windows\\system32\\cmd.exe", "", "/c echo plain")}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\nin:\n" << text;
    }
    // Only the end of the program path is checked for the shortcut. Its working folder must arrive
    // in dir, which stays empty for Run values.
    const std::size_t fromShortcut = text.find("[Zorvi test shortcut]\nprogram=");
    ASSERT_NE(fromShortcut, std::string::npos) << text;
    // Keeps the search near this section, so a similar one further down cannot satisfy it; substr
    // stops at the end of a shorter text.
    const std::string shortcutSection = text.substr(fromShortcut, 200);
    EXPECT_NE(shortcutSection.find("cmd.exe\ndir=C:\\windows\nparams=/c echo shortcut\n"),
              std::string::npos)
        << shortcutSection;
    // A value that is turned off is kept out of the list but named in the output with the reason.
    EXPECT_EQ(text.find("[Zorvi test off]"), std::string::npos) << text;
    EXPECT_NE(run.output.find("Zorvi test off: it is turned off in the startup settings"),
              std::string::npos)
        << run.output;
}

}  // namespace
}  // namespace zorvi::integration::test_login_integration_win32
