#include <windows.h>

#include "status_window_host.h"

namespace zorvi::platform::testing {

std::optional<WindowFacts> FindStatusWindow(const std::string& firstText) {
    HWND window = FindWindowA("Static", firstText.c_str());
    if (window == nullptr) return std::nullopt;
    RECT frame{};
    GetWindowRect(window, &frame);
    const LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
    const LONG_PTR extended = GetWindowLongPtrA(window, GWL_EXSTYLE);
    return WindowFacts{static_cast<int>(frame.left), static_cast<int>(frame.top),
                       static_cast<int>(frame.right - frame.left),
                       static_cast<int>(frame.bottom - frame.top),
                       (extended & WS_EX_TOPMOST) != 0 && (extended & WS_EX_TOOLWINDOW) != 0,
                       (style & WS_DISABLED) == 0};
}

}  // namespace zorvi::platform::testing
