/*
 * Makes the window font and loads icon resources, each handed out in an owner that frees it.
 */
#include "editor/win32/handles.h"

namespace zorvi::editor::win32 {

UniqueFont MakeWindowFont() {
    HDC screen = GetDC(nullptr);
    // Negative means character height, not cell height: at 96 dots per inch, 8 * 96 / 72 rounds to
    // 11, giving -11.
    const int height = -MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    return UniqueFont(CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                  DEFAULT_PITCH | FF_SWISS, "MS Sans Serif"));
}

UniqueIcon LoadIconResource(const char* name, int size) {
    return UniqueIcon(static_cast<HICON>(
        LoadImageA(GetModuleHandleA(nullptr), name, IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
}

}  // namespace zorvi::editor::win32
