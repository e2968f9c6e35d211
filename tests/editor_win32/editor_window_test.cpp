// ZorviEdit.exe under Wine, driven from outside as a person drives it.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/win32/control_ids.h"
#include "editor_driver.h"
#include "language_setting.h"
#include "support/temp_folder.h"

namespace zorvi::test::test_editor_window {
namespace {

using namespace editor::win32;
using Items = std::vector<std::string>;

std::string Read(const std::string& file, const char* section, const char* key) {
    char value[4096] = {};
    GetPrivateProfileStringA(section, key, "<none>", value, sizeof value, file.c_str());
    return value;
}

// The middle of a tool button: New, Open, Save, a separator of 8 pixels, About.
POINT ToolButton(const EditorProcess& editor, int index) {
    // The answer packs the width in the low word and the height in the high word. No pointer is
    // passed, so the message also works on a toolbar of another process.
    const auto size =
        static_cast<DWORD>(SendMessageA(editor.Control(kIdToolBar1), TB_GETBUTTONSIZE, 0, 0));
    const int width = LOWORD(size);
    // The index counts buttons and leaves the separator out, so it has to be added for About. With
    // buttons 24 wide, Save (2) is hit at 48 + 12 = 60 and About (3) at 72 + 8 + 12 = 92.
    const int separator = index > 2 ? 8 : 0;
    return {index * width + separator + width / 2, HIWORD(size) / 2};
}

// Gives the place of the button whether it is enabled or not, in client coordinates of the
// toolbar.
POINT SaveButton(const EditorProcess& editor) { return ToolButton(editor, 2); }

// A client rectangle starts at 0,0, so right and bottom are the width and the height. The upper
// arrow fills the top half, and a quarter of the way down is its middle.
POINT UpperArrow(HWND upDown) {
    RECT client;
    GetClientRect(upDown, &client);
    return {client.right / 2, client.bottom / 4};
}

POINT ListLine(HWND listBox, int line) {
    const auto height = static_cast<int>(SendMessageA(listBox, LB_GETITEMHEIGHT, 0, 0));
    return {10, line * height + height / 2};
}

// One long session in which each step builds on the one before: the selection, the names and the
// unsaved state carry over. A step put in between can change which section the later typing and
// clicks go to.
TEST(EditorWindow, PersonRenamesEditsAddsMovesAndSaves) {
    // Declared before the editor, so it is destroyed after it: the folder outlives the process
    // that works on the list in it.
    TempFolder folder;
    // A blank in the name: the whole command-line tail is the path.
    const std::string list = folder.File("work list.zrv");
    WriteBytes(list,
               "[config]\r\norder=Alpha,Beta\r\n"
               "[Alpha]\r\nprogram=C:\\old.exe\r\n"
               "[Beta]\r\nprogram=C:\\beta.exe\r\npause_before=50\r\n");
    EditorProcess editor(list);
    HWND names = editor.Control(kIdLBSectionNames);
    HWND program = editor.Control(kIdEFileName);
    HWND pauseBefore = editor.Control(kIdEPauseBefore);
    HWND pauseBeforeArrows = editor.Control(kIdUDPauseBefore);
    HWND sectionName = editor.Control(kIdESectionName);

    EXPECT_EQ(ListItems(names), (Items{"Alpha", "Beta"}));
    // The first section is selected on opening, and the edits are already filled from it.
    EXPECT_EQ(ListSelection(names), 0);
    EXPECT_EQ(TextOf(program), "C:\\old.exe");
    EXPECT_FALSE(SaveEnabled(editor));

    // Rename: the list follows each keystroke.
    TypeInto(sectionName, "Mail");
    EXPECT_EQ(ListItems(names), (Items{"Mail", "Beta"}));
    EXPECT_TRUE(SaveEnabled(editor));
    TypeInto(program, "C:\\mail.exe");
    Click(pauseBeforeArrows, UpperArrow(pauseBeforeArrows));
    Click(pauseBeforeArrows, UpperArrow(pauseBeforeArrows));
    // Alpha has no pause_before, so the edit starts at 0 and two clicks of 100 each make 200.
    EXPECT_EQ(TextOf(pauseBefore), "200");
    TypeInto(editor.Control(kIdEPauseAfter), "2500");
    // Button 2 of the group is what the file calls "high", as the check after saving shows.
    // Choosing it must also clear button 1, the one chosen by default.
    Click(editor.Control(kIdRGPriority2));
    EXPECT_TRUE(IsChecked(editor.Control(kIdRGPriority2)));
    EXPECT_FALSE(IsChecked(editor.Control(kIdRGPriority1)));

    // The other section: its own pause shows, and the arrows step from what the edit holds,
    // with the thousands separator.
    Click(names, ListLine(names, 1));
    // The edits now belong to Beta. What was typed for Mail must survive the switch; the values
    // read from the file after saving prove that.
    EXPECT_EQ(ListSelection(names), 1);
    EXPECT_EQ(TextOf(program), "C:\\beta.exe");
    EXPECT_EQ(TextOf(pauseBefore), "50");
    TypeInto(pauseBefore, "3000");
    Click(pauseBeforeArrows, UpperArrow(pauseBeforeArrows));
    // The step is added to the typed 3000, not to the 50 the section was loaded with. The
    // separator is for display only: the file gets 3100.
    EXPECT_EQ(TextOf(pauseBefore), "3,100");

    // A new section at the end, named and given a program, then moved up above Beta.
    Click(editor.Control(kIdBNewSection));
    // The new section starts without a name and is selected at once, so the typing that follows
    // goes to it.
    EXPECT_EQ(ListItems(names), (Items{"Mail", "Beta", ""}));
    EXPECT_EQ(ListSelection(names), 2);
    TypeInto(sectionName, "Notes");
    TypeInto(program, "C:\\notes.exe");
    Click(editor.Control(kIdBBUp));
    EXPECT_EQ(ListItems(names), (Items{"Mail", "Notes", "Beta"}));
    EXPECT_EQ(ListSelection(names), 1);

    Click(editor.Control(kIdToolBar1), SaveButton(editor));
    // Save greys once the list is written, so this state serves throughout these tests as the sign
    // of whether there are unsaved changes.
    EXPECT_FALSE(SaveEnabled(editor));
    EXPECT_EQ(Read(list, "config", "order"), "Mail,Notes,Beta");
    // A rename must not leave the old section behind: Alpha's values are now found under Mail
    // only.
    EXPECT_EQ(Read(list, "Alpha", "program"), "<none>");
    EXPECT_EQ(Read(list, "Mail", "program"), "C:\\mail.exe");
    EXPECT_EQ(Read(list, "Mail", "pause_before"), "200");
    EXPECT_EQ(Read(list, "Mail", "pause_after"), "2500");
    EXPECT_EQ(Read(list, "Mail", "priority"), "high");
    EXPECT_EQ(Read(list, "Notes", "program"), "C:\\notes.exe");
    EXPECT_EQ(Read(list, "Beta", "pause_before"), "3100");

    // Releasing the right mouse button on the Save button saves as well.
    Click(editor.Control(kIdCBDisabled));
    EXPECT_TRUE(SaveEnabled(editor));
    RightClick(editor.Control(kIdToolBar1), SaveButton(editor));
    EXPECT_FALSE(SaveEnabled(editor));
    EXPECT_EQ(Read(list, "Notes", "disabled"), "1");

    // Nothing is unsaved here, so no question comes up on closing. Tests that end with unsaved
    // changes press the close button, answer the question and then wait for the exit instead.
    EXPECT_EQ(editor.Close(), 0);
}

TEST(EditorWindow, LongTextsAreKeptWhole) {
    TempFolder folder;
    const std::string list = folder.File("long.zrv");
    WriteBytes(list, "[config]\r\norder=Long\r\n[Long]\r\n");
    EditorProcess editor(list);
    // The path is 3 + 520 + 4 = 527 characters long, so it passes the same 511 mark as the
    // parameters below.
    const std::string program = "C:\\" + std::string(520, 'p') + ".exe";
    const std::string parameters(520, 'x');  // beyond 511 characters
    TypeInto(editor.Control(kIdEFileName), program);
    TypeInto(editor.Control(kIdECommandLine), parameters);
    // Checked before saving as well, so that a cut in the edit can be told from a cut on the way
    // to the file.
    EXPECT_EQ(TextOf(editor.Control(kIdEFileName)), program);
    Click(editor.Control(kIdToolBar1), SaveButton(editor));
    EXPECT_EQ(Read(list, "Long", "program"), program);
    EXPECT_EQ(Read(list, "Long", "params"), parameters);
    EXPECT_EQ(editor.Close(), 0);
}

TEST(EditorWindow, BareFileNameIsTakenFromTheWorkingFolder) {
    TempFolder folder;
    WriteBytes(folder.File("bare.zrv"),
               "[config]\r\norder=Here\r\n[Here]\r\nprogram=C:\\here.exe\r\n");
    // Only the bare name is handed over, with the temporary folder as the working folder. The list
    // can be found only if the name is resolved against that folder.
    EditorProcess editor("bare.zrv", {}, folder.Path().string());
    EXPECT_EQ(ListItems(editor.Control(kIdLBSectionNames)), (Items{"Here"}));
    EXPECT_EQ(TextOf(editor.Control(kIdEFileName)), "C:\\here.exe");
    EXPECT_EQ(TextOf(editor.Window()), "bare.zrv - ZorviEditor") << "the title names the list";
    EXPECT_EQ(editor.Close(), 0);
}

TEST(EditorWindow, ArrowsStepFromTheNumberInTheEditWithinTheRange) {
    TempFolder folder;
    const std::string list = folder.File("pauses.zrv");
    WriteBytes(list,
               "[config]\r\norder=Long,Short\r\n[Long]\r\npause_before=40000\r\n"
               "[Short]\r\npause_before=100\r\n");
    EditorProcess editor(list);
    HWND names = editor.Control(kIdLBSectionNames);
    HWND pause = editor.Control(kIdEPauseBefore);
    HWND arrows = editor.Control(kIdUDPauseBefore);
    RECT client;
    GetClientRect(arrows, &client);
    // Three quarters of the way down is the middle of the lower half, which is the Down arrow.
    const POINT lower{client.right / 2, client.bottom * 3 / 4};

    // A number beyond the range is shown as the list holds it; Up stops at the arrows' end and
    // leaves it, Down steps from it.
    EXPECT_EQ(TextOf(pause), "40,000");
    // The value is already above the arrows' end. Up must neither raise it nor pull it back to
    // that end, which would change a pause the person never touched.
    Click(arrows, UpperArrow(arrows));
    EXPECT_EQ(TextOf(pause), "40,000");
    Click(arrows, lower);
    // The step starts from the number shown: 40,000 - 100 = 39,900.
    EXPECT_EQ(TextOf(pause), "39,900");
    // A typed pause longer than a day is held at a day.
    TypeInto(pause, "86400001");
    Click(arrows, UpperArrow(arrows));
    EXPECT_EQ(TextOf(pause), "86,400,000");

    Click(names, ListLine(names, 1));
    EXPECT_EQ(TextOf(pause), "100");
    // The first click goes from 100 to 0. The second has nothing left to take and must stop at 0,
    // not go negative.
    Click(arrows, lower);
    Click(arrows, lower);
    EXPECT_EQ(TextOf(pause), "0");
    // Typed text that is no number keeps the last position.
    TypeInto(pause, "abc");
    // The last position was 0, so a step from it gives 100; the letters are replaced by the
    // number.
    Click(arrows, UpperArrow(arrows));
    EXPECT_EQ(TextOf(pause), "100");

    // The typed pauses are unsaved, so the editor asks before it closes. The question is answered
    // with No and the list stays unsaved.
    editor.PressCloseButton();
    const MessageBoxSeen question = WaitForMessageBox(editor.ProcessId());
    // An ASSERT and not an EXPECT: without a box there is nothing to answer, so the test has to
    // end here.
    ASSERT_NE(question.box, nullptr);
    Answer(question, IDNO);
    EXPECT_EQ(editor.WaitForExit(), 0);
}

TEST(EditorWindow, OpensAtItsPlaceWithItsCaptionsFocusInTheProgramAndDesignedTabOrder) {
    EditorProcess editor("");
    HWND window = editor.Window();
    RECT client;
    GetClientRect(window, &client);
    // The size is checked on the client area, which does not depend on the width of borders and
    // title bar. The place is checked on the whole frame, in screen coordinates.
    EXPECT_EQ(client.right, 433);
    EXPECT_EQ(client.bottom, 389);
    RECT frame;
    GetWindowRect(window, &frame);
    EXPECT_EQ(frame.left, 173);
    EXPECT_EQ(frame.top, 128);
    // The window can be minimized, but its size is fixed: no maximize button and no sizing border.
    const auto style = GetWindowLongPtrA(window, GWL_STYLE);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);

