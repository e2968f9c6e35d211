/*
 * Starts the editor as a process of its own and works it through window messages and the system's
 * input queue. EditorProcess launches the program, finds its main window by process and class, and
 * ends the program when destroyed. Most steps go through Send, which returns once the editor has
 * handled the message or a time limit has passed. Steps that may open a modal box are posted
 * instead, and the caller then polls for the box. Input made with SendInput goes to whichever
 * window has the keyboard or lies under the pointer, so the editor must be in front first.
 */
#include "editor_driver.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "editor/win32/control_ids.h"

namespace zorvi::test {

// The click is posted, since a modal dialog would keep a sent one from returning. The result is
// null when no dialog shows within ten seconds.
HWND ClickForDialog(const EditorProcess& editor, HWND button) {
    ClickWithoutWaiting(button);
    HWND box = nullptr;
    WaitFor([&] { return (box = VisibleWindowOf(editor.ProcessId(), "#32770")) != nullptr; },
            std::chrono::seconds(10));
    return box;
}

// Copies the pixels from the screen, not from the window, so anything lying over the window gets
// into the picture. The whole file is put together in memory and written in one call.
bool SaveWindowPicture(HWND window, const std::string& path) {
    RECT frame{};
    if (!GetWindowRect(window, &frame)) return false;
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom-up, as BMP files keep their lines
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, frame.left, frame.top, SRCCOPY);
    // GDI may hold drawing calls back in a batch; they must be carried out before bits is read
    // directly.
    GdiFlush();
    // BMP lines are padded to a multiple of four bytes: a width of 101 needs 303 bytes and takes
    // 304.
    const DWORD lineBytes = static_cast<DWORD>((width * 3 + 3) & ~3);
    const DWORD imageBytes = lineBytes * static_cast<DWORD>(height);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    // The pixels follow the two headers directly: 14 + 40 = 54 bytes.
    file.bfOffBits = sizeof file + sizeof info.bmiHeader;
    file.bfSize = file.bfOffBits + imageBytes;
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
    bytes.append(static_cast<const char*>(bits), imageBytes);
    // A bitmap cannot be deleted while it is selected into a device context, and deleting it frees
    // bits, so the pixels are copied out before this.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    HANDLE out = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL done =
        WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(out);
    return done && written == bytes.size();
}

namespace test_editor_driver {

constexpr UINT kStepTimeoutMs = 10000;
constexpr auto kStartTimeout = std::chrono::seconds(60);

// Sends one message and waits until the editor has handled it. A step that hangs (a message box
// waiting for an answer) fails the test instead of hanging it.
LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    // After a timeout the failure is recorded and 0 is returned; ADD_FAILURE does not stop the
    // test, so callers go on with that 0.
    if (!SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kStepTimeoutMs,
                             &result)) {
        ADD_FAILURE() << "the editor did not handle message 0x" << std::hex << message
                      << " in time (a message box may be open)";
        return 0;
    }
    return static_cast<LRESULT>(result);
}

// The first visible top-level window of the given class that the given process owns.
struct Search {
    DWORD processId;
    std::string className;
    HWND found = nullptr;
};

// Returning FALSE ends the enumeration at the first match; found stays null when no window
// matches.
BOOL CALLBACK FindProcessWindow(HWND hwnd, LPARAM lParam) {
    auto& search = *reinterpret_cast<Search*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    char className[64] = {};
    GetClassNameA(hwnd, className, sizeof className);
    if (owner == search.processId && IsWindowVisible(hwnd) && search.className == className) {
        search.found = hwnd;
        return FALSE;
    }
    return TRUE;
}

