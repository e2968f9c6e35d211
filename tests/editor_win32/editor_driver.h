#pragma once
// Drives ZorviEdit.exe from outside, as a person at the mouse and keyboard would: the program is
// started with a list, its controls are found by their identifiers, and clicks and keystrokes are
// sent to them as the messages the system sends for real input. Each message is sent and waited
// for, so every step has run in the editor before the next one starts.

#include <windows.h>

#include <chrono>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

namespace zorvi::test {

class EditorProcess {
public:
    // Starts the editor with this command-line tail and waits for its main window; with a
    // temporary folder, TEMP and TMP name that folder in the editor's environment; a working
    // folder is the editor's current directory.
    explicit EditorProcess(const std::string& tail, const std::string& temporaryFolder = {},
                           const std::string& workingFolder = {});
    ~EditorProcess();  // ends the editor if it still runs
    EditorProcess(const EditorProcess&) = delete;
    EditorProcess& operator=(const EditorProcess&) = delete;

    HWND Window() const { return window_; }
    DWORD ProcessId() const { return process_.dwProcessId; }
    HWND Control(int id) const;
    // Presses the title bar's close button and waits for the program to end; its exit code, or
    // -1 when it did not end in time.
    int Close();
    // The close button pressed without waiting, for a close that asks a question first.
    void PressCloseButton();
    int WaitForExit();

private:
    PROCESS_INFORMATION process_{};
    HWND window_ = nullptr;
};

// Runs a command line to its end; its exit code, or -1 when it cannot start or does not end.
int RunToEnd(const std::string& commandLine);

// The path of the editor built beside this test, as Windows names it.
std::string EditorPath();
// A path of the build machine ("/tmp/x") as Windows programs under Wine name it ("Z:\tmp\x").
std::string WindowsPath(const std::string& path);

// Left click at a point of a control's client area (the middle when none is given).
void Click(HWND control);
void Click(HWND control, POINT at);
void RightClick(HWND control, POINT at);
// Clicks into an edit, selects its whole text and types text over it, key by key (an empty
// text: Backspace).
void TypeInto(HWND edit, const std::string& text);

// A click that may open a message box: the driver does not wait for the editor to handle it.
void ClickWithoutWaiting(HWND control);
void ClickWithoutWaiting(HWND control, POINT at);

// Clicks a button that opens a dialog of the editor's own and waits for the dialog; none when it
// did not come.
HWND ClickForDialog(const EditorProcess& editor, HWND button);
// Alt+F opens the editor's File menu and letter, an item's marked letter, chooses it; the dialog
// that the item opens, or null with the failure added.
HWND FileMenuDialog(const EditorProcess& editor, WORD letter);

// The window as it shows on the screen, frame included, written to a 24-bit BMP file (for the
// documentation's pictures); whether it was written.
bool SaveWindowPicture(HWND window, const std::string& path);

struct MessageBoxSeen {
    HWND box = nullptr;  // none when no box came
    std::string caption;
    std::string text;
    std::vector<std::string> buttons;
};
// Waits for a message box of the editor's process.
MessageBoxSeen WaitForMessageBox(DWORD processId);
// Presses a button of the box (IDOK, IDYES, IDNO).
void Answer(const MessageBoxSeen& box, int button);

// Keys pressed on the keyboard, through the system's input queue as a person's keys arrive: each
// goes down in the order given and they come up in reverse ({VK_MENU, 'F'} is Alt+F). They reach
// the window that has the keyboard, and nothing waits for the editor to handle them.
void PressKeys(std::initializer_list<WORD> keys);
// Moves the system's pointer onto the middle of a control and leaves it there.
void RestPointerOn(HWND control);
// Moves the system's pointer onto a control and presses its left button there through the
// system's input queue, so the control's window is activated and hovered as by a person's click.
void ClickWithMouse(HWND control);
// Moves the system's pointer by a few pixels (to the right when positive), as a resting hand does.
void StirPointer(int pixels);

// Waits until the window's thread has handled what was sent to it before (an activation by
// another program, for one).
void WaitUntilHandled(HWND window);

// The first visible top-level window of this class that the process owns, or none.
HWND VisibleWindowOf(DWORD processId, const std::string& className);
// The active window, the focus and the menu state of the thread that owns window.
GUITHREADINFO GuiStateOf(HWND window);

// Checks condition until it holds or the limit has passed; whether it held.
template <typename Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

std::string TextOf(HWND window);
// Whether the Save tool button is enabled, which it is while the list has unsaved changes.
bool SaveEnabled(const EditorProcess& editor);
std::vector<std::string> ListItems(HWND listBox);
int ListSelection(HWND listBox);
bool IsChecked(HWND button);

}  // namespace zorvi::test