    GUITHREADINFO gui{};
    // The call fails unless the size is filled in first. It is used because GetFocus only reports
    // the focus of the calling thread, and this window belongs to another process.
    gui.cbSize = sizeof gui;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &gui);
    EXPECT_EQ(gui.hwndFocus, editor.Control(kIdEFileName));

    // A new list selects item 0 of the window position and item 1 of the priority: Tab enters
    // each group at its chosen button. It does not wait, so Tab passes the greyed timeout by.
    const std::vector<int> expected{kIdEFileName,         kIdEDefDir,         kIdECommandLine,
                                    kIdRGWindowPosition0, kIdRGPriority1,     kIdEFreeMegs,
                                    kIdRGWait0,           kIdBMore,           kIdEPauseBefore,
                                    kIdEPauseAfter,       kIdBBrowseFileName, kIdCBDisabled,
                                    kIdLBSectionNames,    kIdBBDown,          kIdBBUp,
                                    kIdBNewSection,       kIdESectionName,    kIdBDeleteSection,
                                    kIdBTestSection,      kIdCBInvisible,     kIdEFileName};
    std::vector<int> order;
    HWND at = editor.Control(kIdEFileName);
    order.push_back(GetDlgCtrlID(at));
    // The expected order begins and ends with the program edit, so the 20 steps cover one full
    // round and show that Tab comes back to its start.
    for (std::size_t i = 1; i < expected.size(); ++i) {
        // FALSE means forwards. The function skips disabled and hidden controls and works out the
        // next stop without sending a key, so the focus does not move.
        at = GetNextDlgTabItem(window, at, FALSE);
        order.push_back(GetDlgCtrlID(at));
    }
    EXPECT_EQ(order, expected);

