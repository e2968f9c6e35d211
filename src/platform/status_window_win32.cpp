#include "platform/status_window.h"

#include <windows.h>

namespace zorvi::platform {
namespace {

// A top-level STATIC control with a dialog frame and no caption: top-most, not in the task bar,
// visible from its creation on and taking no input. The launcher runs no message loop; the control
// draws itself when its text is set.
// WS_POPUP is what keeps the caption away: Windows gives every top-level window without it a title
// bar, and the status line would then show twice, once in the title and once below it.
constexpr DWORD kExtendedStyle = WS_EX_PALETTEWINDOW;                        // 0x188
constexpr DWORD kStyle = WS_POPUP | WS_VISIBLE | WS_DISABLED | WS_DLGFRAME;  // 0x98400000

class Win32StatusWindow final : public StatusWindow {
public:
    explicit Win32StatusWindow(HWND window) : window_(window) {}
    ~Win32StatusWindow() override { DestroyWindow(window_); }
    Win32StatusWindow(const Win32StatusWindow&) = delete;
    Win32StatusWindow& operator=(const Win32StatusWindow&) = delete;

    void SetText(const std::string& text) override { SetWindowTextA(window_, text.c_str()); }
    void BringToTop() override { BringWindowToTop(window_); }

private:
    HWND window_;
};

}  // namespace

std::unique_ptr<StatusWindow> OpenStatusWindow(const std::string& firstText) {
    HWND window = CreateWindowExA(kExtendedStyle, "STATIC", firstText.c_str(), kStyle, 0, 0, 450,
                                  40, nullptr, nullptr, nullptr, nullptr);
    if (window == nullptr) return nullptr;
    return std::make_unique<Win32StatusWindow>(window);
}

}  // namespace zorvi::platform
