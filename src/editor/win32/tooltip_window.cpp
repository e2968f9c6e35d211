/*
 * Creates the topmost tooltip window and registers controls with it as tools. A subclass procedure
 * attached at creation passes activation on to the owner and detaches itself at the window's last
 * message. The handle from CreateTooltipWindow goes to AddTooltipTool, which does nothing when it
 * is null.
 */
#include "editor/win32/tooltip_window.h"

#include <commctrl.h>

namespace zorvi::editor::win32 {

namespace {

constexpr UINT_PTR kSubclassId = 1;

LRESULT CALLBACK HandActivationToOwner(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR, DWORD_PTR) {
    if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE) {
        HWND owner = GetWindow(hwnd, GW_OWNER);
        // A hidden or disabled owner, such as one behind a modal box, is not activated; the
        // message then takes the default path.
        if (owner && IsWindowVisible(owner) && IsWindowEnabled(owner)) {
            SetActiveWindow(owner);
            return 0;
        }
    } else if (message == WM_NCDESTROY) {
        // A subclass has to come off before its window is gone; the message still goes down the
        // chain below.
        RemoveWindowSubclass(hwnd, HandActivationToOwner, kSubclassId);
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace

HWND CreateTooltipWindow(HWND owner, int maxTipWidth) {
    HWND tooltip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                                   WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                                   GetModuleHandleA(nullptr), nullptr);
    if (!tooltip) return nullptr;  // the window works on without hints
    // Setting a maximum width also lets a long tip break into several lines.
    SendMessageA(tooltip, TTM_SETMAXTIPWIDTH, 0, maxTipWidth);
    SetWindowSubclass(tooltip, HandActivationToOwner, kSubclassId, 0);
    return tooltip;
}

void AddTooltipTool(HWND tooltip, HWND owner, HWND tool) {
    if (!tooltip) return;
    TOOLINFOA info{};
    info.cbSize = sizeof info;
    // TTF_IDISHWND makes uId a window handle, and TTF_SUBCLASS lets the tooltip watch the tool's
    // mouse messages itself, so the owner need not relay them.
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = owner;
    info.uId = reinterpret_cast<UINT_PTR>(tool);
    info.lpszText = LPSTR_TEXTCALLBACKA;
    SendMessageA(tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

}  // namespace zorvi::editor::win32
