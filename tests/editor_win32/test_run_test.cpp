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

namespace zorvi::test::test_test_run {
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

bool HoldsLaunchLists(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".zrv") return true;
    }
    return false;
}

// The association, set up the way the README says. For all users: Windows reads the user's
// classes over the machine's, Wine 8 the machine's alone.
void RegisterLauncher() {
    const std::string launcher = WindowsPath(ZORVI_LAUNCHER_PATH);
    ASSERT_EQ(
        RunToEnd("cmd.exe /c " + WindowsPath(ZORVI_REGISTER_SCRIPT) + " /allusers " + launcher), 0);
    EXPECT_EQ(AssociationCommand(), "\"" + launcher + "\" %1");
}

// A list whose one section writes a marker file when it runs.
std::string WriteMarkerList(const TempFolder& folder, const std::string& marker) {
    const std::string list = folder.File("tested list.zrv");
    WriteBytes(list,
               "[config]\r\norder=Echo\r\n[Echo]\r\n"
               "program=C:\\windows\\system32\\cmd.exe\r\n"
               "params=/c echo ran> \"" +
                   marker + "\"\r\n");
    return list;
}

TEST(EditorTestRun, TestRunsTheShownSectionWithTheLauncherOfTheAssociation) {
    RegisterLauncher();

    TempFolder folder;
    const std::filesystem::path temporary = folder.Path() / "temp";
    std::filesystem::create_directory(temporary);
    const std::string marker = folder.File("ran.txt");
    const std::string list = WriteMarkerList(folder, marker);

    EditorProcess editor(list, temporary.string());
    Click(editor.Control(editor::win32::kIdBTestSection));
    EXPECT_TRUE(WaitFor([&] { return std::filesystem::exists(marker); }, 60s))
        << "the section's program did not run";
    // The launcher deletes the test list when it is done.
    EXPECT_TRUE(WaitFor([&] { return !HoldsLaunchLists(temporary); }, 30s))
        << "the test list was left behind";
    EXPECT_EQ(editor.Close(), 0);
}

// The launcher's status window takes the activation while it runs; when it closes, the editor's
// main window must have the keyboard again, not its tooltip (which shows for the Test button
// under the resting pointer).
TEST(EditorTestRun, AfterTheLauncherEndsTheKeysReachTheEditorAgain) {
    RegisterLauncher();
    TempFolder folder;
    const std::filesystem::path temporary = folder.Path() / "temp";
    std::filesystem::create_directory(temporary);
    const std::string marker = folder.File("ran.txt");
    EditorProcess editor(WriteMarkerList(folder, marker), temporary.string());
    HWND window = editor.Window();
    HWND test = editor.Control(editor::win32::kIdBTestSection);
    HWND program = editor.Control(editor::win32::kIdEFileName);
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == window; }, 10s))
        << "the editor did not come to the front";

    // The hand stays on the mouse: the pointer stirs over the button now and then, so its tip
    // stays up (a stir restarts the tip's time; stirring faster than the tip's delay would keep
    // it from showing).
    ClickWithMouse(test);
    int polls = 0;
    int stir = 1;
    auto stirring = [&](auto condition) {
        return [&, condition] {
            if (++polls % 20 == 0) StirPointer(stir = -stir);
            return condition();
        };
    };
    ASSERT_TRUE(WaitFor(stirring([&] { return std::filesystem::exists(marker); }), 60s))
        << "the section's program did not run";
    ASSERT_TRUE(WaitFor(stirring([&] { return !HoldsLaunchLists(temporary); }), 30s))
        << "the launcher did not finish";
    // The launcher's window closes after the list is gone; then the main window is the active one.
    const bool mainActive =
        WaitFor(stirring([&] { return GuiStateOf(window).hwndActive == window; }), 15s);
    // The window gives the focus back to its control when it is activated, a message after the
    // activation itself: wait for that too rather than look once.
    WaitFor([&] { return GuiStateOf(window).hwndFocus == test; }, 5s);
    const GUITHREADINFO state = GuiStateOf(window);
    char activeClass[64] = {};
    GetClassNameA(state.hwndActive, activeClass, sizeof activeClass);
    EXPECT_TRUE(mainActive) << "the active window is of class \"" << activeClass << "\"";
    EXPECT_EQ(state.hwndFocus, test) << "the focus is not where it was before the run";

    // From the Test button, Tab passes the check box and enters the program's edit, which
    // takes the typed letter.
    PressKeys({VK_TAB});
    PressKeys({VK_TAB});
    PressKeys({'X'});
    EXPECT_TRUE(WaitFor([&] { return TextOf(program) == "x"; }, 5s))
        << "the keys did not reach the editor's controls; the program's edit holds \""
        << TextOf(program) << "\"";

    editor.PressCloseButton();
    const MessageBoxSeen question = WaitForMessageBox(editor.ProcessId());
    if (question.box) Answer(question, IDNO);
    EXPECT_EQ(editor.WaitForExit(), 0);
}