// The environment of this process with TEMP and TMP naming folder, as CreateProcess takes it.
std::string EnvironmentWithTemp(const std::string& folder) {
    std::string block;
    char* strings = GetEnvironmentStringsA();
    // The block is a run of null-terminated strings closed by an empty one, so each step goes one
    // past the terminator.
    for (const char* entry = strings; *entry; entry += std::strlen(entry) + 1) {
        const std::string text = entry;
        const std::string upper = [&] {
            std::string u = text.substr(0, 4);
            for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            return u;
        }();
        // Names are compared without regard to case, as Windows does, so "Temp=" is dropped too.
        // The check for '=' keeps longer names: "TEMPLATE=x" has 'L' at index 4 and stays.
        if (upper == "TEMP" && text.size() > 4 && text[4] == '=') continue;
        if (upper.compare(0, 3, "TMP") == 0 && text.size() > 3 && text[3] == '=') continue;
        block += text;
        block.push_back('\0');
    }
    FreeEnvironmentStringsA(strings);
    block += "TEMP=" + folder;
    block.push_back('\0');
    block += "TMP=" + folder;
    block.push_back('\0');
    // A second null after the last string marks the end of the block.
    block.push_back('\0');
    return block;
}

LPARAM Point(POINT at) { return MAKELPARAM(at.x, at.y); }

// A client area starts at 0,0, so right and bottom are its width and height.
POINT Middle(HWND control) {
    RECT client;
    GetClientRect(control, &client);
    return {client.right / 2, client.bottom / 2};
}

}  // namespace test_editor_driver

using namespace test_editor_driver;

HWND VisibleWindowOf(DWORD processId, const std::string& className) {
    Search search{processId, className};
    EnumWindows(FindProcessWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// WM_NULL does nothing in the editor; its return shows that the thread is taking messages.
// Messages that were posted may still be in the queue, as sent ones go ahead of them.
void WaitUntilHandled(HWND window) { Send(window, WM_NULL, 0, 0); }

GUITHREADINFO GuiStateOf(HWND window) {
    GUITHREADINFO state{};
    // GetGUIThreadInfo fails unless the size is filled in; the other fields then stay zero.
    state.cbSize = sizeof state;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &state);
    return state;
}

std::string WindowsPath(const std::string& path) {
    // Only a path that starts with '/' is changed; an empty one, or one with a drive letter, comes
    // back as it is.
    if (path.empty() || path[0] != '/') return path;
    std::string windows = "Z:" + path;
    std::replace(windows.begin(), windows.end(), '/', '\\');
    return windows;
}

std::string EditorPath() { return WindowsPath(ZORVIEDIT_PATH); }

EditorProcess::EditorProcess(const std::string& tail, const std::string& temporaryFolder,
                             const std::string& workingFolder) {
    // The quotes keep a path with spaces together as the program's name.
    std::string commandLine = "\"" + EditorPath() + "\"";
    if (!tail.empty()) commandLine += " " + tail;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    std::string environment;
    if (!temporaryFolder.empty()) environment = EnvironmentWithTemp(temporaryFolder);
    // A null environment or folder makes the editor inherit this process's own.
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0,
                        environment.empty() ? nullptr : environment.data(),
                        workingFolder.empty() ? nullptr : workingFolder.c_str(), &startup,
                        &process_)) {
        throw std::runtime_error("cannot start " + commandLine + ", error " +
                                 std::to_string(GetLastError()));
    }
    // An idle program may not have shown its window yet, so the polling below decides when it is
    // ready.
    WaitForInputIdle(process_.hProcess, 30000);
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (HWND found = VisibleWindowOf(process_.dwProcessId, editor::win32::kMainWindowClass)) {
            window_ = found;
            return;
        }
        // This wait is also the pause between two looks, and it ends the loop early when the
        // editor has already exited.
        if (WaitForSingleObject(process_.hProcess, 100) == WAIT_OBJECT_0) break;
    }
    throw std::runtime_error("the editor's main window did not appear");
}

EditorProcess::~EditorProcess() {
    // A timeout of zero only asks whether the process still runs.
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_.hProcess, 1);
        // TerminateProcess returns before the process is gone; the wait gives it time to let go of
        // its files.
        WaitForSingleObject(process_.hProcess, 5000);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

HWND EditorProcess::Control(int id) const {
    // A missing control adds a failure but does not stop the test; the caller still gets null.
    HWND control = GetDlgItem(window_, id);
    if (!control) ADD_FAILURE() << "no control with identifier " << id;
    return control;
}

int EditorProcess::Close() {
    PressCloseButton();
    return WaitForExit();
}

