#pragma once
// The application's own window, as the editor's framework has one: invisible (no size), titled
// with the application title "ZorviEditor", and the owner of the main window. The task bar shows
// its title, so the program appears there as "ZorviEditor" while its window is captioned with the
// form's caption, "Zorvi Editor <version>". Minimizing the main window hides it and minimizes this
// one; restoring this one from the task bar brings the main window back and activates it.

#include <windows.h>

#include "editor/win32/top_level_window.h"

namespace zorvi::editor::win32 {

class ApplicationWindow : public TopLevelWindow {
public:
    explicit ApplicationWindow(HICON icon, HICON smallIcon);

    // The window that activation and closing are handed to.
    void SetMainWindow(HWND main) { main_ = main; }
    void Show();
    void Minimize();

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void RestoreMain();

    HWND main_ = nullptr;
    bool mainHidden_ = false;
};

}  // namespace zorvi::editor::win32
