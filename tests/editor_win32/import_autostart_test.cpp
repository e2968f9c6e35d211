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

namespace zorvi::test::test_import_autostart {
namespace {

using namespace editor::win32;
using namespace std::chrono_literals;

// Windows runs the values under this key when the user signs in. The value's name becomes the
// section's name, and its command line is split into program and parameters.
constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const char* kEntry = "Zorvi import probe";

// The import's dialog: its item's marked letter is I.
HWND OpenImportDialog(const EditorProcess& editor) { return FileMenuDialog(editor, 'I'); }

// A list view keeps its tick as a state image number in bits 12 to 15: 1 is unticked and 2 is
// ticked. A ticked row gives 0x2000, and shifted right by 12 that is 2. The state comes back as
// the return value, so no memory has to be shared with the editor.
bool ListChecked(HWND list, int row) {
    const LRESULT state =
        SendMessageA(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK);
    return ((state & LVIS_STATEIMAGEMASK) >> 12) == 2;
}

// Looks for one name among others, because the Run key may hold further entries of the user that
// are imported too.
bool Lists(HWND listBox, const std::string& name) {
    const std::vector<std::string> items = ListItems(listBox);
    return std::find(items.begin(), items.end(), name) != items.end();
}

// The members live until the test body is over, so the editor, a local of the body, is gone before
// the list's folder and the registry value are.
class EditorImportAutostart : public ::testing::Test {
protected:
    void SetUp() override {
        // An ASSERT that fails in SetUp keeps the test body from running, so no editor is started
        // without the entry. The command has an argument so that the split into program and
        // parameters can be checked.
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
    // At least one row and not exactly one: other entries of the same user may be listed, and they
    // have to be ticked as well.
    ASSERT_GE(rows, 1);
    for (int row = 0; row < rows; ++row) EXPECT_TRUE(ListChecked(list, row)) << row;
    EXPECT_FALSE(IsChecked(turnOff));
    EXPECT_EQ(TextOf(turnOff), "Turn off the imported entries when the list is saved");

    Click(GetDlgItem(box, IDOK));
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(box); }, 5s));
    HWND sections = editor.Control(kIdLBSectionNames);
    EXPECT_TRUE(Lists(sections, kEntry));
    // Imported sections go behind those already in the list.
    EXPECT_EQ(ListItems(sections).front(), "One");
    EXPECT_TRUE(SaveEnabled(editor));

    // Saved with Ctrl+S, the section is in the file.
    PressKeys({VK_CONTROL, 'S'});
    // The keys are handled after PressKeys returns. The greyed Save button shows that the file is
    // written, and only then may it be read.
    ASSERT_TRUE(WaitFor([&] { return !SaveEnabled(editor); }, 5s));
    const std::string saved = ReadBytes(list_);
    EXPECT_NE(saved.find(std::string("[") + kEntry + "]"), std::string::npos) << saved;
    EXPECT_NE(saved.find("params=/c exit"), std::string::npos) << saved;
    EXPECT_EQ(editor.Close(), 0);
}

// The three columns (name, program, source) share the list's width: nothing is reached only by
// scrolling sideways, even with a long program path, and they follow the box when it is resized.
bool ColumnsFit(HWND list, std::string& why) {
    RECT inner{};
    GetClientRect(list, &inner);
    int total = 0;
    for (int column = 0; column < 3; ++column) {
        const int width = ListView_GetColumnWidth(list, column);
        // Without a least width, a column squeezed to nothing would pass the check of the total
        // below.
        if (width < 40)
            why += "column " + std::to_string(column) + " is " + std::to_string(width) + " wide; ";
        total += width;
    }
    if (total > inner.right)
        why += "the columns take " + std::to_string(total) + " of " + std::to_string(inner.right) +
               "; ";
    // This style bit is set while the horizontal scroll bar is shown. Each failed check adds to
    // the text, so one run reports them all, and an empty text means that all is well.
    if ((GetWindowLongPtrA(list, GWL_STYLE) & WS_HSCROLL) != 0)
        why += "the list scrolls sideways; ";
    return why.empty();
}

TEST_F(EditorImportAutostart, TheBoxShowsNameProgramAndSourceWithinItsWidthAndResizes) {
    // Used twice, it makes a path of 3 + 180 + 1 + 180 + 1 + 7 = 372 characters, far wider than
    // the column for it.
    const std::string folder(180, 'x');
    ScopedRegistryValue longValue{HKEY_CURRENT_USER, kRunKey, "Zorvi long probe"};
    ASSERT_TRUE(longValue.Set("C:\\" + folder + "\\" + folder + "\\cmd.exe /c exit"));
    EditorProcess editor(list_);
    HWND box = OpenImportDialog(editor);
    ASSERT_NE(box, nullptr);
    EXPECT_NE(GetWindowLongPtrA(box, GWL_STYLE) & WS_THICKFRAME, 0) << "the box can be resized";
    HWND list = GetDlgItem(box, kIdImportList);
    std::string why;
    EXPECT_TRUE(ColumnsFit(list, why)) << why;

    RECT before{};
    GetWindowRect(box, &before);
    // The two widths are added up, so the test does not fix how program and source share the extra
    // room.
    const int widthBefore = ListView_GetColumnWidth(list, 1) + ListView_GetColumnWidth(list, 2);
    // SWP_NOMOVE makes the two zeros for the place count for nothing. The size is that of the
    // whole frame, hence GetWindowRect above.
    SetWindowPos(box, nullptr, 0, 0, before.right - before.left + 200,
                 before.bottom - before.top + 100, SWP_NOMOVE | SWP_NOZORDER);
    // ColumnsFit only appends, so text left from the first call would make the second one fail.
    why.clear();
    EXPECT_TRUE(ColumnsFit(list, why)) << why;
    EXPECT_GT(ListView_GetColumnWidth(list, 1) + ListView_GetColumnWidth(list, 2), widthBefore);
    RECT turnOff{};
    RECT ok{};
    RECT client{};
    // Both rectangles are in screen coordinates and can be compared directly.
    GetWindowRect(GetDlgItem(box, kIdImportTurnOff), &turnOff);
    GetWindowRect(GetDlgItem(box, IDOK), &ok);
    GetClientRect(box, &client);
    EXPECT_LT(turnOff.bottom, ok.top) << "the tick box stays above the buttons";
    PressKeys({VK_ESCAPE});
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(box); }, 5s));
    EXPECT_EQ(editor.Close(), 0);
}

TEST_F(EditorImportAutostart, EscCancelsAndImportsNothing) {
    EditorProcess editor(list_);
    HWND box = OpenImportDialog(editor);
    ASSERT_NE(box, nullptr);
    PressKeys({VK_ESCAPE});
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(box); }, 5s));
    // The whole list is compared here, since after Esc no entry at all may have come in, whoever
    // it belongs to.
    EXPECT_EQ(ListItems(editor.Control(kIdLBSectionNames)), std::vector<std::string>{"One"});
    EXPECT_FALSE(SaveEnabled(editor));
    EXPECT_EQ(editor.Close(), 0);
}

}  // namespace
}  // namespace zorvi::test::test_import_autostart
