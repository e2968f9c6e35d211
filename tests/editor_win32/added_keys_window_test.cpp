// A key without controls of its own name on Windows: the main window, built in this process over
// a form that shows one more key of each kind, gives each a row below the wait and grows by them.
// The test's rows are those of added_key_rows.h.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/form_zorvi_edit.h"
#include "editor/win32/application_window.h"
#include "editor/win32/control_ids.h"
#include "editor/win32/main_window.h"
#include "editor/win32/win32_host.h"
#include "added_key_rows.h"
#include "scripted_system.h"
#include "support/temp_folder.h"

namespace zorvi::test::test_added_keys_window {
namespace {

using namespace editor::win32;

std::string TextOf(HWND window) {
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

RECT PlaceIn(HWND parent, HWND child) {
    RECT place;
    GetWindowRect(child, &place);
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

TEST(EditorAddedKeys, EachKeyGetsARowBelowTheWaitAndTheWindowGrowsByThem) {
    INITCOMMONCONTROLSEX common{sizeof common, ICC_BAR_CLASSES | ICC_UPDOWN_CLASS |
                                                   ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&common);
    TempFolder folder;
    const std::string list = folder.File("added.zrv");
    WriteBytes(list, "[config]\r\norder=A\r\n[A]\r\nprogram=a\r\nfreemem=70\r\npause_after=1\r\n");
    const std::vector<list_format::KeyRow>& rows = editor::test::RowsWithAddedKeys();
    Win32Host host;
    editor::test::ScriptedSystem system;
    editor::TFormZorviEdit form(host, system, rows);
    ApplicationWindow application(nullptr, nullptr);
    MainWindow window(form, host, application);
    application.SetMainWindow(window.Handle());
    form.InitializeEditor(list, {});
    window.Show(SW_SHOWNORMAL);
    const HWND main = window.Handle();
    // The test's keys come last, after any that the shipped keys add.
    const int first = static_cast<int>(form.AddedKeyControls().size()) - 4;
    const auto control = [&](int index, AddedKeyPart part) {
        return GetDlgItem(main, AddedKeyId(first + index, part));
    };

    const HWND numberEdit = control(0, AddedKeyPart::Edit);
    const HWND textEdit = control(1, AddedKeyPart::Edit);
    const HWND group = control(2, AddedKeyPart::Group);
    const HWND check = control(3, AddedKeyPart::Check);
    ASSERT_TRUE(numberEdit && textEdit && group && check);
    ASSERT_TRUE(control(0, AddedKeyPart::UpDown));
    EXPECT_EQ(TextOf(control(0, AddedKeyPart::Label)), "Try a number:");
    EXPECT_EQ(TextOf(control(0, AddedKeyPart::After)), "units");
    EXPECT_EQ(TextOf(numberEdit), "70");
    EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), BST_CHECKED);

    // One row each, in the form's order, below the wait and inside the grown client area.
    int below = PlaceIn(main, GetDlgItem(main, kIdRGWait)).bottom;
    for (HWND field : {numberEdit, textEdit, group, check}) {
        const RECT place = PlaceIn(main, field);
        EXPECT_GE(place.top, below);
        below = place.bottom;
    }
    RECT client;
    GetClientRect(main, &client);
    EXPECT_GE(client.bottom, below);
    EXPECT_GT(client.bottom, 389);
    EXPECT_EQ(client.right, 433);

    SetWindowTextA(numberEdit, "120");
    SetWindowTextA(textEdit, "-x");
    SendMessageA(GetDlgItem(main, AddedKeyId(first + 2, AddedKeyPart::Group) + 3), BM_CLICK, 0, 0);
    SendMessageA(check, BM_CLICK, 0, 0);
    EXPECT_TRUE(form.Modified);
    ASSERT_TRUE(form.SaveDocument());
    const std::string saved = ReadBytes(list);
    for (const char* line :
         {"freemem=120\r\n", "params=-x\r\n", "wait=exit\r\n", "pause_after=0\r\n"}) {
        EXPECT_NE(saved.find(line), std::string::npos) << line << " in\n" << saved;
    }
    form.Modified = false;
}

}  // namespace
}  // namespace zorvi::test::test_added_keys_window