    struct Caption {
        int id;
        const char* text;
    };
    for (const Caption& caption :
         {Caption{kIdCBInvisible, "Invisible launching"},
          Caption{kIdCBDisabled, "Section disabled"}, Caption{kIdBNewSection, "New"},
          Caption{kIdBDeleteSection, "Delete"}, Caption{kIdBTestSection, "Test"},
          Caption{kIdLFileName, "File name:"}, Caption{kIdLDefDir, "Default directory:"},
          Caption{kIdLCommandLine, "Command line parameters:"},
          Caption{kIdLPauseBefore, "Pause before executing (ms):"},
          Caption{kIdLPauseAfter, "Pause after executing (ms):"},
          Caption{kIdRGWindowPosition, "Window position:"}, Caption{kIdRGWindowPosition3, "Hidden"},
          Caption{kIdRGPriority, "Process priority:"}, Caption{kIdRGPriority3, "Realtime"},
          Caption{kIdLFree, "Try to free"}, Caption{kIdLFreeMegs, "megs before launching"},
          Caption{kIdBBrowseFileName, "..."}, Caption{kIdEFreeMegs, "0"},
          Caption{kIdEPauseBefore, "0"}}) {
        // The loop runs over many controls and all failures would come from the same place, so the
        // message adds the id.
        EXPECT_EQ(TextOf(editor.Control(caption.id)), caption.text) << "control " << caption.id;
    }
    for (const Caption& caption :
         {Caption{kIdRGWait, "Wait for the program:"}, Caption{kIdRGWait0, "No"},
          Caption{kIdRGWait1, "Its window"}, Caption{kIdRGWait2, "Its end"},
          Caption{kIdLWaitTimeout, "Wait at most (ms):"}, Caption{kIdEWaitTimeout, "60,000"}}) {
        EXPECT_EQ(TextOf(editor.Control(caption.id)), caption.text) << "control " << caption.id;
    }
    char title[64] = {};
    GetWindowTextA(window, title, sizeof title);
    // With no list named, the title is the application's name alone, without the "name - " that
    // stands in front of it for a loaded list.
    EXPECT_STREQ(title, "ZorviEditor");
    // The task bar shows the application's title: the window that owns the main window.
    char application[64] = {};
    GetWindowTextA(GetWindow(window, GW_OWNER), application, sizeof application);
    EXPECT_STREQ(application, "ZorviEditor");
    EXPECT_EQ(editor.Close(), 0);
}

