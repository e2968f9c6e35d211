// The real Zorvi.exe's --login under Wine, in the test prefix's own registry: the Run value
// written, numbered beside a value of the same name that is not ours, listed, and removed without
// touching any other value.

#include <gtest/gtest.h>
#include <windows.h>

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

}  // namespace
}  // namespace zorvi::integration
