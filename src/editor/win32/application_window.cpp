#include "editor/win32/application_window.h"

#include <stdexcept>
#include <string>

#include "editor/form_zorvi_edit.h"

namespace zorvi::editor::win32 {

namespace {

constexpr const char* kApplicationClass = "TApplication";

}  // namespace

ApplicationWindow::ApplicationWindow(HICON icon, HICON smallIcon) {
    WindowClass windowClass;
    windowClass.name = kApplicationClass;
    windowClass.icon = icon;
    windowClass.smallIcon = smallIcon;
    WindowFrame frame;
    frame.caption = kApplicationTitle;
    frame.style = WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX;
    frame.x = GetSystemMetrics(SM_CXSCREEN) / 2;
    frame.y = GetSystemMetrics(SM_CYSCREEN) / 2;
    frame.width = 0;
    frame.height = 0;
    if (!Create(windowClass, frame)) {
        throw std::runtime_error("The application window could not be created, error " +
                                 std::to_string(GetLastError()));
    }
}

// Shown without size: it is on the task bar, not on the screen.
void ApplicationWindow::Show() { ShowWindow(Handle(), SW_SHOWNOACTIVATE); }

// The main window is hidden and shown with SetWindowPos, which sends no WM_SHOWWINDOW: coming
// back from the task bar is no new showing of the window (its show event clears Modified).
void ApplicationWindow::Minimize() {
    if (main_) {
        SetWindowPos(main_, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        mainHidden_ = true;
    }
    ShowWindow(Handle(), SW_MINIMIZE);
}

void ApplicationWindow::RestoreMain() {
    if (!mainHidden_) return;
    mainHidden_ = false;
    SetWindowPos(main_, nullptr, 0, 0, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    SetActiveWindow(main_);
}

LRESULT ApplicationWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (main_ && IsWindow(main_)) {
        switch (message) {
            case WM_ACTIVATE:
                // Chosen on the task bar: the main window is the one to work in.
                if (LOWORD(wParam) != WA_INACTIVE && !IsIconic(Handle()) &&
                    IsWindowEnabled(main_)) {
                    SetActiveWindow(main_);
                }
                return 0;
            case WM_SIZE:
                if (wParam == SIZE_RESTORED) RestoreMain();
                break;
            case WM_CLOSE:
                // Closed from the task bar: the main window asks its questions and closes.
                PostMessageA(main_, WM_CLOSE, 0, 0);
                return 0;
            default: break;
        }
    }
    return TopLevelWindow::OnMessage(message, wParam, lParam);
}

}  // namespace zorvi::editor::win32
