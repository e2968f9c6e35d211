/*
 * Builds dialogs whose template has no controls of its own. EmptyDialogTemplate lays out the
 * header, menu, class and caption in memory as 16-bit words, and AddDialogChild puts the controls
 * into the open box. FrameFor works from the box's current styles, so a box that needs
 * MakeResizable must get it before it is measured or placed.
 */
#include "editor/win32/dialog_template.h"

#include <algorithm>

#include "editor/win32/native_control.h"

namespace zorvi::editor::win32 {

std::vector<std::uint16_t> EmptyDialogTemplate(const std::string& caption) {
    // The header fills nine words (18 bytes); all fields not set below stay zero.
    std::vector<std::uint16_t> words(sizeof(DLGTEMPLATE) / 2, 0);
    auto* header = reinterpret_cast<DLGTEMPLATE*>(words.data());
    header->style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME;
    header->cdit = 0;
    header->cx = 100;
    header->cy = 100;
    // Appending can move the buffer, so header must not be used from here on.
    words.push_back(0);  // no menu
    words.push_back(0);  // the standard dialog class
    // The template spells its caption in UTF-16; the program's texts are in the ANSI code page.
    const int length = MultiByteToWideChar(CP_ACP, 0, caption.c_str(), -1, nullptr, 0);
    // The length counts the closing zero; a failed conversion leaves one zero, thus an empty
    // caption.
    std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 1), L'\0');
    MultiByteToWideChar(CP_ACP, 0, caption.c_str(), -1, wide.data(), length);
    for (wchar_t c : wide) {
        if (c == L'\0') break;
        words.push_back(static_cast<std::uint16_t>(c));
    }
    words.push_back(0);
    return words;
}

HWND AddDialogChild(HWND box, HFONT font, const char* className, const std::string& text, int id,
                    Place place, DWORD style, DWORD exStyle) {
    ControlArgs args;
    args.parent = box;
    args.id = id;
    args.place = place;
    args.style = style;
    args.exStyle = exStyle;
    args.font = font;
    return CreateChild(className, text, args);
}

SIZE FrameFor(HWND box, int clientWidth, int clientHeight) {
    RECT frame{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrA(box, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrA(box, GWL_EXSTYLE)));
    return {frame.right - frame.left, frame.bottom - frame.top};
}

void PlaceOnOwner(HWND box, int clientWidth, int clientHeight) {
    const SIZE frame = FrameFor(box, clientWidth, clientHeight);
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    RECT owner{};
    HWND parent = GetWindow(box, GW_OWNER);
    if (!parent || !GetWindowRect(parent, &owner)) owner = work;
    // Taking the larger value keeps the caption reachable when the owner is smaller than the box
    // or partly off the work area.
    const int x = std::max<int>(work.left, owner.left + (owner.right - owner.left - frame.cx) / 2);
    const int y = std::max<int>(work.top, owner.top + (owner.bottom - owner.top - frame.cy) / 2);
    SetWindowPos(box, nullptr, x, y, frame.cx, frame.cy, SWP_NOZORDER);
}

void MakeResizable(HWND box) {
    SetWindowLongPtrA(
        box, GWL_STYLE,
        (GetWindowLongPtrA(box, GWL_STYLE) & ~DS_MODALFRAME) | WS_THICKFRAME | WS_MAXIMIZEBOX);
    // A changed frame style takes effect only after SWP_FRAMECHANGED.
    SetWindowPos(box, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

}  // namespace zorvi::editor::win32
