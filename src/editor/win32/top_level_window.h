#pragma once
// The base of the editor's own top-level windows: their class registered once, the object bound to
// its window from WM_NCCREATE to WM_NCDESTROY, and the messages routed to OnMessage only while the
// window is whole. The binding helpers serve the About box's dialog procedure too.

#include <windows.h>

namespace zorvi::editor::win32 {

// The object a window or dialog stands for, kept in its GWLP_USERDATA.
void BindObject(HWND window, void* object);
void UnbindObject(HWND window);
void* BoundPointer(HWND window);

template <typename Object>
Object* BoundObject(HWND window) {
    return static_cast<Object*>(BoundPointer(window));
}

// A dialog procedure for an object with OnDialogMessage: the object handed to
// DialogBox...Param is bound at WM_INITDIALOG and let go at WM_NCDESTROY; messages before
// WM_INITDIALOG get the dialog manager's default (FALSE).
template <typename Object>
INT_PTR CALLBACK BoundDialogProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) BindObject(box, reinterpret_cast<Object*>(lParam));
    auto* object = BoundObject<Object>(box);
    if (message == WM_NCDESTROY) UnbindObject(box);
    return object ? object->OnDialogMessage(box, message, wParam, lParam) : FALSE;
}

// What the window class is registered with; the first window of a class name registers it.
struct WindowClass {
    const char* name = nullptr;
    HICON icon = nullptr;
    HICON smallIcon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    UINT style = 0;  // CS_ flags
};

// What CreateWindowExA is given besides the class.
struct WindowFrame {
    const char* caption = "";
    DWORD style = 0;
    DWORD exStyle = 0;
    int x = CW_USEDEFAULT;
    int y = CW_USEDEFAULT;
    int width = CW_USEDEFAULT;
    int height = CW_USEDEFAULT;
    HWND owner = nullptr;
    HMENU menu = nullptr;
};

class TopLevelWindow {
public:
    TopLevelWindow(const TopLevelWindow&) = delete;
    TopLevelWindow& operator=(const TopLevelWindow&) = delete;

    // None before Create has returned and after the window is destroyed.
    HWND Handle() const { return hwnd_; }

protected:
    TopLevelWindow() = default;
    virtual ~TopLevelWindow();

    // False when the window could not be made; GetLastError says why.
    [[nodiscard]] bool Create(const WindowClass& windowClass, const WindowFrame& frame);
    // Lets go of the window and destroys it, so that none of its last messages reach the object;
    // for a derived class whose members the window uses until it is gone.
    void Destroy();

    virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND hwnd_ = nullptr;
};

}  // namespace zorvi::editor::win32