TEST(EditorWindow, TheWaitIsChosenSavedAndShownAgain) {
    TempFolder folder;
    const std::string list = folder.File("wait.zrv");
    WriteBytes(list, "[config]\r\norder=One\r\n[One]\r\nprogram=C:\\one.exe\r\n");
    {
        // The first editor lives in a block of its own, so it has saved and gone before the second
        // one reads the same file. What the second shows can then come only from the file.
        EditorProcess editor(list);
        HWND timeout = editor.Control(kIdEWaitTimeout);
        EXPECT_TRUE(IsChecked(editor.Control(kIdRGWait0)));
        EXPECT_EQ(TextOf(timeout), "60,000");
        // The label, the edit and its arrows grey and ungrey together. The edit keeps its 60,000
        // while it is greyed.
        for (int id : {kIdLWaitTimeout, kIdEWaitTimeout, kIdUDWaitTimeout}) {
            EXPECT_FALSE(IsWindowEnabled(editor.Control(id))) << "control " << id;
        }
        Click(editor.Control(kIdRGWait2));
        EXPECT_TRUE(IsChecked(editor.Control(kIdRGWait2)));
        for (int id : {kIdLWaitTimeout, kIdEWaitTimeout, kIdUDWaitTimeout}) {
            EXPECT_TRUE(IsWindowEnabled(editor.Control(id))) << "control " << id;
        }
        TypeInto(timeout, "5000");
        HWND arrows = editor.Control(kIdUDWaitTimeout);
        Click(arrows, UpperArrow(arrows));
        // These arrows step by 1000, not by 100 as those of the pauses do: 5000 becomes 6,000.
        EXPECT_EQ(TextOf(timeout), "6,000");
        Click(editor.Control(kIdToolBar1), SaveButton(editor));
        EXPECT_FALSE(SaveEnabled(editor));
        // The file holds a word for the chosen button, not its number: "none" for 0, "window" for
        // 1 and "exit" for 2.
        EXPECT_EQ(Read(list, "One", "wait"), "exit");
        EXPECT_EQ(Read(list, "One", "wait_timeout"), "6000");
        EXPECT_EQ(editor.Close(), 0);
    }
    EditorProcess editor(list);
    EXPECT_TRUE(IsChecked(editor.Control(kIdRGWait2)));
    EXPECT_FALSE(IsChecked(editor.Control(kIdRGWait0)));
    EXPECT_EQ(TextOf(editor.Control(kIdEWaitTimeout)), "6,000");
    // Loading a list has to set the greying too, not only a click on the buttons.
    EXPECT_TRUE(IsWindowEnabled(editor.Control(kIdEWaitTimeout)));
    // Back to no wait: the timeout greys and the file says so.
    Click(editor.Control(kIdRGWait0));
    EXPECT_FALSE(IsWindowEnabled(editor.Control(kIdEWaitTimeout)));
    Click(editor.Control(kIdToolBar1), SaveButton(editor));
    // Once the section has the key, going back writes "none"; the key is not taken out again.
    // Compare the list that never had it, further down.
    EXPECT_EQ(Read(list, "One", "wait"), "none");
    EXPECT_EQ(editor.Close(), 0);
}

