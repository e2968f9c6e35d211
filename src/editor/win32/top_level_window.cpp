/*
 * Registers window classes and ties each window to a C++ object through the window's user data.
 * Create hands the object over as the creation parameter, WindowProc stores it at WM_NCCREATE and
 * looks it up for each message, and hwnd_ decides whether OnMessage or the default procedure
 * answers. Both links are cleared when the window ends, whether through Destroy or by itself.
 */
#include "editor/win32/top_level_window.h"

#include <set>
#include <string>

namespace zorvi::editor::win32 {

namespace {

// Registered once per class name: the class keeps the icons of its first window.
void RegisterOnce(const WindowClass& description, WNDPROC windowProc) {
    static std::set<std::string> registered;
    if (registered.count(description.name) != 0) return;
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = description.style;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hIcon = description.icon;
    windowClass.hIconSm = description.smallIcon;
    windowClass.hCursor = description.cursor;
    windowClass.hbrBackground = description.background;
    windowClass.lpszClassName = description.name;
    // A failed registration is left for CreateWindowExA to report.
    if (RegisterClassExA(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS) {
        // A class that exists already counts as registered. After any other failure the name stays
        // out of the set, so the next window of that class tries again.
        registered.insert(description.name);
    }
}

}  // namespace

void BindObject(HWND window, void* object) {
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
}

void UnbindObject(HWND window) { SetWindowLongPtrA(window, GWLP_USERDATA, 0); }

void* BoundPointer(HWND window) {
    return reinterpret_cast<void*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

// By now the members of a derived class are gone. A class whose members the window uses calls
// Destroy in its own destructor, and this call then finds hwnd_ null and does nothing.
TopLevelWindow::~TopLevelWindow() { Destroy(); }

bool TopLevelWindow::Create(const WindowClass& windowClass, const WindowFrame& frame) {
    RegisterOnce(windowClass, WindowProc);
    HWND created = CreateWindowExA(frame.exStyle, windowClass.name, frame.caption, frame.style,
                                   frame.x, frame.y, frame.width, frame.height, frame.owner,
                                   frame.menu, GetModuleHandleA(nullptr), this);
    // Only now do the handlers run: during creation the object's own window is not yet whole.
    hwnd_ = created;
    return hwnd_ != nullptr;
}

void TopLevelWindow::Destroy() {
    HWND window = hwnd_;
    // Cleared before DestroyWindow, which sends WM_DESTROY and WM_NCDESTROY before it returns;
    // with the binding gone too, these go to DefWindowProcA.
    hwnd_ = nullptr;
    if (window && IsWindow(window)) {
        UnbindObject(window);
        DestroyWindow(window);
    }
}

LRESULT TopLevelWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK TopLevelWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        // Create passed its this as a TopLevelWindow*, so the cast back from void* names the same
        // type even for a derived object.
        BindObject(hwnd, reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    }
    // Null for messages that arrive before WM_NCCREATE, such as WM_GETMINMAXINFO; they get the
    // default procedure.
    auto* window = BoundObject<TopLevelWindow>(hwnd);
    const LRESULT result = window && window->hwnd_ ? window->OnMessage(message, wParam, lParam)
                                                   : DefWindowProcA(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // The window's last message: nothing reaches the object afterwards.
        UnbindObject(hwnd);
        // The object is still written to here, so OnMessage must not delete it while handling
        // WM_NCDESTROY.
        if (window) window->hwnd_ = nullptr;
    }
    return result;
}

}  // namespace zorvi::editor::win32
