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

#include "launcher_fixture.h"
#include "support/scoped_registry_value_win32.h"

namespace zorvi::integration {
namespace {

constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

std::optional<std::string> RunValue(const std::string& name) {
    char data[4096];
    DWORD size = sizeof data;
    if (RegGetValueA(HKEY_CURRENT_USER, kRunKey, name.c_str(), RRF_RT_REG_SZ, nullptr, data,
                     &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::string(data);
}

TEST_F(LauncherIntegration, ARunValueRunsTheListAtLoginUntilItIsRemoved) {
    // The values are put back as they were, whatever the test leaves.
    test::ScopedRegistryValue foreign(HKEY_CURRENT_USER, kRunKey, "Zorvi: login.zrv");
    test::ScopedRegistryValue ours(HKEY_CURRENT_USER, kRunKey, "Zorvi: login.zrv (2)");
    ASSERT_TRUE(foreign.Set("C:\\Tools\\other.exe /quiet"));
    const fs::path list = WriteList("login.zrv", "[config]\norder=\n");
    const std::string listPath = HostPath(list.string());

    const LauncherRun added = Launch(listPath, Work().string(), {"--login", "add"});
    EXPECT_EQ(added.exitCode, 0) << added.errors;
    const std::optional<std::string> command = RunValue("Zorvi: login.zrv (2)");
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(*command, "\"" + launcher_ + "\" \"" + listPath + "\"");

    EXPECT_EQ(Launch(listPath, Work().string(), {"--login", "add"}).exitCode, 0);
    EXPECT_FALSE(RunValue("Zorvi: login.zrv (3)").has_value()) << "added again: the same value";

    const LauncherRun listed = Launch("", Work().string(), {"--login", "list"});
    EXPECT_NE(listed.output.find(listPath), std::string::npos) << listed.output;

    const LauncherRun removed = Launch(listPath, Work().string(), {"--login", "remove"});
    EXPECT_EQ(removed.exitCode, 0) << removed.errors;
    EXPECT_FALSE(RunValue("Zorvi: login.zrv (2)").has_value());
    EXPECT_EQ(RunValue("Zorvi: login.zrv"), "C:\\Tools\\other.exe /quiet");
}

// A shortcut made as Explorer makes one, taken away with the test.
class StartupShortcut {
public:
    StartupShortcut(const std::string& name, const char* target, const char* arguments,
                    const char* folder) {
        char startup[MAX_PATH];
        if (FAILED(
                SHGetFolderPathA(nullptr, CSIDL_STARTUP, nullptr, SHGFP_TYPE_CURRENT, startup))) {
            return;
        }
        CreateDirectoryA(startup, nullptr);
        path_ = std::string(startup) + "\\" + name + ".lnk";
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
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            const std::wstring wide(path_.begin(), path_.end());
            saved_ = SUCCEEDED(file->Save(wide.c_str(), TRUE));
            file->Release();
        }
        link->Release();
    }
    ~StartupShortcut() {
        if (!path_.empty()) DeleteFileA(path_.c_str());
        CoUninitialize();
    }
    StartupShortcut(const StartupShortcut&) = delete;
    StartupShortcut& operator=(const StartupShortcut&) = delete;
    bool Saved() const { return saved_; }

private:
    std::string path_;
    bool saved_ = false;
};

TEST_F(LauncherIntegration, RunValuesAndStartupShortcutsAreAddedToAList) {
    constexpr const char* kApproved =
        "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";
    test::ScopedRegistryValue quoted(HKEY_CURRENT_USER, kRunKey, "Zorvi test quoted");
    test::ScopedRegistryValue plain(HKEY_LOCAL_MACHINE, kRunKey, "Zorvi test plain");
    test::ScopedRegistryValue off(HKEY_CURRENT_USER, kRunKey, "Zorvi test off");
    test::ScopedRegistryValue offApproved(HKEY_CURRENT_USER, kApproved, "Zorvi test off");
    ASSERT_TRUE(quoted.Set("\"C:\\windows\\system32\\cmd.exe\" /c exit 3"));
    ASSERT_TRUE(plain.Set("C:\\windows\\system32\\cmd.exe /c echo plain"));
    ASSERT_TRUE(off.Set("C:\\windows\\system32\\cmd.exe /c echo off"));
    const BYTE turnedOff[12] = {3};
    ASSERT_TRUE(offApproved.SetRaw(REG_BINARY, turnedOff, sizeof turnedOff));
    const StartupShortcut shortcut("Zorvi test shortcut", "C:\\windows\\system32\\cmd.exe",
                                   "/c echo shortcut", "C:\\windows");
    ASSERT_TRUE(shortcut.Saved());

    const fs::path list = WriteList("imported.zrv", "[config]\norder=\n");
    const LauncherRun run =
        Launch(HostPath(list.string()), Work().string(), {"--import-autostart"});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    const std::string text = test::ReadBytes(list.string());
    const auto section = [](const std::string& name, const std::string& program,
                            const std::string& dir, const std::string& params) {
        return "[" + name + "]\nprogram=" + program + "\ndir=" + dir + "\nparams=" + params + "\n";
    };
    for (const std::string& expected :
         {section("Zorvi test quoted", "C:\\windows\\system32\\cmd.exe", "", "/c exit 3"),
          section("Zorvi test plain", "C:\\windows\\system32\\cmd.exe", "", "/c echo plain")}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\nin:\n" << text;
    }
    const std::size_t fromShortcut = text.find("[Zorvi test shortcut]\nprogram=");
    ASSERT_NE(fromShortcut, std::string::npos) << text;
    const std::string shortcutSection = text.substr(fromShortcut, 200);
    EXPECT_NE(shortcutSection.find("cmd.exe\ndir=C:\\windows\nparams=/c echo shortcut\n"),
              std::string::npos)
        << shortcutSection;
    EXPECT_EQ(text.find("[Zorvi test off]"), std::string::npos) << text;
    EXPECT_NE(run.output.find("Zorvi test off: it is turned off in the startup settings"),
              std::string::npos)
        << run.output;
}

}  // namespace
}  // namespace zorvi::integration