// As in a dialog, an arrow key on a radio button chooses the button it moves to, round the
// group; the choice takes effect at once (the timeout ungreys, the list is changed).
TEST(EditorWindow, ArrowKeysChooseWithinARadioGroup) {
    using namespace std::chrono_literals;
    TempFolder folder;
    const std::string list = folder.File("arrows.zrv");
    WriteBytes(list, "[config]\r\norder=One\r\n[One]\r\nprogram=C:\\one.exe\r\n");
    EditorProcess editor(list);
    HWND window = editor.Window();
    // Pressed keys go to whichever window is in front, unlike messages sent to a given control.
    // The test stops here if that is not the editor.
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == window; }, 10s))
        << "the editor did not come to the front, so it would not get the keys";
    // The order of the steps matters: each one starts at the button the step before it chose. In
    // the wait group that runs 0, 1, 2, 3, 0, 3, 2, 1. A chosen button is found as firstButton +
    // chosen, so the ids within a group must be consecutive.
    const struct {
        const char* name;
        int firstButton;  // the group's button 0
        int count;
        WORD key;
        int chosen;  // the button chosen after the key
    } steps[] = {
        {"Right from No", kIdRGWait0, 4, VK_RIGHT, 1},
        {"Down to Its end", kIdRGWait0, 4, VK_DOWN, 2},
        {"Right to It has settled", kIdRGWait0, 4, VK_RIGHT, 3},
        {"Right round to No", kIdRGWait0, 4, VK_RIGHT, 0},
        {"Left round to It has settled", kIdRGWait0, 4, VK_LEFT, 3},
        {"Up to Its end", kIdRGWait0, 4, VK_UP, 2},
        {"Up to Its window", kIdRGWait0, 4, VK_UP, 1},
        {"Left from Normal round to Hidden", kIdRGWindowPosition0, 4, VK_LEFT, 3},
    };
    // A click on the chosen button of a group puts the focus there and changes nothing.
    Click(editor.Control(kIdRGWait0));
    EXPECT_FALSE(SaveEnabled(editor));
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // The focus is still in the wait group, and the arrow key would move the choice there.
        // Clicking Normal, which is already chosen, brings the focus over without changing the
        // value.
        if (step.firstButton == kIdRGWindowPosition0) Click(editor.Control(kIdRGWindowPosition0));
        PressKeys({step.key});
        HWND chosen = editor.Control(step.firstButton + step.chosen);
        // The key is handled some time after it is pressed, so the result is waited for and not
        // read at once.
        EXPECT_TRUE(WaitFor([&] { return IsChecked(chosen); }, 5s));
        // The button may be checked before the editor is done with the key. Focus and the other
        // buttons are compared only when it is.
        WaitUntilHandled(window);
        EXPECT_EQ(GuiStateOf(window).hwndFocus, chosen);
        // Exactly one button of the group may be checked, so the others are looked at one by one.
        for (int i = 0; i < step.count; ++i) {
            if (i == step.chosen) continue;
            EXPECT_FALSE(IsChecked(editor.Control(step.firstButton + i))) << "button " << i;
        }
    }
    // The wait is "Its window": the timeout can be set, and the change can be saved.
    EXPECT_TRUE(IsWindowEnabled(editor.Control(kIdEWaitTimeout)));
    EXPECT_TRUE(SaveEnabled(editor));
    Click(editor.Control(kIdToolBar1), SaveButton(editor));
    // The last wait step ended on button 1, and the step in the other group left this choice
    // alone. Button 3 of the window position is stored as "hide".
    EXPECT_EQ(Read(list, "One", "wait"), "window");
    EXPECT_EQ(Read(list, "One", "window"), "hide");
    EXPECT_EQ(editor.Close(), 0);
}

