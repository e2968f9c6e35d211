// File > Import autostart entries on Windows: ZorviEdit.exe under Wine, with a Run value of the
// current user, opens its dialog from the keyboard; OK takes the value into the list as a section,
// Esc takes nothing.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "editor/win32/control_ids.h"
#include "editor_driver.h"
#include "support/scoped_registry_value_win32.h"
#include "support/temp_folder.h"

namespace zorvi::test {
namespace {

using namespace editor::win32;
using namespace std::chrono_literals;

constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const char* kEntry = "Zorvi import probe";

// Alt+F opens the File menu, and I, the item's marked letter, chooses the import; its dialog.
HWND OpenImportDialog(const EditorProcess& editor) {
    if (!WaitFor([&] { return GetForegroundWindow() == editor.Window(); }, 10s)) {
        ADD_FAILURE() << "the editor did not come to the front, so it would not get the keys";
        return nullptr;
    }
    PressKeys({VK_MENU, 'F'});
    if (!WaitFor([&] { return VisibleWindowOf(editor.ProcessId(), "#32768"); }, 5s)) {
        ADD_FAILURE() << "the File menu did not open";
        return nullptr;
    }
    PressKeys({'I'});
    HWND box = nullptr;
    WaitFor([&] { return (box = VisibleWindowOf(editor.ProcessId(), "#32770")) != nullptr; }, 10s);
    if (!box) ADD_FAILURE() << "no dialog came";
    return box;
}

bool ListChecked(HWND list, int row) {
    const LRESULT state =
        SendMessageA(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK);
    return ((state & LVIS_STATEIMAGEMASK) >> 12) == 2;
}

bool Lists(HWND listBox, const std::string& name) {
    const std::vector<std::string> items = ListItems(listBox);
    return std::find(items.begin(), items.end(), name) != items.end();
}

class EditorImportAutostart : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(value_.Set("C:\\windows\\system32\\cmd.exe /c exit"));
        list_ = folder_.File("import.zrv");
        WriteBytes(list_, "[config]\r\norder=One\r\n[One]\r\nprogram=C:\\one.exe\r\n");
    }

    TempFolder folder_;
    ScopedRegistryValue value_{HKEY_CURRENT_USER, kRunKey, kEntry};
    std::string list_;
};

TEST_F(EditorImportAutostart, TheDialogShowsTheEntriesTickedAndOkImportsThem) {
    EditorProcess editor(list_);
    HWND box = OpenImportDialog(editor);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(TextOf(box), "Import autostart entries");
    HWND list = GetDlgItem(box, kIdImportList);
    HWND turnOff = GetDlgItem(box, kIdImportTurnOff);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(turnOff, nullptr);
    const int rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    ASSERT_GE(rows, 1);
    for (int row = 0; row < rows; ++row) EXPECT_TRUE(ListChecked(list, row)) << row;
    EXPECT_FALSE(IsChecked(turnOff));
    EXPECT_EQ(TextOf(turnOff), "Turn off the imported entries");

    Click(GetDlgItem(box, IDOK));
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(box); }, 5s));
    HWND sections = editor.Control(kIdLBSectionNames);
    EXPECT_TRUE(Lists(sections, kEntry));
    EXPECT_EQ(ListItems(sections).front(), "One");
    EXPECT_TRUE(SaveEnabled(editor));

    // Saved with Ctrl+S, the section is in the file.
    PressKeys({VK_CONTROL, 'S'});
    ASSERT_TRUE(WaitFor([&] { return !SaveEnabled(editor); }, 5s));
    const std::string saved = ReadBytes(list_);
    EXPECT_NE(saved.find(std::string("[") + kEntry + "]"), std::string::npos) << saved;
    EXPECT_NE(saved.find("params=/c exit"), std::string::npos) << saved;
    EXPECT_EQ(editor.Close(), 0);
}

TEST_F(EditorImportAutostart, EscCancelsAndImportsNothing) {
    EditorProcess editor(list_);
    HWND box = OpenImportDialog(editor);
    ASSERT_NE(box, nullptr);
    PressKeys({VK_ESCAPE});
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(box); }, 5s));
    EXPECT_EQ(ListItems(editor.Control(kIdLBSectionNames)), std::vector<std::string>{"One"});
    EXPECT_FALSE(SaveEnabled(editor));
    EXPECT_EQ(editor.Close(), 0);
}

}  // namespace
}  // namespace zorvi::test
