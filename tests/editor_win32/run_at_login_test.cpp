// File > Run at login on Windows. ZorviEdit.exe under Wine, chosen from the keyboard, removes and
// adds the list's value in the current user's Run key. A menu's items live in the process that made
// them, so the native check mark is looked at on the File menu built in this process over the
// form, with the login entries scripted.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "editor/form_zorvi_edit.h"
#include "editor/win32/control_ids.h"
#include "editor/win32/main_menu.h"
#include "editor_driver.h"
#include "scripted_host.h"
#include "scripted_system.h"
#include "support/scoped_registry_value_win32.h"
#include "support/temp_folder.h"

namespace zorvi::test::test_run_at_login {
namespace {

using namespace editor::win32;
using namespace std::chrono_literals;

constexpr const char* kLoginRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

std::optional<std::string> RunValue(const std::string& name) {
    char data[4096] = {};
    DWORD size = sizeof data;
    if (RegGetValueA(HKEY_CURRENT_USER, kLoginRunKey, name.c_str(), RRF_RT_REG_SZ, nullptr, data,
                     &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::string(data);
}

// Alt+F opens the File menu, and L, the item's marked letter, chooses Run at login.
void ChooseRunAtLogin(const EditorProcess& editor) {
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == editor.Window(); }, 10s))
        << "the editor did not come to the front, so it would not get the keys";
    PressKeys({VK_MENU, 'F'});
    ASSERT_TRUE(WaitFor([&] { return VisibleWindowOf(editor.ProcessId(), "#32768"); }, 5s))
        << "the File menu did not open";
    PressKeys({'L'});
    ASSERT_TRUE(
        WaitFor([&] { return (GuiStateOf(editor.Window()).flags & GUI_INMENUMODE) == 0; }, 5s));
}

// The item removes the value only when it is checked, so the first choice also shows that the
// list's existing value checked it.
TEST(EditorRunAtLogin, ChoosingTheItemRemovesTheListsRunValueAndAddsItAgain) {
    TempFolder folder;
    const std::string list = folder.File("login list.zrv");
    WriteBytes(list, "[config]\r\norder=One\r\n[One]\r\nprogram=C:\\one.exe\r\n");
    const std::string name = "Zorvi: login list.zrv";
    ScopedRegistryValue value(HKEY_CURRENT_USER, kLoginRunKey, name);
    ASSERT_TRUE(value.Set("\"C:\\Program Files\\Zorvi\\Zorvi.exe\" \"" + list + "\""));

    EditorProcess editor(list);
    ChooseRunAtLogin(editor);
    EXPECT_TRUE(WaitFor([&] { return !RunValue(name); }, 5s)) << "the value is still there";

    // Added again, with the launcher installed beside the editor, under a name that tells the
    // list's folder.
    const std::string added = "Zorvi: login list.zrv (" + list.substr(0, list.rfind('\\')) + ")";
    ScopedRegistryValue addedValue(HKEY_CURRENT_USER, kLoginRunKey, added);
    ChooseRunAtLogin(editor);
    EXPECT_TRUE(WaitFor([&] { return RunValue(added).has_value(); }, 5s)) << "no value was added";
    const std::string editorPath = EditorPath();
    const std::string launcher =
        editorPath.substr(0, editorPath.find_last_of("\\/") + 1) + "Zorvi.exe";
    EXPECT_EQ(RunValue(added).value_or("<none>"),
              "\"" + launcher + "\" --keep-record \"" + list + "\"");
    EXPECT_EQ(editor.Close(), 0);
}

TEST(EditorRunAtLogin, TheFileMenuShowsTheFormsMarkAndReadsItAgainWhenItOpens) {
    editor::test::ScriptedHost host;
    editor::test::ScriptedSystem system;
    editor::TFormZorviEdit form(host, system);
    TempFolder folder;
    const std::string list = folder.File("login.zrv");
    WriteBytes(list, "[config]\r\norder=One\r\n[One]\r\nprogram=C:\\one.exe\r\n");
    system.loginEntries = {{list, "Run"}};

    std::vector<MainMenu::Menu> menus;
    int command = 1000;  // other items: any numbers apart from the real commands
    for (const editor::TMenuDescription& description : form.MainMenu()) {
        MainMenu::Menu menu{description.Title, {}};
        for (editor::TMenuItem* item : description.Items) {
            menu.items.push_back({item, item == &form.RunAtLogin1 ? kCmdRunAtLogin1 : ++command});
        }
        menus.push_back(std::move(menu));
    }
    MainMenu menu(menus, nullptr);
    form.InitializeEditor(list, {});
    HMENU file = GetSubMenu(menu.Handle(), 0);
    const auto checked = [&] {
        return (GetMenuState(file, kCmdRunAtLogin1, MF_BYCOMMAND) & MF_CHECKED) != 0;
    };

    // After New, Open, Save and Save as; then Import autostart entries, Last runs, a separator
    // and Exit.
    constexpr int kPosition = 4;
    EXPECT_EQ(GetMenuItemID(file, kPosition), static_cast<UINT>(kCmdRunAtLogin1));
    EXPECT_TRUE(GetMenuState(file, kPosition + 3, MF_BYPOSITION) & MF_SEPARATOR);
    char caption[64] = {};
    GetMenuStringA(file, kCmdRunAtLogin1, caption, sizeof caption, MF_BYCOMMAND);
    EXPECT_STREQ(caption, "Run at &login");
    EXPECT_TRUE(checked()) << "a list that runs at login";

    system.loginEntries.clear();
    EXPECT_TRUE(checked());
    menu.OnInitMenuPopup(file);
    EXPECT_FALSE(checked()) << "the menu opened after the entry went";

    ASSERT_TRUE(menu.OnCommand(kCmdRunAtLogin1));
    EXPECT_EQ(system.loginChanges, std::vector<std::string>{"add " + list});
    EXPECT_TRUE(checked()) << "chosen";
    EXPECT_FALSE(GetMenuState(file, static_cast<UINT>(GetMenuItemID(file, 0)), MF_BYCOMMAND) &
                 MF_CHECKED)
        << "New is no checkable item";
}

}  // namespace
}  // namespace zorvi::test::test_run_at_login