// A list written before the wait existed: saved with a value changed and changed back, its bytes
// are as they were; with a value changed, only that value's line differs.
TEST(EditorWindow, AListWithoutTheWaitIsSavedWithoutIt) {
    TempFolder folder;
    const std::string list = folder.File("plain.zrv");
    // The text has to match the editor's own order of keys and line ends, since the saved file is
    // compared byte for byte. Empty values such as dir= belong to it.
    const std::string before =
        "[config]\r\norder=One\r\nvisible=1\r\n[One]\r\nprogram=C:\\one.exe\r\ndir=\r\n"
        "params=\r\npriority=norm\r\nwindow=norm\r\npause_before=0\r\npause_after=0\r\n"
        "disabled=0\r\nfreemem=0\r\n";
    WriteBytes(list, before);
    EditorProcess editor(list);
    HWND program = editor.Control(kIdEFileName);
    TypeInto(program, "C:\\two.exe");
    TypeInto(program, "C:\\one.exe");
    Click(editor.Control(kIdToolBar1), SaveButton(editor));
    EXPECT_FALSE(SaveEnabled(editor));
    EXPECT_EQ(ReadBytes(list), before);

    TypeInto(program, "C:\\two.exe");
    Click(editor.Control(kIdToolBar1), SaveButton(editor));
    std::string after = before;
    // "one.exe" is 7 characters long and occurs once. The section name does not match, because the
    // search minds the case and it is written "One".
    after.replace(after.find("one.exe"), 7, "two.exe");
    EXPECT_EQ(ReadBytes(list), after);
    EXPECT_EQ(Read(list, "One", "wait"), "<none>");
    EXPECT_EQ(Read(list, "One", "wait_timeout"), "<none>");
    EXPECT_EQ(editor.Close(), 0);
}

