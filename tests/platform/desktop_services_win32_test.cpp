// The editor's desktop services on Windows: the folder for test lists and the program filter.
// Opening a list through the shell is tested with the real launcher in the integration tests.

#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>

#include "platform/desktop_open.h"
#include "platform/file_system_style.h"
#include "platform/temp_directory.h"

namespace zorvi::test {
namespace {

TEST(TemporaryDirectoryWin32, TempElseDriveC) {
    char old[32768];
    const DWORD oldLength = GetEnvironmentVariableA("TEMP", old, sizeof old);
    const struct {
        std::optional<std::string> temp;
        std::string expected;
    } cases[] = {
        {"C:\\TEMP", "C:\\TEMP"},
        {"C:\\", "C:\\"},
        {std::string(600, 'x'), std::string(600, 'x')},
        {std::nullopt, "C:"},
        {"", "C:"},
    };
    for (const auto& c : cases) {
        SetEnvironmentVariableA("TEMP", c.temp ? c.temp->c_str() : nullptr);
        EXPECT_EQ(platform::TemporaryDirectory(), c.expected);
    }
    SetEnvironmentVariableA("TEMP", oldLength ? old : nullptr);
}

TEST(FileSystemStyleWin32, ProgramsFirstThenAllFiles) {
    EXPECT_EQ(platform::PathSeparator(), '\\');
    EXPECT_STREQ(platform::ProgramFileFilter(), "Programs (*.exe)|*.exe|All files|*.*");
}

TEST(LauncherBesideThisProgram, IsZorviExeInTheFolderOfTheRunningProgram) {
    char self[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string folder(self, length);
    folder.resize(folder.find_last_of('\\') + 1);
    EXPECT_EQ(platform::LauncherBesideThisProgram(), folder + "Zorvi.exe");
}

}  // namespace
}  // namespace zorvi::test
