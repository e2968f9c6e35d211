// Test in ZorviEdit.exe under Wine: the shown section goes into a test list, the shell opens it
// with the launcher through the .zrv association, the launcher runs it and deletes the list.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "editor/win32/control_ids.h"
#include "editor_driver.h"
#include "support/temp_folder.h"

namespace zorvi::test {
namespace {

using namespace std::chrono_literals;

std::string AssociationCommand() {
    char value[4096] = {};
    LONG size = sizeof value;
    if (RegQueryValueA(HKEY_CLASSES_ROOT, "Zorvi.List\\shell\\open\\command", value, &size) !=
        ERROR_SUCCESS) {
        return "<none>";
    }
    return value;
}

template <typename Condition>
bool WaitFor(Condition condition, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(100ms);
    }
    return true;
}

bool HoldsLaunchLists(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".zrv") return true;
    }
    return false;
}

TEST(EditorTestRun, TestRunsTheShownSectionWithTheLauncherOfTheAssociation) {
    // The association, set up the way the README says.
    const std::string launcher = WindowsPath(ZORVI_LAUNCHER_PATH);
    ASSERT_EQ(RunToEnd("cmd.exe /c " + WindowsPath(ZORVI_REGISTER_SCRIPT) + " " + launcher), 0);
    EXPECT_EQ(AssociationCommand(), "\"" + launcher + "\" %1");

    TempFolder folder;
    const std::filesystem::path temporary = folder.Path() / "temp";
    std::filesystem::create_directory(temporary);
    const std::string marker = folder.File("ran.txt");
    const std::string list = folder.File("tested list.zrv");
    WriteBytes(list, "[config]\r\norder=Echo\r\n[Echo]\r\nprogram=C:\\windows\\system32\\cmd.exe\r\n"
                     "params=/c echo ran> \"" + marker + "\"\r\n");

    EditorProcess editor(list, temporary.string());
    Click(editor.Control(editor::win32::kIdBTestSection));
    EXPECT_TRUE(WaitFor([&] { return std::filesystem::exists(marker); }, 60s))
        << "the section's program did not run";
    // The launcher deletes the test list when it is done.
    EXPECT_TRUE(WaitFor([&] { return !HoldsLaunchLists(temporary); }, 30s))
        << "the test list was left behind";
    EXPECT_EQ(editor.Close(), 0);
}

}  // namespace
}  // namespace zorvi::test
