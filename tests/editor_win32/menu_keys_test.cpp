// The menus of ZorviEdit.exe from the keyboard, with keys pressed through the system's input as a
// person presses them: Alt with a title's marked letter, or F10, opens the menu bar, and the key
// types nothing into the edit that has the focus.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "editor/win32/control_ids.h"
#include "editor_driver.h"
#include "language_setting.h"
#include "support/temp_folder.h"

namespace zorvi::test::test_menu_keys {
namespace {

using namespace editor::win32;
using namespace std::chrono_literals;

constexpr const char* kMenuClass = "#32768";  // the system's class of menu windows

struct MenuKeysCase {
    const char* name;
    bool german;
    std::vector<std::vector<WORD>> presses;  // one chord after the other
    bool opensFileMenu = true;
};

void Press(const std::vector<WORD>& chord) {
    switch (chord.size()) {
        case 1: PressKeys({chord[0]}); break;
        case 2: PressKeys({chord[0], chord[1]}); break;
        default: FAIL() << "a chord of one or two keys";
    }
}

TEST(EditorMenuKeys, AltLettersAndF10ReachTheMenuAndTypeNothingIntoTheEdit) {
    const std::vector<MenuKeysCase> cases{
        {"Alt+F", false, {{VK_MENU, 'F'}}},
        {"F10, then Enter on the first title", false, {{VK_F10}, {VK_RETURN}}},
        {"Alt+D with the German file's \"&Datei\"", true, {{VK_MENU, 'D'}}},
        {"Alt+Q, a letter that no title has", false, {{VK_MENU, 'Q'}}, false},
    };
    TempFolder folder;
    const std::string list = folder.File("keys.zrv");
    WriteBytes(list, "[config]\r\norder=One\r\n[One]\r\nprogram=C:\\one.exe\r\n");

    for (const MenuKeysCase& keys : cases) {
        SCOPED_TRACE(keys.name);
        std::unique_ptr<LanguageSetting> language;
        if (keys.german) language = std::make_unique<LanguageSetting>(GermanLanguageFile());
        EditorProcess editor(list);
        HWND window = editor.Window();
        HWND program = editor.Control(kIdEFileName);
        ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == window; }, 10s))
            << "the editor did not come to the front, so it would not get the keys";
        ASSERT_EQ(GuiStateOf(window).hwndFocus, program);

        for (const auto& chord : keys.presses) Press(chord);
        const bool opened =
            WaitFor([&] { return VisibleWindowOf(editor.ProcessId(), kMenuClass) != nullptr; },
                    keys.opensFileMenu ? 5s : 2s);
        EXPECT_EQ(opened, keys.opensFileMenu);
        if (opened) {
            // The File menu hangs below the first title, at the left of the menu bar.
            RECT popup;
            GetWindowRect(VisibleWindowOf(editor.ProcessId(), kMenuClass), &popup);
            POINT clientOrigin{0, 0};
            ClientToScreen(window, &clientOrigin);
            EXPECT_LT(popup.left, clientOrigin.x + 16);
            EXPECT_LT(popup.top, clientOrigin.y + 8);
        }
        // Escape closes the menu, and again leaves the menu bar.
        PressKeys({VK_ESCAPE});
        PressKeys({VK_ESCAPE});
        EXPECT_TRUE(WaitFor([&] { return (GuiStateOf(window).flags & GUI_INMENUMODE) == 0; }, 5s));

        EXPECT_EQ(TextOf(program), "C:\\one.exe");
        EXPECT_FALSE(SaveEnabled(editor)) << "the list was marked changed";
        EXPECT_EQ(editor.Close(), 0);
    }
}

}  // namespace
}  // namespace zorvi::test::test_menu_keys
