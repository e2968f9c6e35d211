#pragma once
// The application's own window, as the editor's framework has one: invisible (no size), titled
// with the application title "ZorviEditor", and the owner of the main window. The task bar shows
// its title, so the program appears there as "ZorviEditor" while its window is captioned with the
// form's caption, "Zorvi Editor <version>". Minimizing the main window hides it and minimizes this
// one; restoring this one from the task bar brings the main window back and activates it.

#include <windows.h>

namespace zorvi::editor::win32 {

class ApplicationWindow {
public:
    explicit ApplicationWindow(HICON icon, HICON smallIcon);
    ~ApplicationWindow();
    ApplicationWindow(const ApplicationWindow&) = delete;
    ApplicationWindow& operator=(const ApplicationWindow&) = delete;

    HWND Handle() const { return hwnd_; }
    // The window that activation and closing are handed to.
    void SetMainWindow(HWND main) { main_ = main; }
    void Show();
    void Minimize();

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void RestoreMain();

    HWND hwnd_ = nullptr;
    HWND main_ = nullptr;
    bool mainHidden_ = false;
};

}  // namespace zorvi::editor::win32
