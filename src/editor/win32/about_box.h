#pragma once
// The About box: the program's icon, the contents that the form describes, and OK. Modal, made
// anew each time.

#include <windows.h>

#include "editor/window_description.h"

namespace zorvi::editor::win32 {

void ShowAboutBox(HWND owner, HFONT font, const TAboutContent& about);

}  // namespace zorvi::editor::win32
