// The More... button of ZorviEdit.exe under Wine: its dialog shows the section's words, a name's
// edit is enabled with its check box, Esc changes nothing, and Enter takes what was ticked and
// typed, which Ctrl+S saves.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "editor/win32/control_ids.h"
#include "editor_driver.h"
#include "support/temp_folder.h"

namespace zorvi::test::test_more_dialog {
namespace {

using namespace editor::win32;
using namespace std::chrono_literals;

// The words' places in their tables (condition_words.cpp).
constexpr int kIdle = 0;
// An index is added to a base control ID to reach one word's controls: kIdMoreStartWhenTick + kBus
// is the check box of bus, kIdMoreStartWhenField + kBus its name's edit. Idle and bus count within
// the start_when words, battery and exists within the only_if words.
constexpr int kBus = 3;
constexpr int kBattery = 1;
constexpr int kExists = 6;

// Each test starts its own editor on a freshly written list. The editor is a local of the test
// body, so it is destroyed before folder_ and the list in it.
class EditorMoreDialog : public ::testing::Test {
protected:
    void SetUp() override {
        list_ = folder_.File("more.zrv");
        // The section has two start_when words but no start_timeout and no only_if, so the tests
        // meet ticked words, unticked words and a timeout that the file does not give.
        WriteBytes(list_,
                   "[config]\r\norder=Mail\r\n[Mail]\r\nprogram=C:\\mail.exe\r\n"
                   "start_when=idle later\r\n");
    }
    // The box belongs to another process and goes in its own time, so this polls its handle for up
    // to 5 seconds and returns false if it is still there.
    bool Closed(HWND box) {
        return WaitFor([&] { return !IsWindow(box); }, 5s);
    }

    TempFolder folder_;
    std::string list_;
};

TEST_F(EditorMoreDialog, TheButtonStandsBesideTheWaitAndOpensTheSectionsWords) {
    EditorProcess editor(list_);
    HWND button = editor.Control(kIdBMore);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(TextOf(button), "More...");
    RECT place{};
    RECT wait{};
    // Both rectangles are in screen coordinates, so they compare directly.
    GetWindowRect(button, &place);
    GetWindowRect(editor.Control(kIdRGWait), &wait);
    EXPECT_GT(place.left, wait.right) << "right of the wait's group";
    EXPECT_GE(place.top, wait.top);
    EXPECT_LE(place.bottom, wait.bottom);

    HWND box = ClickForDialog(editor, button);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(TextOf(box), "Mail - More settings");
    EXPECT_TRUE(IsChecked(GetDlgItem(box, kIdMoreStartWhenTick + kIdle)));
    EXPECT_FALSE(IsChecked(GetDlgItem(box, kIdMoreStartWhenTick + kBus)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(box, kIdMoreStartWhenField + kBus)));
    // The file has no start_timeout, so this is the default, shown with a thousands separator.
    EXPECT_EQ(TextOf(GetDlgItem(box, kIdMoreTimeout)), "60,000");
    EXPECT_EQ(GuiStateOf(box).hwndFocus, GetDlgItem(box, kIdMoreStartWhenTick + kIdle));
    if (const char* pictures = std::getenv("ZORVI_PICTURE_DIR")) {
        WaitUntilHandled(box);
        EXPECT_TRUE(SaveWindowPicture(box, std::string(pictures) + "\\editor-more-windows.bmp"));
    }
    // The box lies on the editor's window, within the screen.
    RECT frame{};
    GetWindowRect(box, &frame);
    EXPECT_GE(frame.top, 0);
    EXPECT_LE(frame.bottom, GetSystemMetrics(SM_CYSCREEN));

    // Unticked, then Esc: nothing changes.
    Click(GetDlgItem(box, kIdMoreStartWhenTick + kIdle));
    EXPECT_FALSE(IsChecked(GetDlgItem(box, kIdMoreStartWhenTick + kIdle)));
    // Pressed keys go to the foreground window, so Esc must wait until the box is in front.
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == box; }, 5s));
    PressKeys({VK_ESCAPE});
    ASSERT_TRUE(Closed(box));
    EXPECT_FALSE(SaveEnabled(editor));
    EXPECT_EQ(editor.Close(), 0);
}

TEST_F(EditorMoreDialog, EnterTakesTheTicksNamesAndTimeoutAndTheSaveWritesThem) {
    EditorProcess editor(list_);
    HWND box = ClickForDialog(editor, editor.Control(kIdBMore));
    ASSERT_NE(box, nullptr);
    HWND bus = GetDlgItem(box, kIdMoreStartWhenTick + kBus);
    HWND busName = GetDlgItem(box, kIdMoreStartWhenField + kBus);
    Click(bus);
    EXPECT_TRUE(IsChecked(bus));
    // The edit starts disabled, so the tick has to come before the typing.
    EXPECT_TRUE(IsWindowEnabled(busName)) << "the name's edit follows its check box";
    TypeInto(busName, "org.kde.StatusNotifierWatcher");
    Click(GetDlgItem(box, kIdMoreOnlyIfTick + kExists));
    // The space in this path is what makes the saved word need its quotes.
    TypeInto(GetDlgItem(box, kIdMoreOnlyIfField + kExists), "C:\\My Disk");
    // Ticked after exists but saved before it: the line follows the words' places, 1 before 6, not
    // the order of the clicks.
    Click(GetDlgItem(box, kIdMoreOnlyIfTick + kBattery));
    HWND timeout = GetDlgItem(box, kIdMoreTimeout);
    TypeInto(timeout, "90000");
    // Enter in an edit is the dialog's OK.
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == box; }, 5s));
    PressKeys({VK_RETURN});
    ASSERT_TRUE(Closed(box));
    EXPECT_TRUE(SaveEnabled(editor));

    PressKeys({VK_CONTROL, 'S'});
    // Save greyed again tells that the list was saved; reading the file sooner could return the
    // old text.
    ASSERT_TRUE(WaitFor([&] { return !SaveEnabled(editor); }, 5s));
    const std::string saved = ReadBytes(list_);
    EXPECT_NE(saved.find("start_when=idle later bus:org.kde.StatusNotifierWatcher\r\n"),
              std::string::npos)
        << saved;
    EXPECT_NE(saved.find("start_timeout=90000\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("only_if=battery exists:\"C:\\My Disk\"\r\n"), std::string::npos) << saved;
    EXPECT_EQ(editor.Close(), 0);
}

// The button is greyed with the settings of a disabled section.
TEST_F(EditorMoreDialog, TheButtonIsGreyedWithTheSettings) {
    EditorProcess editor(list_);
    EXPECT_TRUE(IsWindowEnabled(editor.Control(kIdBMore)));
    // The first click disables the section and greys its settings, the second brings them back.
    Click(editor.Control(kIdCBDisabled));
    EXPECT_FALSE(IsWindowEnabled(editor.Control(kIdBMore)));
    EXPECT_FALSE(IsWindowEnabled(editor.Control(kIdEFileName)));
    Click(editor.Control(kIdCBDisabled));
    EXPECT_TRUE(IsWindowEnabled(editor.Control(kIdBMore)));
    // Saving first leaves no unsaved change when the editor is closed.
    PressKeys({VK_CONTROL, 'S'});
    ASSERT_TRUE(WaitFor([&] { return !SaveEnabled(editor); }, 5s));
    EXPECT_EQ(editor.Close(), 0);
}

}  // namespace
}  // namespace zorvi::test::test_more_dialog
