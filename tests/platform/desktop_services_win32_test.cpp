// The editor's desktop services on Windows: the folder for test lists and the program filter.
// Opening a list through the shell is tested with the real launcher in the integration tests;
// here only its refusals.

#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>

#include "platform/desktop_open.h"
#include "platform/file_system_style.h"
#include "platform/temp_directory.h"
#include "support/temp_folder.h"

namespace zorvi::test::test_desktop_services_win32 {
namespace {

TEST(TemporaryDirectoryWin32, TempElseDriveC) {
    char old[32768];
    const DWORD oldLength = GetEnvironmentVariableA("TEMP", old, sizeof old);
    const struct {
        std::optional<std::string> temp;
        std::string expected;
    } cases[] = {
        {"C:\\TEMP", "C:\\TEMP"}, {"C:\\", "C:\\"}, {std::string(600, 'x'), std::string(600, 'x')},
        {std::nullopt, "C:"},     {"", "C:"},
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

// A file of a type that no program opens: the shell's refusal comes back as such, so that the
// editor can say what the user has to set up.
// Every spelling of one file has one canonical path: the full path with long names; a missing
// file keeps its name in its resolved folder. Letter case is left as given, as Windows ignores it.
TEST(FileSystemStyleWin32, CanonicalPathsAreFullAndLong) {
    TempFolder folder;
    const std::string root = platform::CanonicalPath(folder.Path().string());
    const std::string lists = root + "\\Long folder name";
    ASSERT_TRUE(CreateDirectoryA(lists.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((lists + "\\sub").c_str(), nullptr));
    const std::string list = lists + "\\login.zrv";
    WriteBytes(list, "");
    char shortName[MAX_PATH];
    const DWORD shortLength = GetShortPathNameA(list.c_str(), shortName, MAX_PATH);
    const struct {
        std::string given;
        std::string canonical;
    } cases[] = {
        {list, list},
        {lists + "\\.\\login.zrv", list},
        {lists + "\\sub\\..\\login.zrv", list},
        {lists + "/login.zrv", list},
        {shortLength > 0 ? std::string(shortName) : list, list},
        {lists + "\\sub\\..\\gone.zrv", lists + "\\gone.zrv"},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::CanonicalPath(c.given), c.canonical) << c.given;
}

TEST(OpenLaunchListWin32, ATypeWithoutAProgramIsReportedAsSuch) {
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    const std::string file = std::string(folder) + "zorvi-no-program.zrvnothing";
    const HANDLE created =
        CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(created, INVALID_HANDLE_VALUE);
    CloseHandle(created);

    const platform::ListOpening opening = platform::OpenLaunchList(file, "");
    DeleteFileA(file.c_str());
    EXPECT_EQ(opening.outcome, platform::ListOpening::Outcome::NoProgramForLists) << opening.detail;

    const platform::ListOpening missing =
        platform::OpenLaunchList(std::string(folder) + "no-such-list.zrv", "");
    EXPECT_EQ(missing.outcome, platform::ListOpening::Outcome::Failed);
    EXPECT_FALSE(missing.detail.empty());
}

TEST(LauncherBesideThisProgram, IsZorviExeInTheFolderOfTheRunningProgram) {
    char self[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string folder(self, length);
    folder.resize(folder.find_last_of('\\') + 1);
    EXPECT_EQ(platform::LauncherBesideThisProgram(), folder + "Zorvi.exe");
}

}  // namespace
}  // namespace zorvi::test::test_desktop_services_win32