// What the launcher's process does when its status window closes above a tip that is showing:
// Wine activates the next window down, the tip. The keys must go on reaching the edit that had
// the focus. Done here directly, as the run through Test activates the tip only when the tip was
// showing before the status window came up.
TEST(EditorTestRun, TipActivatedByAnotherProgramHandsTheKeyboardBack) {
    EditorProcess editor("");
    HWND window = editor.Window();
    HWND program = editor.Control(editor::win32::kIdEFileName);
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == window; }, 10s))
        << "the editor did not come to the front";
    TypeInto(program, "C:\\a.exe");

    // The pointer rests on the edit until its tip shows.
    RestPointerOn(program);
    HWND tip = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] { return (tip = VisibleWindowOf(editor.ProcessId(), "tooltips_class32")) != nullptr; },
        10s))
        << "no tip showed";

    SetForegroundWindow(tip);
    WaitUntilHandled(window);
    EXPECT_EQ(GuiStateOf(window).hwndActive, window)
        << "the main window did not take the activation back";
    EXPECT_EQ(GuiStateOf(window).hwndFocus, program);
    PressKeys({'X'});
    EXPECT_TRUE(WaitFor([&] { return TextOf(program) == "C:\\a.exex"; }, 5s))
        << "the key did not reach the edit; it holds \"" << TextOf(program) << "\"";

    editor.PressCloseButton();
    const MessageBoxSeen question = WaitForMessageBox(editor.ProcessId());
    if (question.box) Answer(question, IDNO);
    EXPECT_EQ(editor.WaitForExit(), 0);
}

// A section whose program is not there: the launcher fails, and once it has ended the editor
// says so in a message. Last of these: run before the case on where the keyboard goes after a
// test, it made that case fail under Wine (a new editor did not get the click or the focus), which
// on its own and in this order passes.
TEST(EditorTestRun, ALauncherThatFailedTheTestIsReported) {
    RegisterLauncher();
    TempFolder folder;
    const std::filesystem::path temporary = folder.Path() / "temp";
    std::filesystem::create_directory(temporary);
    const std::string list = folder.File("missing program.zrv");
    WriteBytes(list, "[config]\r\norder=Gone\r\n[Gone]\r\nprogram=C:\\no\\such.exe\r\n");

    EditorProcess editor(list, temporary.string());
    ClickWithoutWaiting(editor.Control(editor::win32::kIdBTestSection));
    MessageBoxSeen report;
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!report.box && std::chrono::steady_clock::now() < deadline) {
        report = WaitForMessageBox(editor.ProcessId());
    }
    ASSERT_NE(report.box, nullptr) << "no message came";
    EXPECT_EQ(report.caption, "ZorviEditor");
    EXPECT_NE(report.text.find("\"Gone\""), std::string::npos) << report.text;
    EXPECT_NE(report.text.find("exit code 2"), std::string::npos) << report.text;
    Answer(report, IDOK);
    EXPECT_EQ(editor.Close(), 0);
}

}  // namespace
}  // namespace zorvi::test::test_test_run