TEST(EditorWindow, MessagesUseTheSystemsBoxesAndTheEditorGoesOn) {
    TempFolder folder;
    const std::string list = folder.File("kept.zrv");
    const std::string content = "[config]\r\norder=One\r\n[One]\r\nprogram=C:\\one.exe\r\n";
    WriteBytes(list, content);
    EditorProcess editor(list);
    HWND names = editor.Control(kIdLBSectionNames);

    // A section without a name cannot be left: the message, OK, and the section stays.
    TypeInto(editor.Control(kIdESectionName), "");
    // The click opens a modal box, and its handling does not end until the box is answered.
    // Waiting for that here would hang, since the answer comes from this same test.
    ClickWithoutWaiting(editor.Control(kIdBNewSection));
    const MessageBoxSeen refusal = WaitForMessageBox(editor.ProcessId());
    ASSERT_NE(refusal.box, nullptr);
    EXPECT_EQ(refusal.caption, "ZorviEditor");
    EXPECT_EQ(refusal.text, "Section name must be not empty");
    EXPECT_EQ(refusal.buttons, (Items{"OK"}));
    Answer(refusal, IDOK);
    // Only the nameless section is there: the refused click has not added a new one.
    EXPECT_EQ(ListItems(names), (Items{""}));
    TypeInto(editor.Control(kIdESectionName), "Two");
    EXPECT_EQ(ListItems(names), (Items{"Two"}));

    // Closing with changes asks once; No closes without saving.
    editor.PressCloseButton();
    const MessageBoxSeen question = WaitForMessageBox(editor.ProcessId());
    ASSERT_NE(question.box, nullptr);
    EXPECT_EQ(question.text, "Save file first?");
    // The ampersand marks the letter that works as the button's shortcut and is part of the text
    // as read.
    EXPECT_EQ(question.buttons, (Items{"&Yes", "&No"}));
    Answer(question, IDNO);
    EXPECT_EQ(editor.WaitForExit(), 0);
    // Only the editor's copy was renamed to Two. After No the file must hold the same bytes as at
    // the start.
    EXPECT_EQ(ReadBytes(list), content);
}

TEST(EditorWindow, OpenOnTheToolBarLoadsTheListChosenInTheSystemsDialog) {
    TempFolder folder;
    const std::string list = folder.File("chosen.zrv");
    WriteBytes(list, "[config]\r\norder=Picked\r\n[Picked]\r\nprogram=C:\\picked.exe\r\n");
    EditorProcess editor("");
    ClickWithoutWaiting(editor.Control(kIdToolBar1), ToolButton(editor, 1));
    // The same wait also finds the system's file dialog, although that is no message box.
    const MessageBoxSeen dialog = WaitForMessageBox(editor.ProcessId());
    ASSERT_NE(dialog.box, nullptr);
    EXPECT_EQ(dialog.caption, "Open");
    constexpr int kFileTypes = 0x470;  // cmb1 of the common dialog
    constexpr int kFileName = 0x47c;   // cmb13
    EXPECT_EQ(TextOf(GetDlgItem(dialog.box, kFileTypes)), "Zorvi files");
    // Windows copies the text of WM_SETTEXT across processes, so a pointer into this process can
    // be passed to a control of the editor.
    SendMessageA(GetDlgItem(dialog.box, kFileName), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(list.c_str()));
    Answer(dialog, IDOK);

    HWND names = editor.Control(kIdLBSectionNames);
    // The list may still be loading when the dialog has been answered, so this tries up to 100
    // times, 100 ms apart, about 10 seconds. If it never appears, the check below reports what is
    // there.
    for (int i = 0; i < 100 && ListItems(names) != Items{"Picked"}; ++i) Sleep(100);
    EXPECT_EQ(ListItems(names), (Items{"Picked"}));
    EXPECT_EQ(TextOf(editor.Control(kIdEFileName)), "C:\\picked.exe");
    EXPECT_EQ(editor.Close(), 0);
}

