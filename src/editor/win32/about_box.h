#pragma once
// The About box: program icon, name, version, credits and OK. Modal, made anew each time.

#include <windows.h>

namespace zorvi::editor::win32 {

void ShowAboutBox(HWND owner, HFONT font);

}  // namespace zorvi::editor::win32
