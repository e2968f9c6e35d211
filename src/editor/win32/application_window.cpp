#include "editor/win32/application_window.h"

#include <stdexcept>
#include <string>

#include "editor/form_zorvi_edit.h"

namespace zorvi::editor::win32 {

namespace {

constexpr const char* kApplicationClass = "TApplication";

}  // namespace

ApplicationWindow::ApplicationWindow(HICON icon, HICON smallIcon) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hIcon = icon;
    windowClass.hIconSm = smallIcon;
    windowClass.lpszClassName = kApplicationClass;
    RegisterClassExA(&windowClass);  // a second registration fails harmlessly

    const int x = GetSystemMetrics(SM_CXSCREEN) / 2;
    const int y = GetSystemMetrics(SM_CYSCREEN) / 2;
    hwnd_ = CreateWindowExA(0, kApplicationClass, kApplicationTitle,
                            WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                            x, y, 0, 0, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!hwnd_) {
        throw std::runtime_error("The application window could not be created, error " +
                                 std::to_string(GetLastError()));
    }
    SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

ApplicationWindow::~ApplicationWindow() {
    if (hwnd_ && IsWindow(hwnd_)) {
        SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

// Shown without size: it is on the task bar, not on the screen.
void ApplicationWindow::Show() { ShowWindow(hwnd_, SW_SHOWNOACTIVATE); }

// The main window is hidden and shown with SetWindowPos, which sends no WM_SHOWWINDOW: coming
// back from the task bar is no new showing of the window (its show event clears Modified).
void ApplicationWindow::Minimize() {
    if (main_) {
        SetWindowPos(main_, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        mainHidden_ = true;
    }
    ShowWindow(hwnd_, SW_MINIMIZE);
}

void ApplicationWindow::RestoreMain() {
    if (!mainHidden_) return;
    mainHidden_ = false;
    SetWindowPos(main_, nullptr, 0, 0, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    SetActiveWindow(main_);
}

LRESULT CALLBACK ApplicationWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    auto* self = reinterpret_cast<ApplicationWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    HWND main = self ? self->main_ : nullptr;
    if (main && IsWindow(main)) {
        switch (message) {
            case WM_ACTIVATE:
                // Chosen on the task bar: the main window is the one to work in.
                if (LOWORD(wParam) != WA_INACTIVE && !IsIconic(hwnd) && IsWindowEnabled(main)) {
                    SetActiveWindow(main);
                }
                return 0;
            case WM_SIZE:
                if (wParam == SIZE_RESTORED) self->RestoreMain();
                break;
            case WM_CLOSE:
                // Closed from the task bar: the main window asks its questions and closes.
                PostMessageA(main, WM_CLOSE, 0, 0);
                return 0;
            default: break;
        }
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace zorvi::editor::win32
