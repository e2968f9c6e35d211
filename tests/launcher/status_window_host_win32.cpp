/*
 * Finds a top-level window of the calling process by its exact text and reports its place, size
 * and style bits. FindStatusWindow passes a Search through EnumWindows to the callback, which
 * stores the handle of the first match and ends the enumeration. The rectangle and the styles are
 * then read from that handle. No match gives an empty result, so a caller can ask again until the
 * window appears.
 */
#include <windows.h>

#include "status_window_host.h"

namespace zorvi::platform::testing {

namespace test_status_window_host_win32 {

struct Search {
    const std::string* title;
    HWND found = nullptr;
};

// Other processes (a launcher run by another test) may show a status window of their own.
BOOL CALLBACK TakeOwnStatusWindow(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<Search*>(context);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    // The whole text, however long: a status line can carry a name of any length.
    std::string title(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    // GetWindowTextA returns the length without the terminator, so this resize drops the extra
    // byte reserved for it, which would otherwise make the comparison below fail.
    title.resize(static_cast<std::size_t>(
        GetWindowTextA(window, title.data(), static_cast<int>(title.size()))));
    if (process == GetCurrentProcessId() && lstrcmpiA(className, "Static") == 0 &&
        *search->title == title) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace test_status_window_host_win32

using namespace test_status_window_host_win32;

std::optional<WindowFacts> FindStatusWindow(const std::string& firstText) {
    Search search{&firstText};
    EnumWindows(TakeOwnStatusWindow, reinterpret_cast<LPARAM>(&search));
    HWND window = search.found;
    if (window == nullptr) return std::nullopt;
    RECT frame{};
    GetWindowRect(window, &frame);
    const LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
    const LONG_PTR extended = GetWindowLongPtrA(window, GWL_EXSTYLE);
    return WindowFacts{static_cast<int>(frame.left),
                       static_cast<int>(frame.top),
                       static_cast<int>(frame.right - frame.left),
                       static_cast<int>(frame.bottom - frame.top),
                       (extended & WS_EX_TOPMOST) != 0 && (extended & WS_EX_TOOLWINDOW) != 0,
                       (style & WS_DISABLED) == 0};
}

}  // namespace zorvi::platform::testing