TEST(EditorWindow, MinimizedWithTheApplicationAndBackWithItsChanges) {
    EditorProcess editor("");
    HWND window = editor.Window();
    // The main window is owned by a second window that stands for the application. Minimizing has
    // to reach that one, so its handle is kept.
    HWND application = GetWindow(window, GW_OWNER);
    TypeInto(editor.Control(kIdEFileName), "C:\\changed.exe");
    ASSERT_TRUE(SaveEnabled(editor));

    // The command goes to the main window, but the effect is split: the main window is hidden and
    // its owner becomes the icon. Restoring is therefore sent to the owner.
    SendMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_TRUE(IsIconic(application));
    SendMessageA(application, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(IsWindowVisible(window));
    // Coming back is no new showing of the window: the changes are still unsaved.
    EXPECT_TRUE(SaveEnabled(editor));
    EXPECT_EQ(TextOf(editor.Control(kIdEFileName)), "C:\\changed.exe");

    editor.PressCloseButton();
    const MessageBoxSeen question = WaitForMessageBox(editor.ProcessId());
    ASSERT_NE(question.box, nullptr);
    Answer(question, IDNO);
    EXPECT_EQ(editor.WaitForExit(), 0);
}

TEST(EditorWindow, AboutBoxOpensAtItsPlaceAndOkClosesIt) {
    EditorProcess editor("");
    // About is the one button behind the separator, so this also relies on the extra 8 pixels in
    // ToolButton.
    ClickWithoutWaiting(editor.Control(kIdToolBar1), ToolButton(editor, 3));
    const MessageBoxSeen about = WaitForMessageBox(editor.ProcessId());
    ASSERT_NE(about.box, nullptr);
    EXPECT_EQ(about.caption, "About ZorviEdit");
    EXPECT_EQ(about.buttons, (Items{"OK"}));
    RECT client;
    GetClientRect(about.box, &client);
    EXPECT_EQ(client.right, 353);
    EXPECT_EQ(client.bottom, 210);
    RECT frame;
    GetWindowRect(about.box, &frame);
    EXPECT_EQ(frame.left, 267);
    EXPECT_EQ(frame.top, 161);
    // Modal: the main window takes no input while the box is open.
    EXPECT_FALSE(IsWindowEnabled(editor.Window()));
    Answer(about, IDOK);
    // The box closes some time after the answer. Up to 50 tries of 100 ms give it 5 seconds, and
    // only then is the main window expected to take input again.
    for (int i = 0; i < 50 && IsWindow(about.box); ++i) Sleep(100);
    EXPECT_FALSE(IsWindow(about.box));
    EXPECT_TRUE(IsWindowEnabled(editor.Window()));
    EXPECT_EQ(editor.Close(), 0);
}

TEST(EditorWindow, LanguageFileNamedInTheRegistryReplacesTheCaptions) {
    TempFolder folder;
    const std::string language = folder.File("deutsch.lng");
    WriteBytes(language,
               "[ZorviEdit]\r\nInvisible_Text=Unsichtbar starten\r\nNew_Text=Neu\r\n"
               "WinPos_Max=Maximiert\r\nFileName_Text=Programm:\r\nPriority_Text=Prioritaet:\r\n");
    // Made before the editor starts, so the captions can come from the file, and destroyed after
    // the editor, because locals go in reverse order.
    LanguageSetting setting(language);
    EditorProcess editor("");

    struct Case {
        int id;
        const char* text;
    };
    // Each key replaces one caption: WinPos_Max changes button 1 of the window position, while
    // button 0, which has no key in the file, stays "Normal".
    for (const Case& expected :
         {Case{kIdCBInvisible, "Unsichtbar starten"}, Case{kIdBNewSection, "Neu"},
          Case{kIdRGWindowPosition1, "Maximiert"}, Case{kIdLFileName, "Programm:"},
          Case{kIdRGPriority, "Prioritaet:"},
          // Keys the file does not have keep their texts.
          Case{kIdBDeleteSection, "Delete"}, Case{kIdRGWindowPosition0, "Normal"}}) {
        EXPECT_EQ(TextOf(editor.Control(expected.id)), expected.text) << "control " << expected.id;
    }
    EXPECT_EQ(editor.Close(), 0);
}

}  // namespace
}  // namespace zorvi::test::test_editor_window
