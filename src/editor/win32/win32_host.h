#pragma once
// Host services of the Windows editor: the system's message boxes and file dialogs, the About box,
// focus and closing of the main window.

#include <windows.h>

#include <functional>
#include <string_view>

#include "editor/host_services.h"

namespace zorvi::editor::win32 {

class Win32Host : public HostServices {
public:
    // The owner of every box and dialog, the font of the About box, and how to find the window of
    // a control for FocusControl.
    void SetWindow(HWND window, HFONT font, std::function<HWND(const TControl&)> findControl);

    void ShowMessage(std::string_view text) override;
    bool Confirm(std::string_view text) override;
    bool ExecuteOpenDialog(TFileDialog& dialog) override;
    bool ExecuteSaveDialog(TFileDialog& dialog) override;
    void ShowAbout() override;
    void FocusControl(TControl& control) override;
    void CloseMainWindow() override;

    // The box for an exception that escaped a handler.
    void ShowError(std::string_view text);

private:
    HWND window_ = nullptr;
    HFONT font_ = nullptr;
    std::function<HWND(const TControl&)> findControl_;
};

// Runs one user action; an exception that escapes it is shown, and the editor goes on.
template <typename Action>
void Guarded(Win32Host& host, Action&& action) {
    try {
        action();
    } catch (const std::exception& error) {
        host.ShowError(error.what());
    } catch (...) {
        host.ShowError("Unknown error");
    }
}

}  // namespace zorvi::editor::win32