// Posted, because the editor may answer with a question box, and a sent message would then wait
// until its time limit.
void EditorProcess::PressCloseButton() { PostMessageA(window_, WM_SYSCOMMAND, SC_CLOSE, 0); }

int EditorProcess::WaitForExit() {
    if (WaitForSingleObject(process_.hProcess, 20000) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return static_cast<int>(code);
}

int RunToEnd(const std::string& commandLine) {
    // CreateProcess asks for a buffer it may write to, so the command line is copied.
    std::string command = commandLine;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &startup, &process)) {
        return -1;
    }
    // This value stays as the result, -1, when the wait below times out.
    DWORD code = static_cast<DWORD>(-1);
    if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0) {
        GetExitCodeProcess(process.hProcess, &code);
    } else {
        TerminateProcess(process.hProcess, 1);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

void Click(HWND control) { Click(control, Middle(control)); }

void Click(HWND control, POINT at) {
    // The move comes first, as with a real mouse, so a control that follows the pointer knows of
    // it before the press.
    Send(control, WM_MOUSEMOVE, 0, Point(at));
    Send(control, WM_LBUTTONDOWN, MK_LBUTTON, Point(at));
    Send(control, WM_LBUTTONUP, 0, Point(at));
}

void RightClick(HWND control, POINT at) {
    Send(control, WM_RBUTTONDOWN, MK_RBUTTON, Point(at));
    Send(control, WM_RBUTTONUP, 0, Point(at));
}

void TypeInto(HWND edit, const std::string& text) {
    Click(edit);
    // 0 to -1 selects the whole text, so the first character sent replaces it and the rest follow.
    Send(edit, EM_SETSEL, 0, -1);
    // Backspace takes the selected text away, as typing over it would.
    if (text.empty()) Send(edit, WM_CHAR, VK_BACK, 1);
    // Without the cast a char above 0x7F would be sign-extended: 0xE4 would arrive as a huge
    // WPARAM and not as 0xE4.
    for (char c : text) Send(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
}

void PressKeys(std::initializer_list<WORD> keys) {
    std::vector<INPUT> inputs;
    for (WORD key : keys) {
        INPUT down{};
        down.type = INPUT_KEYBOARD;
        down.ki.wVk = key;
        inputs.push_back(down);
    }
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) {
        INPUT up{};
        up.type = INPUT_KEYBOARD;
        up.ki.wVk = *key;
        up.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(up);
    }
    // One call for the whole sequence keeps other input from getting in between: for {VK_MENU,
    // 'F'} it is Alt down, F down, F up, Alt up.
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void RestPointerOn(HWND control) {
    POINT at = Middle(control);
    // SetCursorPos takes screen coordinates, while Middle gives client ones.
    ClientToScreen(control, &at);
    SetCursorPos(at.x, at.y);
}

void ClickWithMouse(HWND control) {
    RestPointerOn(control);
    // The button events carry no position; they act where the pointer already is.
    INPUT press[2]{};
    press[0].type = INPUT_MOUSE;
    press[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    press[1].type = INPUT_MOUSE;
    press[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, press, sizeof(INPUT));
}

void StirPointer(int pixels) {
    INPUT move{};
    move.type = INPUT_MOUSE;
    move.mi.dx = pixels;
    // Without the absolute flag dx is relative, and the system's pointer speed may change the
    // distance really moved.
    move.mi.dwFlags = MOUSEEVENTF_MOVE;
    SendInput(1, &move, sizeof(INPUT));
}

void ClickWithoutWaiting(HWND control) { ClickWithoutWaiting(control, Middle(control)); }

void ClickWithoutWaiting(HWND control, POINT at) {
    // PostMessage returns at once; the editor takes the two messages in the order they were
    // posted.
    PostMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, Point(at));
    PostMessageA(control, WM_LBUTTONUP, 0, Point(at));
}

namespace test_editor_driver {

BOOL CALLBACK CollectTexts(HWND child, LPARAM lParam) {
    auto& seen = *reinterpret_cast<MessageBoxSeen*>(lParam);
    char className[64] = {};
    GetClassNameA(child, className, sizeof className);
    char text[1024] = {};
    GetWindowTextA(child, text, sizeof text);
    // Controls without text are passed over; an empty Static, such as one holding an icon, would
    // otherwise wipe the message already stored.
    if (text[0] == '\0') return TRUE;
    const std::string kind(className);
    if (kind == "Button") {
        seen.buttons.emplace_back(text);
    } else if (kind == "Static") {
        seen.text = text;
    }
    return TRUE;
}

}  // namespace test_editor_driver

// Looks for up to twenty seconds. When no box comes, box is null and the texts are empty, so
// callers should check box first.
MessageBoxSeen WaitForMessageBox(DWORD processId) {
    MessageBoxSeen seen;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        // #32770: the dialog class of message boxes
        if (HWND found = VisibleWindowOf(processId, "#32770")) {
            // The box may still be filling in its texts.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            seen.box = found;
            char caption[256] = {};
            GetWindowTextA(seen.box, caption, sizeof caption);
            seen.caption = caption;
            EnumChildWindows(seen.box, CollectTexts, reinterpret_cast<LPARAM>(&seen));
            return seen;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return seen;
}

void Answer(const MessageBoxSeen& box, int button) {
    // Sends what the button itself would send on a click. It is posted, as the answer may lead
    // straight to another box.
    PostMessageA(box.box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
}

std::string TextOf(HWND window) {
    char text[4096] = {};
    // WM_GETTEXT is used because GetWindowText cannot read an edit control of another process; the
    // system copies the text across into this buffer. Longer texts are cut at 4095 characters.
    Send(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

bool SaveEnabled(const EditorProcess& editor) {
    // The tool bar is asked by command identifier, not by position. A timeout gives 0 and so reads
    // as disabled.
    return Send(editor.Control(editor::win32::kIdToolBar1), TB_ISBUTTONENABLED,
                editor::win32::kCmdTBSave, 0) != 0;
}

std::vector<std::string> ListItems(HWND listBox) {
    // Asked in UTF-16: Wine hands a list box's lines to another process in UTF-16 even when the
    // ANSI message asks for them.
    std::vector<std::string> items;
    // A failed count is LB_ERR, -1, and gives an empty list.
    const auto count = static_cast<int>(Send(listBox, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // Cleared for each line, so a message that fails adds an empty string and later lines keep
        // their index.
        wchar_t item[4096] = {};
        DWORD_PTR length = 0;
        SendMessageTimeoutW(listBox, LB_GETTEXT, static_cast<WPARAM>(i),
                            reinterpret_cast<LPARAM>(item), SMTO_ABORTIFHUNG, kStepTimeoutMs,
                            &length);
        char text[8192] = {};
        WideCharToMultiByte(CP_ACP, 0, item, -1, text, sizeof text, nullptr, nullptr);
        items.emplace_back(text);
    }
    return items;
}

// LB_GETCURSEL gives -1 when nothing is selected.
int ListSelection(HWND listBox) { return static_cast<int>(Send(listBox, LB_GETCURSEL, 0, 0)); }

bool IsChecked(HWND button) { return Send(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

HWND FileMenuDialog(const EditorProcess& editor, WORD letter) {
    using namespace std::chrono_literals;
    // SendInput does not aim at a window, so the keys are held back until the editor is in front.
    if (!WaitFor([&] { return GetForegroundWindow() == editor.Window(); }, 10s)) {
        ADD_FAILURE() << "the editor did not come to the front, so it would not get the keys";
        return nullptr;
    }
    PressKeys({VK_MENU, 'F'});
    // #32768 is the system's class for open menus. Until one shows, the next letter could land in
    // whichever control has the focus.
    if (!WaitFor([&] { return VisibleWindowOf(editor.ProcessId(), "#32768"); }, 5s)) {
        ADD_FAILURE() << "the File menu did not open";
        return nullptr;
    }
    // In an open menu the marked letter chooses its item without Alt.
    PressKeys({letter});
    HWND box = nullptr;
    WaitFor([&] { return (box = VisibleWindowOf(editor.ProcessId(), "#32770")) != nullptr; }, 10s);
    if (!box) ADD_FAILURE() << "no dialog came";
    return box;
}

}  // namespace zorvi::test
